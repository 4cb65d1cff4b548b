#include "platform/Surface.h"

#include <algorithm>

namespace mirrabel::gfx {

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Color Surface::pixel(int x, int y) const {
  if (!bounds().contains({x, y})) return {};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::setPixel(int x, int y, Color c) {
  if (!bounds().contains({x, y})) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Surface::fill(const Rect& r, Color c) {
  const Rect area = r.intersected(bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + area.left, row + area.right, c);
  }
}

void Surface::blit(const Surface& source, int x, int y, const Rect& clip) {
  const Rect area = Rect{x, y, x + source.width(), y + source.height()}
                        .intersected(clip)
                        .intersected(bounds());
  for (int row = area.top; row < area.bottom; ++row) {
    auto from = source.pixels_.begin() +
                static_cast<std::ptrdiff_t>(row - y) * source.width_ + (area.left - x);
    auto to = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + area.left;
    std::copy(from, from + area.width(), to);
  }
}

}  // namespace mirrabel::gfx
