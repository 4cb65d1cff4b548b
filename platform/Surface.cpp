#include "platform/Surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace mirrabel::gfx {

namespace {

// Rows of fewer pixels are filled pixel by pixel.
constexpr std::size_t kShortestCopiedRow = 16;

// Fresh memory comes in page by page as it is first written, each page a
// trap into the kernel: a 640 x 480 surface's 226 pages cost some 750 us
// so on this program's virtual machines, asked for in one call less than
// half. Where the kernel cannot, the pages come in as they are written.
void takePagesAtOnce(const void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + bytes) & ~(page - 1);
  if (end > begin) {
    static_cast<void>(::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE));
  }
}

}  // namespace

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // One filled row appended row after row: every pixel is written once, as
  // a copy, and none is first cleared to black. A window's surface is made
  // in a fraction of the time that filling it pixel by pixel takes.
  const std::vector<Color> row(static_cast<std::size_t>(width_), fill);
  pixels_.reserve(row.size() * static_cast<std::size_t>(height_));
  takePagesAtOnce(pixels_.data(), pixels_.capacity() * sizeof(Color));
  for (int y = 0; y < height_; ++y) pixels_.insert(pixels_.end(), row.begin(), row.end());
}

Color Surface::pixel(int x, int y) const {
  if (!bounds().contains({x, y})) return {};
  return pixels_[offsetOf(x, y)];
}

void Surface::setPixel(int x, int y, Color c) {
  if (!bounds().contains({x, y})) return;
  pixels_[offsetOf(x, y)] = c;
}

void Surface::fill(const Rect& r, Color c) {
  const Rect area = r.intersected(bounds());
  if (area.isEmpty()) return;
  const std::size_t width = static_cast<std::size_t>(area.width());
  const std::size_t stride = static_cast<std::size_t>(width_);
  Color* const first = pixels_.data() + static_cast<std::size_t>(area.top) * stride +
                       static_cast<std::size_t>(area.left);
  Color* const end = first + static_cast<std::size_t>(area.height()) * stride;
  // A grey (the face, black, white) is one byte repeated: its rows are set
  // with nothing to read, whole rows at once.
  if (width >= kShortestCopiedRow && c.r == c.g && c.g == c.b) {
    if (width == stride) {
      std::memset(static_cast<void*>(first), c.r,
                  static_cast<std::size_t>(end - first) * sizeof(Color));
    } else {
      for (Color* row = first; row != end; row += stride) {
        std::memset(static_cast<void*>(row), c.r, width * sizeof(Color));
      }
    }
    return;
  }
  std::fill_n(first, width, c);
  // A long row is copied from the first, much faster than storing its
  // three-byte pixels one by one; a short one (a line, a thin bar) is set
  // directly, cheaper than a call that copies a few bytes.
  if (width >= kShortestCopiedRow) {
    for (Color* row = first + stride; row != end; row += stride) std::copy_n(first, width, row);
  } else {
    for (Color* row = first + stride; row != end; row += stride) std::fill_n(row, width, c);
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

void Surface::blitMask(std::span<const std::uint16_t> rows, int width, int x, int y, Color ink,
                       const Rect& clip) {
  const int height = static_cast<int>(rows.size());
  const Rect area = Rect{x, y, x + width, y + height}.intersected(clip).intersected(bounds());
  if (area.isEmpty()) return;
  // The columns inside the area as the top bits of a word: each set bit is
  // found at once, the clear ones are never visited.
  const int skipped = area.left - x;
  const unsigned inside = (0xffffu >> skipped) & (0xffffu << (16 - (area.right - x))) & 0xffffu;
  for (int row = area.top; row < area.bottom; ++row) {
    unsigned bits = rows[static_cast<std::size_t>(row - y)] & inside;
    Color* const line = pixels_.data() + static_cast<std::ptrdiff_t>(row) * width_ + area.left;
    while (bits != 0) {
      const int column = std::countl_zero(static_cast<std::uint16_t>(bits));
      line[column - skipped] = ink;
      bits &= ~(0x8000u >> column);
    }
  }
}

}  // namespace mirrabel::gfx
