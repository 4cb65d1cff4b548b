#include "analysis/TrendFinalValues.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/TrendSeries.h"

namespace mirrabel {

namespace {

// Four trends side by side: one register of a processor with AVX2, two of
// any other x86-64 one; six of them leave registers for the step and the loop.
constexpr int kLanes = 4;
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));
// The draw numbers of the same lanes, and masks of them.
using LaneWords = std::int64_t __attribute__((vector_size(kLanes * sizeof(std::int64_t))));
constexpr int kLaneVectors = 6;
constexpr int kStartsPerBlock = kLaneVectors * kLanes;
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
// (those up to `last`, the newest draw), into out[0..][number], each taking
// the steps of the draws of its span in the same order as trendSeries takes
// them. Every trend of the block runs from the block's last start to its
// first end, where all take the same step; before and after that, a trend
// whose span does not hold the draw adds +0.0 instead, which leaves it as it
// is (no trend is ever -0.0: it starts at 220 and a sum that comes to zero is
// +0.0). Made twice, for processors with AVX2 and for every other, the one to
// run chosen when the program starts.
__attribute__((target_clones("avx2", "default"))) void runBlock(
    const std::vector<std::uint64_t>& masks, int number, DrawIndex first, DrawIndex last,
    TrendFinalValues* out) {
  const auto stepAt = [&masks, number](DrawIndex d) {
    return kStepOf[(masks[static_cast<std::size_t>(d)] >> number) & 1];
  };
  const auto spanEnd = [last](DrawIndex start) {
    return std::min(start + kTrendMostDraws - 1, last);
  };
  Lanes lanes[kLaneVectors];
  LaneWords startOf[kLaneVectors];
  LaneWords endOf[kLaneVectors];
  for (int v = 0; v < kLaneVectors; ++v) {
    lanes[v] = Lanes{} + kTrendStartValue;
    for (int i = 0; i < kLanes; ++i) {
      const DrawIndex start = first + v * kLanes + i;
      startOf[v][i] = start;
      endOf[v][i] = spanEnd(start);
    }
  }
  const auto stepSome = [&](DrawIndex d) {
    const LaneWords step = reinterpret_cast<LaneWords>(Lanes{} + stepAt(d));
    const LaneWords draw = LaneWords{} + d;
#pragma GCC unroll 6
    for (int v = 0; v < kLaneVectors; ++v) {
      const LaneWords inSpan = (startOf[v] <= draw) & (draw <= endOf[v]);
      lanes[v] += reinterpret_cast<Lanes>(step & inSpan);
    }
  };
  const DrawIndex allFrom = first + kStartsPerBlock - 1;
  const DrawIndex allTo = spanEnd(first);
  const DrawIndex lastDraw = spanEnd(std::min(allFrom, last));
  for (DrawIndex d = first; d <= lastDraw; ++d) {
    if (d < allFrom || d > allTo) {
      stepSome(d);
      continue;
    }
    // Unrolled, so that the sums stay in registers from draw to draw.
    const double step = stepAt(d);
#pragma GCC unroll 6
    for (int v = 0; v < kLaneVectors; ++v) lanes[v] += step;
  }
  alignas(64) double values[kStartsPerBlock];
  std::memcpy(values, lanes, sizeof values);
  for (int i = 0; i < kStartsPerBlock && first + i <= last; ++i) {
    out[i][number] = values[i];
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
