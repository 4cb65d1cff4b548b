#include "analysis/TrendFinalValues.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/TrendSeries.h"

namespace mirrabel {

namespace {

// Two trends side by side in one register of every x86-64 processor; twelve
// of them leave registers for the step and the loop.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
constexpr int kLaneVectors = 12;
constexpr int kStartsPerBlock = kLaneVectors * 2;
// Starts whose final values are held at once before they are handed on.
constexpr int kStartsPerChunk = 40 * kStartsPerBlock;

// The step of a draw that holds the number (bit 1) or lacks it. A hit adds
// -9.0, which is bit for bit the subtraction nextTrendValue makes.
constexpr double kStepOf[2] = {1.2, -9.0};
static_assert(kStepOf[0] == 1.2 && -kStepOf[1] == 9.0);

// Bit n set for each number n of the draw, for every draw (index 0 unused).
std::vector<std::uint64_t> drawMasks(const HistoryView& history) {
  std::vector<std::uint64_t> masks(static_cast<std::size_t>(history.lastDrawIndex()) + 1);
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    for (Number n : history.draw(d)) masks[static_cast<std::size_t>(d)] |= std::uint64_t{1} << n;
  }
  return masks;
}

// The trends of `number` from the starts first .. first + kStartsPerBlock - 1
// (those up to `last`, the newest draw), into out[0..][number]. Every trend of the block takes
// the same step at a draw where all of them run; before and after that, each
// step is taken only by the trends whose span holds the draw, in the same
// order as trendSeries takes them.
void runBlock(const std::vector<std::uint64_t>& masks, int number, DrawIndex first, DrawIndex last,
              TrendFinalValues* out) {
  alignas(64) double values[kStartsPerBlock];
  std::fill(std::begin(values), std::end(values), kTrendStartValue);
  const auto spanEnd = [last](DrawIndex start) {
    return std::min(start + kTrendMostDraws - 1, last);
  };
  const auto stepAt = [&masks, number](DrawIndex d) {
    return kStepOf[(masks[static_cast<std::size_t>(d)] >> number) & 1];
  };
  const auto stepSome = [&](DrawIndex d) {
    const double step = stepAt(d);
    for (int i = 0; i < kStartsPerBlock; ++i) {
      const DrawIndex start = first + i;
      if (start <= d && d <= spanEnd(start)) values[i] += step;
    }
  };
  // Every trend of the block runs from its last start to its first end.
  const DrawIndex allFrom = first + kStartsPerBlock - 1;
  const DrawIndex allTo = spanEnd(first);
  const DrawIndex lastDraw = spanEnd(std::min(allFrom, last));
  if (allFrom > allTo) {
    for (DrawIndex d = first; d <= lastDraw; ++d) stepSome(d);
  } else {
    for (DrawIndex d = first; d < allFrom; ++d) stepSome(d);
    Lanes lanes[kLaneVectors];
    std::memcpy(lanes, values, sizeof lanes);
    for (DrawIndex d = allFrom; d <= allTo; ++d) {
      const double step = stepAt(d);
      // Unrolled, so that the sums stay in registers from draw to draw.
#pragma GCC unroll 12
      for (int i = 0; i < kLaneVectors; ++i) lanes[i] += step;
    }
    std::memcpy(values, lanes, sizeof lanes);
    for (DrawIndex d = allTo + 1; d <= lastDraw; ++d) stepSome(d);
  }
  for (int i = 0; i < kStartsPerBlock && first + i <= last; ++i) {
    out[i][static_cast<std::size_t>(number)] = values[i];
  }
}

}  // namespace

void forEveryTrendStart(
    const HistoryView& history,
    const std::function<void(DrawIndex start, const TrendFinalValues& finals)>& each) {
  const DrawIndex last = history.lastDrawIndex();
  const std::vector<std::uint64_t> masks = drawMasks(history);
  std::vector<TrendFinalValues> chunk(kStartsPerChunk);
  for (DrawIndex chunkFirst = 1; chunkFirst <= last; chunkFirst += kStartsPerChunk) {
    const DrawIndex chunkLast = std::min(chunkFirst + kStartsPerChunk - 1, last);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      for (DrawIndex first = chunkFirst; first <= chunkLast; first += kStartsPerBlock) {
        runBlock(masks, n, first, last, &chunk[static_cast<std::size_t>(first - chunkFirst)]);
      }
    }
    for (DrawIndex s = chunkFirst; s <= chunkLast; ++s) {
      TrendFinalValues& finals = chunk[static_cast<std::size_t>(s - chunkFirst)];
      finals[0] = kTrendStartValue;
      each(s, finals);
    }
  }
}

}  // namespace mirrabel
