#include "platform/png/IndexedRows.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/png/AdlerSums.h"
#include "platform/png/FixedDeflate.h"
#include "platform/png/SamePixels.h"

namespace mirrabel::gfx {

namespace {

constexpr std::size_t kPaletteSize = 256;
constexpr std::size_t kShortestCopy = 3;
// The filter byte that starts every row: no filter.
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
  // Text and its background take turns: the colour of the last lookup is
  // often the next one's.
  std::optional<std::uint8_t> indexOf(std::uint32_t key) {
    if (key == lastKey_) return lastIndex_;
    std::uint32_t slot = (key * 2654435761u) >> 22;
    while (keys_[slot] != kEmpty && keys_[slot] != key) slot = (slot + 1) % kSlots;
    if (keys_[slot] == kEmpty) {
      if (colours_.size() == kPaletteSize) return std::nullopt;
      keys_[slot] = key;
      indexOfSlot_[slot] = static_cast<std::uint8_t>(colours_.size());
      colours_.push_back(key);
    }
    lastKey_ = key;
    lastIndex_ = indexOfSlot_[slot];
    return lastIndex_;
  }
  std::vector<std::uint32_t> takeColours() { return std::move(colours_); }

 private:
  static constexpr std::uint32_t kSlots = 1024;
  static constexpr std::uint32_t kEmpty = 0xffffffff;
  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint8_t, kSlots> indexOfSlot_{};
  std::vector<std::uint32_t> colours_;
  std::uint32_t lastKey_ = kEmpty;
  std::uint8_t lastIndex_ = 0;
};

// Whether two pixels have one colour: their three bytes compared at once,
// with no branch for each of them to mispredict.
bool samePixel(const Color* a, const Color* b) {
  return std::memcmp(a, b, sizeof(Color)) == 0;
}

// `length` bytes (2 or more) from `at` made `value`: a short run, the rule
// in text, set by two stores that may overlap rather than by a call or a
// loop.
void fillBytes(std::uint8_t* at, std::size_t length, std::uint8_t value) {
  if (length >= 16) {
    std::memset(at, value, length);
    return;
  }
  const std::uint64_t word = 0x0101010101010101u * value;
  const auto storeTwice = [&](std::size_t size) {
    std::memcpy(at, &word, size);
    std::memcpy(at + length - size, &word, size);
  };
  // Sizes the compiler sees, each two plain stores.
  if (length >= 8) {
    storeTwice(8);
  } else if (length >= 4) {
    storeTwice(4);
  } else {
    storeTwice(2);
  }
}

// Writes the rows one by one. A row is either the row above again (one copy,
// and the same sums), or pieces: stretches equal to the row above (a copy
// from one row up), runs of one colour (a literal and a copy from one byte
// back), stretches that repeat the two pixels before them (a dithered
// picture: a copy from two bytes back), and single pixels (literals).
//
// The bytes of the row above are kept in one row that each row's runs,
// repeats and literals overwrite in place, so that a stretch like the row
// above costs nothing but its compare; the row's Adler-32 sums are taken
// from it once it is written.
class RowWriter {
 public:
  explicit RowWriter(const Surface& surface)
      : surface_(surface),
        width_(static_cast<std::size_t>(surface.width())),
        rowBytes_(width_ + 1),
        oneRowUp_(FixedDeflate::distance(rowBytes_)),
        oneByteBack_(FixedDeflate::distance(1)),
        twoBytesBack_(FixedDeflate::distance(2)),
        // Its filter byte, then no index yet.
        row_(rowBytes_, kNoFilter) {}

  std::optional<IndexedRows> write() {
    for (int y = 0; y < surface_.height(); ++y) {
      if (!writeRow(y)) return std::nullopt;
    }
    flushCopy();
    const auto adler = static_cast<std::uint32_t>((total_.s2 << 16) | total_.s1);
    return IndexedRows{palette_.takeColours(), deflate_.finish(adler)};
  }

 private:
  const Color* row(int y) const {
    return surface_.pixels().data() + static_cast<std::size_t>(y) * width_;
  }

  bool writeRow(int y) {
    const Color* const pixels = row(y);
    const Color* const above = y > 0 ? row(y - 1) : nullptr;
    const std::size_t sameAtStart = above != nullptr ? samePixels(pixels, above, width_) : 0;
    if (sameAtStart == width_) {
      pendingCopy_ += rowBytes_;
      total_.append(rowSums_, rowBytes_);
      return true;
    }
    // The filter byte equals the one above: it starts, or carries on, a copy.
    std::size_t x = 0;
    if (pendingCopy_ > 0 || sameAtStart + 1 >= kShortestCopy) {
      pendingCopy_ += 1 + sameAtStart;
      x = sameAtStart;
    } else {
      deflate_.literal(kNoFilter);
    }
    while (x < width_) {
      // A stretch like the row above is taken first: inside a run that also
      // lies above, either costs one copy. Where neighbours differ (text, a
      // picture) one compare each rules out a stretch, a run or a repeat.
      if (above != nullptr && samePixel(pixels + x, above + x)) {
        const std::size_t same = samePixels(pixels + x, above + x, width_ - x);
        if (same >= kShortestCopy) {
          pendingCopy_ += same;
          x += same;
          // The pixel after the stretch is unlike the one above it.
          if (x == width_) break;
        }
      }
      flushCopy();
      if (x + 1 < width_ && samePixel(pixels + x + 1, pixels + x)) {
        // Each pixel of a run is the one before it again.
        const std::size_t run = 2 + samePixels(pixels + x + 2, pixels + x + 1, width_ - x - 2);
        if (!writeRun(pixels, x, run)) return false;
        continue;
      }
      if (x >= 2 && samePixel(pixels + x, pixels + x - 2)) {
        const std::size_t repeat = samePixels(pixels + x, pixels + x - 2, width_ - x);
        if (repeat >= kShortestCopy) {
          deflate_.copy(repeat, twoBytesBack_);
          // Byte by byte from two back, so that each copies one just set.
          std::uint8_t* const at = row_.data() + 1 + x;
          const std::uint8_t* const twoBack = at - 2;
          for (std::size_t k = 0; k < repeat; ++k) at[k] = twoBack[k];
          x += repeat;
          continue;
        }
      }
      if (!writePixel(pixels, x)) return false;
    }
    rowSums_ = adlerSumsOf(row_.data(), rowBytes_);
    total_.append(rowSums_, rowBytes_);
    return true;
  }

  // The run of `length` pixels (2 or more) of one colour from x: its index
  // as a literal (unless the byte before, the filter byte or a pixel's, is
  // that index already), the rest a copy from one byte back. False once the
  // palette is full.
  bool writeRun(const Color* pixels, std::size_t& x, std::size_t length) {
    const std::optional<std::uint8_t> index = palette_.indexOf(keyOf(pixels + x));
    if (!index) return false;
    std::uint8_t* const at = row_.data() + 1 + x;
    std::size_t left = length;
    if (at[-1] != *index) {
      deflate_.literal(*index);
      --left;
    }
    if (left >= kShortestCopy) {
      deflate_.copy(left, oneByteBack_);
    } else {
      for (; left > 0; --left) deflate_.literal(*index);
    }
    fillBytes(at, length, *index);
    x += length;
    return true;
  }

  // A pixel unlike its neighbours: its index as a literal.
  bool writePixel(const Color* pixels, std::size_t& x) {
    const std::optional<std::uint8_t> index = palette_.indexOf(keyOf(pixels + x));
    if (!index) return false;
    deflate_.literal(*index);
    row_[1 + x] = *index;
    ++x;
    return true;
  }

  void flushCopy() {
    if (pendingCopy_ == 0) return;
    deflate_.copy(pendingCopy_, oneRowUp_);
    pendingCopy_ = 0;
  }

  const Surface& surface_;
  const std::size_t width_;
  const std::size_t rowBytes_;
  const FixedDeflate::Code oneRowUp_;
  const FixedDeflate::Code oneByteBack_;
  const FixedDeflate::Code twoBytesBack_;
  Palette palette_;
  FixedDeflate deflate_;
  // Bytes equal to those one row up, not written yet: a copy runs on over
  // the end of a row into the next as long as they match.
  std::size_t pendingCopy_ = 0;
  // The bytes of the last row written, its filter byte first, and its sums.
  std::vector<std::uint8_t> row_;
  AdlerSums rowSums_{0, 0};
  AdlerSums total_{1, 0};
};

}  // namespace

std::optional<IndexedRows> compressIndexedRows(const Surface& surface) {
  if (surface.width() > kWidestIndexedRows) return std::nullopt;
  return RowWriter(surface).write();
}

}  // namespace mirrabel::gfx
