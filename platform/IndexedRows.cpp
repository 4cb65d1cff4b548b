#include "platform/IndexedRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/FixedDeflate.h"

namespace mirrabel::gfx {

namespace {

static_assert(sizeof(Color) == 3, "a surface's pixels are packed RGB rows");
// The first byte that differs is found from the low end of a little-endian
// word, and colours are read as the low three bytes of one.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kPaletteSize = 256;
constexpr std::size_t kShortestCopy = 3;
// The filter byte that starts every row: no filter.
constexpr std::uint8_t kNoFilter = 0;
constexpr std::uint64_t kAdlerModulus = 65521;
constexpr std::size_t kLongRun = 16;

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
  std::optional<std::uint8_t> indexOf(std::uint32_t key) {
    std::uint32_t slot = (key * 2654435761u) >> 22;
    while (keys_[slot] != kEmpty && keys_[slot] != key) slot = (slot + 1) % kSlots;
    if (keys_[slot] == kEmpty) {
      if (colours_.size() == kPaletteSize) return std::nullopt;
      keys_[slot] = key;
      indexOfSlot_[slot] = static_cast<std::uint8_t>(colours_.size());
      colours_.push_back(key);
    }
    return indexOfSlot_[slot];
  }
  std::vector<std::uint32_t> takeColours() { return std::move(colours_); }

 private:
  static constexpr std::uint32_t kSlots = 1024;
  static constexpr std::uint32_t kEmpty = 0xffffffff;
  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint8_t, kSlots> indexOfSlot_{};
  std::vector<std::uint32_t> colours_;
};

// Whether two pixels have one colour: their three bytes compared at once,
// with no branch for each of them to mispredict.
bool samePixel(const Color* a, const Color* b) {
  return std::memcmp(a, b, sizeof(Color)) == 0;
}

// How many of the `count` pixels from `a` on equal those from `b`: eight
// bytes compared at a time.
std::size_t samePixels(const Color* a, const Color* b, std::size_t count) {
  const auto* x = reinterpret_cast<const std::uint8_t*>(a);
  const auto* y = reinterpret_cast<const std::uint8_t*>(b);
  const std::size_t bytes = count * sizeof(Color);
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t u;
    std::uint64_t v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    if (u != v) return (i + static_cast<std::size_t>(std::countr_zero(u ^ v)) / 8) / 3;
  }
  while (i < bytes && x[i] == y[i]) ++i;
  return i / sizeof(Color);
}

// How many of the `count` pixels from `at` on have its colour: eight pixels,
// 24 bytes, compared at a time with three words made of the colour alone.
std::size_t runLength(const Color* at, std::size_t count) {
  const std::uint64_t k = keyOf(at);
  const std::array<std::uint64_t, 3> pattern = {
      k | (k << 24) | (k << 48),                     // r g b r g b r g
      (k >> 16) | (k << 8) | (k << 32) | (k << 56),  // b r g b r g b r
      (k >> 8) | (k << 16) | (k << 40)};             // g b r g b r g b
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(at);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    for (std::size_t w = 0; w < 3; ++w) {
      std::uint64_t found;
      std::memcpy(&found, bytes + 3 * i + 8 * w, 8);
      if (found != pattern[w]) {
        const std::size_t byte =
            8 * w + static_cast<std::size_t>(std::countr_zero(found ^ pattern[w])) / 8;
        return i + byte / 3;
      }
    }
  }
  while (i < count && samePixel(at + i, at)) ++i;
  return i;
}

// Adler-32's two sums of a stretch of bytes: s1 their sum (plus the 1 the
// checksum starts from), s2 the sum of the s1 after each byte, both modulo
// 65521.
struct AdlerSums {
  std::uint64_t s1;
  std::uint64_t s2;

  // `next`, a stretch of `length` bytes summed from zero, appended.
  void append(const AdlerSums& next, std::uint64_t length) {
    s2 = (s2 + (length % kAdlerModulus) * s1 + next.s2) % kAdlerModulus;
    s1 = (s1 + next.s1) % kAdlerModulus;
  }
};

// Writes the rows one by one. A row is either the row above again (one copy,
// and the same sums), or pieces: stretches equal to the row above (a copy
// from one row up), runs of one colour (a literal and a copy from one byte
// back), stretches that repeat the two pixels before them (a dithered
// picture: a copy from two bytes back), and single pixels (literals).
//
// The indices of the row above are kept in one row that each row's runs
// and repeats overwrite in place, and its Adler-32 sums are the row above's
// changed by what was overwritten: a stretch like the row above costs
// nothing but its compare.
class RowWriter {
 public:
  explicit RowWriter(const Surface& surface)
      : surface_(surface),
        width_(static_cast<std::size_t>(surface.width())),
        rowBytes_(width_ + 1),
        oneRowUp_(FixedDeflate::distance(rowBytes_)),
        oneByteBack_(FixedDeflate::distance(1)),
        twoBytesBack_(FixedDeflate::distance(2)),
        // Above the first row lies, for the sums, a row of index 0.
        indices_(width_, 0) {}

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
    if (above != nullptr && std::memcmp(pixels, above, width_ * sizeof(Color)) == 0) {
      pendingCopy_ += rowBytes_;
      total_.append(rowSums_, rowBytes_);
      return true;
    }
    s1Change_ = 0;
    s2Change_ = 0;
    // The filter byte equals the one above: it starts, or carries on, a copy.
    const std::size_t sameAtStart = above != nullptr ? samePixels(pixels, above, width_) : 0;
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
          continue;
        }
      }
      flushCopy();
      if (x + 1 < width_ && samePixel(pixels + x + 1, pixels + x)) {
        if (!writeRun(pixels, x, runLength(pixels + x, width_ - x))) return false;
        continue;
      }
      if (x >= 2 && samePixel(pixels + x, pixels + x - 2)) {
        const std::size_t repeat = samePixels(pixels + x, pixels + x - 2, width_ - x);
        if (repeat >= kShortestCopy) {
          deflate_.copy(repeat, twoBytesBack_);
          overwriteRepeat(x, repeat);
          x += repeat;
          continue;
        }
      }
      if (!writeRun(pixels, x, 1)) return false;
    }
    rowSums_ = {reduced(static_cast<std::int64_t>(rowSums_.s1) + s1Change_),
                reduced(static_cast<std::int64_t>(rowSums_.s2) + s2Change_)};
    total_.append(rowSums_, rowBytes_);
    return true;
  }

  // The run of `length` pixels of one colour from x: its index as a literal
  // (unless a copy that ended inside the run has put it just before), the
  // rest a copy from one byte back. False once the palette is full.
  bool writeRun(const Color* pixels, std::size_t& x, std::size_t length) {
    const std::optional<std::uint8_t> index = palette_.indexOf(keyOf(pixels + x));
    if (!index) return false;
    std::size_t left = length;
    if (x == 0 || !samePixel(pixels + x - 1, pixels + x)) {
      deflate_.literal(*index);
      --left;
    }
    if (left >= kShortestCopy) {
      deflate_.copy(left, oneByteBack_);
    } else {
      for (; left > 0; --left) deflate_.literal(*index);
    }
    overwriteRun(x, length, *index);
    x += length;
    return true;
  }

  // `length` indices from x of the kept row all made `value`: the row's
  // sums change by value times the weights less what the old bytes gave.
  // The byte at x is at position x + 1 of the row (after its filter byte)
  // and counts once in s1 and R - (x + 1) times in s2, R the row's length.
  // Summed in locals: a store to the row could be any byte, and would have
  // the sums kept in the object read back after each.
  void overwriteRun(std::size_t x, std::size_t length, std::uint8_t value) {
    std::uint8_t* const old = indices_.data() + x;
    std::uint64_t oldSum = 0;
    std::uint64_t oldWeighted = 0;  // each old byte by its distance from x
    const bool longRun = length >= kLongRun;
    if (longRun && std::memcmp(old, old + 1, length - 1) == 0) {
      // A run over a run, as a rule: its sums at once.
      oldSum = std::uint64_t{old[0]} * length;
      oldWeighted = std::uint64_t{old[0]} * (length * (length - 1) / 2);
    } else {
      for (std::size_t k = 0; k < length; ++k) {
        oldSum += old[k];
        oldWeighted += old[k] * static_cast<std::uint64_t>(k);
      }
    }
    // A call sets a long run faster; a lone pixel of text is set directly.
    if (longRun) {
      std::memset(old, value, length);
    } else {
      std::fill_n(old, length, value);
    }
    const auto n = static_cast<std::int64_t>(length);
    const auto firstWeight = static_cast<std::int64_t>(rowBytes_ - 1 - x);
    const auto sum = static_cast<std::int64_t>(oldSum);
    s1Change_ += value * n - sum;
    s2Change_ += value * (n * firstWeight - n * (n - 1) / 2) -
                 (firstWeight * sum - static_cast<std::int64_t>(oldWeighted));
  }

  // `length` indices from x of the kept row made those two before them, the
  // first of the two again and again, then the second: set from the two, not
  // each read back from the store two bytes before.
  void overwriteRepeat(std::size_t x, std::size_t length) {
    std::uint8_t* const row = indices_.data();
    const std::array<std::uint8_t, 2> pair = {row[x - 2], row[x - 1]};
    std::int64_t s1 = 0;
    std::int64_t s2 = 0;
    for (std::size_t k = 0; k < length; ++k) {
      const std::uint8_t value = pair[k % 2];
      const std::int64_t change = std::int64_t{value} - row[x + k];
      s1 += change;
      s2 += change * static_cast<std::int64_t>(rowBytes_ - 1 - x - k);
      row[x + k] = value;
    }
    s1Change_ += s1;
    s2Change_ += s2;
  }

  static std::uint64_t reduced(std::int64_t sum) {
    const std::int64_t modulus = static_cast<std::int64_t>(kAdlerModulus);
    return static_cast<std::uint64_t>(((sum % modulus) + modulus) % modulus);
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
  // The indices of the last row written, and its sums.
  std::vector<std::uint8_t> indices_;
  AdlerSums rowSums_{0, 0};
  // How the row being written changes them so far: a row holds at most
  // 32767 changes of at most 255 each, by weights of at most 32767.
  std::int64_t s1Change_ = 0;
  std::int64_t s2Change_ = 0;
  AdlerSums total_{1, 0};
};

}  // namespace

std::optional<IndexedRows> compressIndexedRows(const Surface& surface) {
  if (surface.width() > kWidestIndexedRows) return std::nullopt;
  return RowWriter(surface).write();
}

}  // namespace mirrabel::gfx
