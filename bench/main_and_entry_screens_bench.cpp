// The whole window paints that the other screen benchmarks leave out: the
// main window, the date-selection screens of the entry and of the trend
// graph, and the entry screen, each in the started program (drawing calls,
// the drawing log and rasterising into the window's 640 x 480 surface), on
// the shipped draws (argument 0) and on 30,000 draws (argument 1).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/open_screen.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

// The screens opened by `commands` over one another.
void paintOf(benchmark::State& state, const std::vector<int>& commands) {
  OpenScreen open(drawsOfArgument(state.range(0)), commands);
  repaintEach(state, open);
}

void mainWindowPaint(benchmark::State& state) {
  paintOf(state, {});
}

void entryDatesPaint(benchmark::State& state) {
  paintOf(state, {cmd::kOpenEntryDates});
}

void trendGraphDatesPaint(benchmark::State& state) {
  paintOf(state, {cmd::kOpenTrendGraphDates});
}

// On the newest draw, whose six numbers the grid shows chosen.
void drawEntryPaint(benchmark::State& state) {
  paintOf(state, {cmd::kOpenEntryDates, cmd::kViewSelection});
}

BENCHMARK(mainWindowPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(entryDatesPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(trendGraphDatesPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawEntryPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
