#include "platform/Png.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace mirrabel::gfx {

namespace {

std::vector<std::uint8_t> packRgb(const Surface& surface) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(surface.pixels().size() * 3);
  for (const Color& c : surface.pixels()) {
    bytes.push_back(c.r);
    bytes.push_back(c.g);
    bytes.push_back(c.b);
  }
  return bytes;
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
  png_image image = emptyImage();
  image.width = static_cast<png_uint_32>(surface.width());
  image.height = static_cast<png_uint_32>(surface.height());
  image.format = PNG_FORMAT_RGB;
  const std::vector<std::uint8_t> pixels = packRgb(surface);
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0) {
    return Error(failureOf(image));
  }
  std::vector<std::uint8_t> encoded(size);
  if (png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
    return Error(failureOf(image));
  }
  encoded.resize(size);
  return encoded;
}

Result<void> writePng(const Surface& surface, const std::filesystem::path& path) {
  // Encoded in memory first, so that the file reaches the disk whole.
  const Result<std::vector<std::uint8_t>> encoded = encodePng(surface);
  if (!encoded) return Error(path.string() + ": " + encoded.error().message());
  return writeFileAtomically(path, *encoded);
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
