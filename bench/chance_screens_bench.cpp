// The whole paint of every screen that shows what chance alone would, with
// chance shown: the screen's own figures and the chance figures (the exact
// bands, the fair walk's band, the gap test; the simulated envelopes are made
// once before the timing starts, as the first paint with chance shown makes
// them for the run), their drawing calls and the rasterising into the
// window's 640 x 480 surface, on the shipped draws (argument 0) and on 30,000
// draws (argument 1); target 0.5 ms and 3 ms. Number 7 is the tested number.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/open_screen.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

void chancePaintOf(benchmark::State& state, std::vector<int> screens) {
  screens.insert(screens.begin(), numberToTest(7));
  OpenScreen open(drawsOfArgument(state.range(0)), screens);
  open.state().chanceShown = true;
  open.repaint();
  repaintEach(state, open);
}

void frequencyAnalyzerChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenFrequencyAnalyzer});
}
void conjunctionAnalyzerChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenConjunctionAnalyzer});
}
void overdueChartChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenOverdueChart});
}
void regressionAnalyzerChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenRegressionAnalyzer});
}
void skippingHabitChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenSkippingHabit});
}
// Every draw counted: the newest draw is the chart's most costly end date.
void frequencyChartChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenFrequencyChartDates, cmd::kViewSelection});
}
// A full span of 600 draws from the first one.
void trendGraphChancePaint(benchmark::State& state) {
  chancePaintOf(state, {cmd::kOpenTrendGraphDates, cmd::kViewSelection});
}

// The first paint with chance shown, which makes the simulated figures: each
// iteration starts a program of its own, outside the timing.
void firstChancePaintOf(benchmark::State& state, int screen) {
  for (auto _ : state) {
    state.PauseTiming();
    OpenScreen open(0, {numberToTest(7), screen});
    open.state().chanceShown = true;
    state.ResumeTiming();
    open.repaint();
  }
}
void overdueFirstChancePaint(benchmark::State& state) {
  firstChancePaintOf(state, cmd::kOpenOverdueChart);
}
void regressionFirstChancePaint(benchmark::State& state) {
  firstChancePaintOf(state, cmd::kOpenRegressionAnalyzer);
}

BENCHMARK(overdueFirstChancePaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(regressionFirstChancePaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(frequencyAnalyzerChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(conjunctionAnalyzerChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(overdueChartChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(regressionAnalyzerChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(skippingHabitChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(frequencyChartChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(trendGraphChancePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
