#include "platform/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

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
PngReadResult finishRead(png_image& image, const std::string& source) {
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, bytes.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    return {source + ": " + message};
  }
  Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
  std::size_t at = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x, at += 3) {
      surface.setPixel(x, y, {bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  return {std::move(surface)};
}

png_image emptyImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

std::string writePng(const Surface& surface, const std::string& path) {
  if (surface.width() == 0 || surface.height() == 0) return path + ": the picture is empty";
  png_image image = emptyImage();
  image.width = static_cast<png_uint_32>(surface.width());
  image.height = static_cast<png_uint_32>(surface.height());
  image.format = PNG_FORMAT_RGB;
  const std::vector<std::uint8_t> bytes = packRgb(surface);
  if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    return path + ": " + message;
  }
  return "";
}

PngReadResult readPng(const std::string& path) {
  png_image image = emptyImage();
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    return {path + ": " + message};
  }
  return finishRead(image, path);
}

PngReadResult readPng(std::span<const std::uint8_t> bytes) {
  png_image image = emptyImage();
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    return {"PNG data: " + message};
  }
  return finishRead(image, "PNG data");
}

}  // namespace mirrabel::gfx
