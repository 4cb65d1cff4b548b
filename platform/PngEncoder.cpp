// encodePng: a surface as the bytes of a PNG file, written with zlib alone.
// A screenshot is on the user's disk a moment after the key press: the
// picture is indexed, packed and compressed in one pass each, straight into
// the buffers that become the file, with no row copied on the way.

#include <zlib.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Png.h"

namespace mirrabel::gfx {

namespace {

static_assert(sizeof(Color) == 3, "a surface's pixels are packed RGB rows, as PNG stores them");
// Colours are compared as the low three bytes of little-endian loads.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kPaletteSize = 256;
// The filter byte that starts every row of PNG image data: no filter.
constexpr std::uint8_t kNoFilter = 0;

// A pixel's colour as 0x00bbggrr.
std::uint32_t keyOf(const Color* at) {
  return std::uint32_t{at->r} | (std::uint32_t{at->g} << 8) | (std::uint32_t{at->b} << 16);
}

// The colours of a picture in the order of first appearance, each found by
// open addressing in a table at most a quarter full.
class Palette {
 public:
  Palette() { keys_.fill(kEmpty); }

  // The colour's index; nothing once more colours than a palette holds appear.
  std::optional<std::uint8_t> indexOf(std::uint32_t key) {
    std::uint32_t slot = (key * 2654435761u) >> 22;
    while (keys_[slot] != kEmpty && keys_[slot] != key) slot = (slot + 1) % kSlots;
    if (keys_[slot] == kEmpty) {
      if (colours_.size() == kPaletteSize) return std::nullopt;
      keys_[slot] = key;
      indexOfSlot_[slot] = static_cast<std::uint8_t>(colours_.size());
      colours_.push_back(key);
    }
    return indexOfSlot_[slot];
  }
  const std::vector<std::uint32_t>& colours() const { return colours_; }

 private:
  static constexpr std::uint32_t kSlots = 1024;
  static constexpr std::uint32_t kEmpty = 0xffffffff;
  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint8_t, kSlots> indexOfSlot_{};
  std::vector<std::uint32_t> colours_;
};

// Eight pixels of one colour as the 24 bytes they take, in three words made
// from the colour's key (0x00bbggrr) by shifts alone.
struct RunPattern {
  std::array<std::uint64_t, 3> words;

  explicit RunPattern(std::uint32_t key) {
    const std::uint64_t k = key;
    words = {k | (k << 24) | (k << 48),                     // r g b r g b r g
             (k >> 16) | (k << 8) | (k << 32) | (k << 56),  // b r g b r g b r
             (k >> 8) | (k << 16) | (k << 40)};             // g b r g b r g b
  }
  bool startsAt(const Color* at) const {
    std::array<std::uint64_t, 3> found;
    std::memcpy(found.data(), at, sizeof found);
    return ((found[0] ^ words[0]) | (found[1] ^ words[1]) | (found[2] ^ words[2])) == 0;
  }
};

// Every row of `surface` as its filter byte and one palette index a pixel,
// into `rows`; false when it has more colours than a palette holds. Most
// neighbours share their colour, so eight pixels of the last colour are
// recognised in three compares, and the table is asked only where the colour
// changes.
bool indexRows(const Surface& surface, Palette& palette, std::uint8_t* rows) {
  const std::size_t width = static_cast<std::size_t>(surface.width());
  const Color* pixel = surface.pixels().data();
  std::uint32_t lastKey = keyOf(pixel);
  std::optional<std::uint8_t> lastIndex = palette.indexOf(lastKey);
  RunPattern run(lastKey);
  std::uint8_t* out = rows;
  for (int y = 0; y < surface.height(); ++y) {
    *out++ = kNoFilter;
    const Color* const rowEnd = pixel + width;
    while (pixel != rowEnd) {
      if (rowEnd - pixel >= 8 && run.startsAt(pixel)) {
        std::memset(out, *lastIndex, 8);
        out += 8;
        pixel += 8;
        continue;
      }
      const std::uint32_t key = keyOf(pixel);
      if (key != lastKey) {
        lastIndex = palette.indexOf(key);
        if (!lastIndex) return false;
        lastKey = key;
        run = RunPattern(key);
      }
      *out++ = *lastIndex;
      ++pixel;
    }
  }
  return true;
}

// Rows of one index a pixel packed two pixels a byte, in place: each packed
// row starts no later than the indices it is made from.
std::size_t packTwoPerByte(std::uint8_t* rows, std::size_t width, std::size_t height) {
  const std::size_t packedWidth = (width + 1) / 2;
  std::uint8_t* out = rows;
  const std::uint8_t* in = rows;
  for (std::size_t y = 0; y < height; ++y) {
    *out++ = *in++;  // the filter byte
    for (std::size_t x = 0; x + 1 < width; x += 2, in += 2) {
      *out++ = static_cast<std::uint8_t>((in[0] << 4) | in[1]);
    }
    if (width % 2 != 0) *out++ = static_cast<std::uint8_t>(*in++ << 4);
  }
  return height * (1 + packedWidth);
}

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

// `data` compressed at zlib's fastest level onto the end of `bytes`: a
// screen is compressed in a fraction of a millisecond, and its palette still
// keeps the file smaller than a filtered RGB one. The output comes a few
// kilobytes at a time, never a buffer of the worst case.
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
  const std::size_t width = static_cast<std::size_t>(surface.width());
  const std::size_t height = static_cast<std::size_t>(surface.height());

  // Every byte is written before it is read: nothing to clear first.
  Palette palette;
  std::size_t rowBytes = height * (1 + width);
  auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes);
  int bitDepth = 8;
  const bool indexed = indexRows(surface, palette, rows.get());
  if (!indexed) {
    rows = rgbRows(surface, rowBytes);
  } else if (palette.colours().size() <= 16) {
    bitDepth = 4;
    rowBytes = packTwoPerByte(rows.get(), width, height);
  }

  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  bytes.reserve(32 * 1024);  // a screen's shot, as a rule
  const std::size_t header = openChunk(bytes, "IHDR");
  putBigEndian(bytes, static_cast<std::uint32_t>(width));
  putBigEndian(bytes, static_cast<std::uint32_t>(height));
  const std::uint8_t colourType = indexed ? 3 : 2;  // palette, or RGB
  // Bit depth, colour type, then deflate, no filter method, no interlace.
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(bitDepth), colourType, 0, 0, 0});
  closeChunk(bytes, header);
  if (indexed) {
    const std::size_t colours = openChunk(bytes, "PLTE");
    for (std::uint32_t key : palette.colours()) {
      bytes.insert(bytes.end(),
                   {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                    static_cast<std::uint8_t>(key >> 16)});
    }
    closeChunk(bytes, colours);
  }
  const std::size_t image = openChunk(bytes, "IDAT");
  if (!appendCompressed(bytes, rows.get(), rowBytes))
    return Error("the picture cannot be compressed");
  closeChunk(bytes, image);
  closeChunk(bytes, openChunk(bytes, "IEND"));
  return bytes;
}

}  // namespace mirrabel::gfx
