// The whole paint of each bar-chart screen (Frequency Analyzer, Conjunction
// Analyzer, 'OVERDUE' Chart): its figures, its drawing calls and their
// rasterising into the screen's 640 x 480 surface, on the shipped draws
// (argument 0) and on 30,000 draws (argument 1); target 0.5 ms and 2 ms.

#include <benchmark/benchmark.h>

#include "bench/open_screen.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

void paintOf(benchmark::State& state, int mainButton) {
  OpenScreen open(drawsOfArgument(state.range(0)), {mainButton});
  repaintEach(state, open);
}

void frequencyAnalyzerPaint(benchmark::State& state) {
  paintOf(state, cmd::kOpenFrequencyAnalyzer);
}
void conjunctionAnalyzerPaint(benchmark::State& state) {
  paintOf(state, cmd::kOpenConjunctionAnalyzer);
}
void overdueChartPaint(benchmark::State& state) {
  paintOf(state, cmd::kOpenOverdueChart);
}

BENCHMARK(frequencyAnalyzerPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(conjunctionAnalyzerPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(overdueChartPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
