#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace mirrabel::gfx {

// Leaves new pixels unset: a surface fills them itself, row by row, at a
// fraction of the cost of setting each pixel to black first. A colour is
// plain bytes, which the allocation itself brings to life.
template <class T>
struct UnsetPixels : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetPixels<U>;
  };
  UnsetPixels() = default;
  template <class U>
  UnsetPixels(const UnsetPixels<U>&) {}
  template <class U>
  void construct(U*) noexcept {
    static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using Pixels = std::vector<Color, UnsetPixels<Color>>;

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

  const Pixels& pixels() const { return pixels_; }
  // Row after row, for a decoder that writes them all.
  Color* pixelData() { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  Pixels pixels_;
};

// A named picture (BITMAP_1, the icon QM) as the drawing log names it.
struct Bitmap {
  std::string name;
  Surface pixels;
};

}  // namespace mirrabel::gfx
