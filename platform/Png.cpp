#include "platform/Png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace mirrabel::gfx {

namespace {

static_assert(sizeof(Color) == 3, "a surface's pixels are packed RGB rows, as PNG stores them");
// indexColours reads a pixel's three bytes as the low bytes of a 32-bit load.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kPaletteSize = 256;

// A screen holds a few dozen colours: as palette indices its picture is a
// third of the RGB bytes (a sixth at up to 16 colours, two pixels a byte),
// and zlib's time follows the bytes it is given.
struct IndexedPixels {
  std::vector<png_color> palette;
  std::vector<std::uint8_t> indices;  // one a pixel
};

// The colour of the pixel at `at` as 0x00bbggrr.
std::uint32_t keyOf(const Color* at) {
  return std::uint32_t{at->r} | (std::uint32_t{at->g} << 8) | (std::uint32_t{at->b} << 16);
}

// Every colour of `surface` in the order of first appearance, and each pixel
// as its index into them; nothing when there are more than a palette holds.
std::optional<IndexedPixels> indexColours(const Surface& surface) {
  // Open addressing, at most a quarter full, looked up only where the colour
  // changes from one pixel to the next.
  constexpr std::uint32_t kSlots = 1024;
  constexpr std::uint32_t kEmpty = 0xffffffff;
  std::array<std::uint32_t, kSlots> keys;
  keys.fill(kEmpty);
  std::array<std::uint8_t, kSlots> indexOfSlot{};
  IndexedPixels indexed;
  indexed.palette.reserve(kPaletteSize);
  const auto indexOf = [&](std::uint32_t key) -> std::optional<std::uint8_t> {
    std::uint32_t slot = (key * 2654435761u) >> 22;
    while (keys[slot] != kEmpty && keys[slot] != key) slot = (slot + 1) % kSlots;
    if (keys[slot] == kEmpty) {
      if (indexed.palette.size() == kPaletteSize) return std::nullopt;
      keys[slot] = key;
      indexOfSlot[slot] = static_cast<std::uint8_t>(indexed.palette.size());
      indexed.palette.push_back({static_cast<png_byte>(key), static_cast<png_byte>(key >> 8),
                                 static_cast<png_byte>(key >> 16)});
    }
    return indexOfSlot[slot];
  };

  const std::size_t count = surface.pixels().size();
  indexed.indices.resize(count);
  const Color* const pixels = surface.pixels().data();
  std::uint8_t* const out = indexed.indices.data();
  std::uint32_t lastKey = keyOf(pixels);
  std::optional<std::uint8_t> lastIndex = indexOf(lastKey);
  for (std::size_t i = 0; i < count; ++i) {
    // Four bytes at once where a fourth one follows: the compare is then one
    // load, as most neighbours share their colour.
    std::uint32_t key;
    if (i + 1 < count) {
      std::memcpy(&key, pixels + i, sizeof key);
      key &= 0x00ffffff;
    } else {
      key = keyOf(pixels + i);
    }
    if (key != lastKey) {
      lastIndex = indexOf(key);
      if (!lastIndex) return std::nullopt;
      lastKey = key;
    }
    out[i] = *lastIndex;
  }
  return indexed;
}

// What the row writer needs: the picture as palette indices (up to 16
// colours packed two a byte) or, with more colours than a palette holds, as
// its RGB rows.
struct PngPlan {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const IndexedPixels* indexed = nullptr;  // nothing: RGB
  const Color* rgb = nullptr;
  int bitDepth = 8;
};

// libpng's one-line message of a failure, kept for the caller.
using PngFailure = std::array<char, 200>;

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->data(), failure->size(), "%s", message);
  std::longjmp(png_jmpbuf(png), 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Writes the PNG stream of `plan` onto `bytes`. libpng leaves this frame by
// longjmp on a failure, so only trivially destructible objects live in it;
// `row` is the caller's buffer of one packed row.
bool writePngStream(const PngPlan& plan, std::vector<std::uint8_t>& bytes,
                    std::vector<std::uint8_t>& row, PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
  if (png == nullptr) {
    std::snprintf(failure.data(), failure.size(), "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(failure.data(), failure.size(), "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  // No row filter and zlib's fastest level: a screen is encoded in under a
  // millisecond rather than about ten, and its palette still keeps the file
  // smaller than a filtered RGB one.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  const IndexedPixels* indexed = plan.indexed;
  png_set_IHDR(png, info, plan.width, plan.height, plan.bitDepth,
               indexed != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (indexed != nullptr) {
    png_set_PLTE(png, info, indexed->palette.data(), static_cast<int>(indexed->palette.size()));
  }
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < plan.height; ++y) {
    const std::size_t first = std::size_t{y} * plan.width;
    if (indexed == nullptr) {
      png_write_row(png, reinterpret_cast<png_const_bytep>(plan.rgb + first));
    } else if (plan.bitDepth == 8) {
      png_write_row(png, indexed->indices.data() + first);
    } else {
      const std::uint8_t* index = indexed->indices.data() + first;
      const png_uint_32 pairs = plan.width / 2;
      for (png_uint_32 x = 0; x < pairs; ++x) {
        row[x] = static_cast<std::uint8_t>((index[2 * x] << 4) | index[2 * x + 1]);
      }
      if (plan.width % 2 != 0) row[pairs] = static_cast<std::uint8_t>(index[2 * pairs] << 4);
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Finishes a read that png_image_begin_read_* has started.
Result<Surface> finishRead(png_image& image, const std::string& source) {
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, bytes.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    return Error(source + ": " + message);
  }
  Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
  std::size_t at = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x, at += 3) {
      surface.setPixel(x, y, {bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  return surface;
}

png_image emptyImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

// png_image's one-line message, and the image freed.
std::string failureOf(png_image& image) {
  const std::string message = image.message;
  png_image_free(&image);
  return message;
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePng(const Surface& surface) {
  if (surface.width() == 0 || surface.height() == 0) return Error("the picture is empty");
  const std::optional<IndexedPixels> indexed = indexColours(surface);
  PngPlan plan;
  plan.width = static_cast<png_uint_32>(surface.width());
  plan.height = static_cast<png_uint_32>(surface.height());
  plan.indexed = indexed ? &*indexed : nullptr;
  plan.rgb = surface.pixels().data();
  plan.bitDepth = indexed && indexed->palette.size() <= 16 ? 4 : 8;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(32 * 1024);  // a screen's shot, as a rule
  std::vector<std::uint8_t> row(plan.width / 2 + 1);
  PngFailure failure{};
  if (!writePngStream(plan, bytes, row, failure)) return Error(failure.data());
  return bytes;
}

Result<void> writePng(const Surface& surface, const std::filesystem::path& path) {
  // Encoded in memory first, so that the file reaches the disk whole.
  const Result<std::vector<std::uint8_t>> encoded = encodePng(surface);
  if (!encoded) return Error(path.string() + ": " + encoded.error().message());
  return writeOutputAtomically(path, *encoded);
}

Result<Surface> readPng(const std::filesystem::path& path) {
  png_image image = emptyImage();
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    return Error(path.string() + ": " + failureOf(image));
  }
  return finishRead(image, path.string());
}

Result<Surface> readPng(std::span<const std::uint8_t> bytes) {
  png_image image = emptyImage();
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return Error("PNG data: " + failureOf(image));
  }
  return finishRead(image, "PNG data");
}

}  // namespace mirrabel::gfx
