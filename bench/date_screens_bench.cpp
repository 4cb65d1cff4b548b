// The whole paint of the date-selection screen, the Frequency Chart and the
// Trend Graph: figures, drawing calls and rasterising into a 640 x 480
// surface, on the shipped draws (argument 0) and on 30,000 draws (144 laps of
// the ring and 48 draws more; argument 1).

#include <benchmark/benchmark.h>

#include "history/Calendar.h"
#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "screens/DateSelectionScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/Palette.h"
#include "screens/TrendGraphScreen.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

constexpr int kLargeHistory = 144 * kRingSlots + 48;

AppState stateOf(const benchmark::State& bench) {
  AppState state(DrawStore(bench.range(0) == 0 ? shippedDrawHistory()
                                               : fixtures::historyOfCount(kLargeHistory)));
  state.selectedDraw = static_cast<std::int16_t>(state.store.lastDrawIndex());
  state.testedNumber = 7;
  return state;
}

// Runs `paint` into a fresh drawing context of the screen each time.
template <typename Paint>
void paintLoop(benchmark::State& bench, Paint paint) {
  gfx::Surface screen(640, 480, palette::lightGrey);
  gfx::DrawingLog log;
  for (auto _ : bench) {
    log.clear();
    gfx::DrawContext context(screen, {1, 20}, {1, 20, 639, 479}, &log);
    paint(context);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  bench.counters["ops"] = static_cast<double>(log.ops().size());
}

void dateSelectionPaint(benchmark::State& bench) {
  AppState state = stateOf(bench);
  paintLoop(bench, [&](gfx::DrawContext& dc) {
    paintDateSelection(dc, ScreenMode::FrequencyChartDates, state);
  });
}

void dateSelectionRefresh(benchmark::State& bench) {
  AppState state = stateOf(bench);
  paintLoop(bench, [&](gfx::DrawContext& dc) {
    refreshSelectedDate(dc, ScreenMode::TrendGraphDates, state);
  });
}

// Every draw counted: the newest draw is the chart's most costly end date.
void frequencyChartPaint(benchmark::State& bench) {
  AppState state = stateOf(bench);
  state.selectedDateLabel = selectedDateLabel(state.store.lastDrawIndex());
  paintLoop(bench, [&](gfx::DrawContext& dc) { paintFrequencyChart(dc, state); });
}

// A full span of 600 draws from the first one.
void trendGraphPaint(benchmark::State& bench) {
  AppState state = stateOf(bench);
  state.selectedDraw = 1;
  state.selectedDateText = dateText(1);
  paintLoop(bench, [&](gfx::DrawContext& dc) { paintTrendGraph(dc, state); });
}

BENCHMARK(dateSelectionPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(dateSelectionRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(frequencyChartPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(trendGraphPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
