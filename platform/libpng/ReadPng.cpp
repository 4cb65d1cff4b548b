#include "platform/libpng/ReadPng.h"

#include <png.h>

#include <cstring>
#include <string>

namespace mirrabel::gfx {

namespace {

static_assert(sizeof(Color) == 3, "a surface's pixels are packed RGB rows, as PNG stores them");

// The widest and tallest picture read: a surface's sides are ints, and its
// rows are decoded into it directly.
constexpr png_uint_32 kLargestSide = 1u << 15;

// Finishes a read that png_image_begin_read_* has started: the rows go
// straight into the surface, whose pixels are packed RGB as asked for.
Result<Surface> finishRead(png_image& image, const std::string& source) {
  image.format = PNG_FORMAT_RGB;
  if (image.width > kLargestSide || image.height > kLargestSide) {
    png_image_free(&image);
    return Error(source + ": the picture is too large");
  }
  Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
  const png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, surface.pixelData(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    return Error(source + ": " + message);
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
