// The whole paint of the date-selection screen, the Frequency Chart and the
// Trend Graph, each in the started program: figures, drawing calls and
// rasterising into the window's 640 x 480 surface, on the shipped draws
// (argument 0) and on 30,000 draws (144 laps of the ring and 48 draws more;
// argument 1). Number 7 is the tested number.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/open_screen.h"
#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "screens/DateSelectionScreen.h"
#include "screens/Palette.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

OpenScreen openOf(const benchmark::State& state, std::vector<int> screens) {
  screens.insert(screens.begin(), numberToTest(7));
  return OpenScreen(drawsOfArgument(state.range(0)), screens);
}

// On the newest draw, where the screen starts.
void dateSelectionPaint(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenFrequencyChartDates});
  repaintEach(state, open);
}

// On the first draw, where the trend graph's date screen starts: the
// selection drawn over the old one, into a drawing log of its own each time,
// as after one step through the draws.
void dateSelectionRefresh(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenTrendGraphDates});
  gfx::Surface screen(640, 480, palette::lightGrey);
  gfx::DrawingLog log;
  for (auto _ : state) {
    log.clear();
    gfx::DrawContext context(screen, {1, 20}, {1, 20, 639, 479}, &log);
    refreshSelectedDate(context, DateSelection::SelectedDraw, open.state());
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  state.counters["ops"] = static_cast<double>(log.ops().size());
}

// Every draw counted: the newest draw is the chart's most costly end date.
void frequencyChartPaint(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenFrequencyChartDates, cmd::kViewSelection});
  repaintEach(state, open);
}

// A full span of 600 draws from the first one.
void trendGraphPaint(benchmark::State& state) {
  OpenScreen open = openOf(state, {cmd::kOpenTrendGraphDates, cmd::kViewSelection});
  repaintEach(state, open);
}

BENCHMARK(dateSelectionPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(dateSelectionRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(frequencyChartPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(trendGraphPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
