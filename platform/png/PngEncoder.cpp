// encodePng: a surface as the bytes of a PNG file. A screenshot is on the
// user's disk a moment after the key press: a picture of few colours (every
// screen) is compressed straight from its pixels (IndexedRows), with no row
// of indices made on the way; one of more colours goes through zlib.

#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/png/IndexedRows.h"
#include "platform/png/Png.h"

namespace mirrabel::gfx {

namespace {

static_assert(sizeof(Color) == 3, "a surface's pixels are packed RGB rows, as PNG stores them");
// The filter byte that starts every row of PNG image data: no filter.
constexpr std::uint8_t kNoFilter = 0;

// Rows of RGB pixels, each after its filter byte: a picture of more colours
// than a palette holds.
std::unique_ptr<std::uint8_t[]> rgbRows(const Surface& surface, std::size_t& size) {
  const std::size_t rowBytes = static_cast<std::size_t>(surface.width()) * sizeof(Color);
  size = static_cast<std::size_t>(surface.height()) * (1 + rowBytes);
  auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  const auto* pixels = reinterpret_cast<const std::uint8_t*>(surface.pixels().data());
  std::uint8_t* out = rows.get();
  for (int y = 0; y < surface.height(); ++y, out += 1 + rowBytes, pixels += rowBytes) {
    out[0] = kNoFilter;
    std::memcpy(out + 1, pixels, rowBytes);
  }
  return rows;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// A chunk whose data already follows its eight bytes of length and type at
// `start`: its length filled in and its CRC (of type and data) appended.
void closeChunk(std::vector<std::uint8_t>& bytes, std::size_t start) {
  const std::size_t dataLength = bytes.size() - start - 8;
  for (int i = 0; i < 4; ++i) {
    bytes[start + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(dataLength >> (24 - 8 * i));
  }
  const uLong crc = ::crc32(0, bytes.data() + start + 4, static_cast<uInt>(dataLength + 4));
  putBigEndian(bytes, static_cast<std::uint32_t>(crc));
}

// Starts a chunk of `type`: returns where it starts, for closeChunk.
std::size_t openChunk(std::vector<std::uint8_t>& bytes, std::string_view type) {
  const std::size_t start = bytes.size();
  putBigEndian(bytes, 0);
  bytes.insert(bytes.end(), type.begin(), type.end());
  return start;
}

// `data` compressed at zlib's fastest level onto the end of `bytes`. The
// output comes a few kilobytes at a time, never a buffer of the worst case.
bool appendCompressed(std::vector<std::uint8_t>& bytes, const std::uint8_t* data,
                      std::size_t size) {
  z_stream stream{};
  if (deflateInit(&stream, 1) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  std::array<std::uint8_t, 16 * 1024> out;
  int done = Z_OK;
  while (done == Z_OK) {
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    done = deflate(&stream, Z_FINISH);
    bytes.insert(bytes.end(), out.data(), stream.next_out);
  }
  deflateEnd(&stream);
  return done == Z_STREAM_END;
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePng(const Surface& surface) {
  if (surface.width() == 0 || surface.height() == 0) return Error("the picture is empty");
  const std::optional<IndexedRows> indexed = compressIndexedRows(surface);

  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  bytes.reserve(indexed ? 64 + 3 * indexed->palette.size() + indexed->stream.size() : 32 * 1024);
  const std::size_t header = openChunk(bytes, "IHDR");
  putBigEndian(bytes, static_cast<std::uint32_t>(surface.width()));
  putBigEndian(bytes, static_cast<std::uint32_t>(surface.height()));
  const std::uint8_t colourType = indexed ? 3 : 2;  // palette, or RGB
  // Bit depth 8, the colour type, then deflate, no filter method, no interlace.
  bytes.insert(bytes.end(), {8, colourType, 0, 0, 0});
  closeChunk(bytes, header);
  if (indexed) {
    const std::size_t colours = openChunk(bytes, "PLTE");
    for (std::uint32_t key : indexed->palette) {
      bytes.insert(bytes.end(),
                   {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                    static_cast<std::uint8_t>(key >> 16)});
    }
    closeChunk(bytes, colours);
  }
  const std::size_t image = openChunk(bytes, "IDAT");
  if (indexed) {
    bytes.insert(bytes.end(), indexed->stream.begin(), indexed->stream.end());
  } else {
    std::size_t rowBytes = 0;
    const std::unique_ptr<std::uint8_t[]> rows = rgbRows(surface, rowBytes);
    if (!appendCompressed(bytes, rows.get(), rowBytes)) {
      return Error("the picture cannot be compressed");
    }
  }
  closeChunk(bytes, image);
  closeChunk(bytes, openChunk(bytes, "IEND"));
  return bytes;
}

}  // namespace mirrabel::gfx
