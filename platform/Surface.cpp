#include "platform/Surface.h"

#include <algorithm>

namespace mirrabel::gfx {

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // One filled row appended row after row: every pixel is written once, as
  // a copy, and none is first cleared to black. A window's surface is made
  // in a fraction of the time that filling it pixel by pixel takes.
  const std::vector<Color> row(static_cast<std::size_t>(width_), fill);
  pixels_.reserve(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) pixels_.insert(pixels_.end(), row.begin(), row.end());
}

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
  if (area.isEmpty()) return;
  // Filling one row and copying it is much faster than filling every row
  // with a three-byte value.
  const auto rowStart = [this, &area](int y) {
    return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + area.left;
  };
  std::fill(rowStart(area.top), rowStart(area.top) + area.width(), c);
  for (int y = area.top + 1; y < area.bottom; ++y) {
    std::copy(rowStart(area.top), rowStart(area.top) + area.width(), rowStart(y));
  }
}

void Surface::blit(const Surface& source, int x, int y, const Rect& clip) {
  const Rect area =
      Rect{x, y, x + source.width(), y + source.height()}.intersected(clip).intersected(bounds());
  for (int row = area.top; row < area.bottom; ++row) {
    auto from = source.pixels_.begin() + static_cast<std::ptrdiff_t>(row - y) * source.width_ +
                (area.left - x);
    auto to = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + area.left;
    std::copy(from, from + area.width(), to);
  }
}

void Surface::blitMask(std::span<const std::uint16_t> rows, int width, int x, int y, Color ink,
                       Color paper, const Rect& clip) {
  const int height = static_cast<int>(rows.size());
  const Rect area = Rect{x, y, x + width, y + height}.intersected(clip).intersected(bounds());
  for (int row = area.top; row < area.bottom; ++row) {
    const unsigned bits = rows[static_cast<std::size_t>(row - y)];
    auto out = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + area.left;
    for (int column = area.left; column < area.right; ++column, ++out) {
      *out = (bits >> (15 - (column - x))) & 1 ? ink : paper;
    }
  }
}

}  // namespace mirrabel::gfx
