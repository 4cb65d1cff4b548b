// The paints of the patterns, skipping-habit and random-numbers screens, each
// a whole window paint of the started program (figures, drawing calls and
// rasterising into the window's 640 x 480 surface), on the shipped draws
// (argument 0) and on 30,000 draws (argument 1); and the skipping table's
// period item since the first draw, its largest count, which paints the
// table at once.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/open_screen.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

// The period "since the first draw" of the Time Period menu.
constexpr int kSinceTheFirstDraw = cmd::kLastPeriodItem;

// The clock these screens have always been measured at: it picks the random
// set shown.
constexpr TimeOfDay kClock{12, 34, 56, 78};

OpenScreen openOf(const benchmark::State& state, const std::vector<int>& commands) {
  return OpenScreen(drawsOfArgument(state.range(0)), commands, kClock);
}

void patternsPaint(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenPatterns});
  repaintEach(state, open);
}

void skippingTablePaint(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenSkippingHabit});
  repaintEach(state, open);
}

void skippingRefreshSinceTheFirstDraw(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenSkippingHabit, kSinceTheFirstDraw});
  for (auto _ : state) open.system().sendCommand(kSinceTheFirstDraw);
}

void randomNumbersPaint(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenRandomNumbers});
  repaintEach(state, open);
}

BENCHMARK(patternsPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(skippingTablePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(skippingRefreshSinceTheFirstDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(randomNumbersPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
