#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "platform/Color.h"

namespace mirrabel::gfx {

// A block of RGB pixels, row by row from the top left. A window's pixels,
// the 640 x 480 screen and a picture resource are all surfaces.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Color fill = {});
  Surface(const Surface&) = default;
  Surface& operator=(const Surface&) = default;
  // What is moved from is left empty, 0 x 0.
  Surface(Surface&& other) noexcept
      : width_(std::exchange(other.width_, 0)),
        height_(std::exchange(other.height_, 0)),
        pixels_(std::move(other.pixels_)) {}
  Surface& operator=(Surface&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    return *this;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  // Out-of-bounds reads give black and writes are dropped.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  void fill(const Rect& r, Color c);
  // Copies all of `source` with its top-left corner at (x, y), clipped to `clip`.
  void blit(const Surface& source, int x, int y, const Rect& clip);
  // Paints a one-bit picture of up to 16 columns, one word a row, with its
  // top-left corner at (x, y): bit 15 is the leftmost column, set bits get
  // `ink`, clear ones `paper`; clipped to `clip`.
  void blitMask(std::span<const std::uint16_t> rows, int width, int x, int y, Color ink,
                Color paper, const Rect& clip);
  // The same with the clear bits left as they are: text over a face.
  void blitMask(std::span<const std::uint16_t> rows, int width, int x, int y, Color ink,
                const Rect& clip);

  const std::vector<Color>& pixels() const { return pixels_; }
  // Row after row, for a decoder that writes them all.
  Color* pixelData() { return pixels_.data(); }

 private:
  // The place of pixel (x, y) in pixels_; (x, y) lies within the bounds, so
  // neither is negative.
  std::size_t offsetOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

// A named picture (BITMAP_1, the icon QM) as the drawing log names it.
struct Bitmap {
  std::string name;
  Surface pixels;
};

}  // namespace mirrabel::gfx
