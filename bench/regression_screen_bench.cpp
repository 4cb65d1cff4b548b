// The Regression Analyzer's whole paint in the started program: the figures
// of five periods and their texts, then every drawing call rasterised into
// the window's 640 x 480 surface with the drawing log recorded. Arguments:
// the tested number (15 is drawn most often in the shipped draws, 49 least
// often), and the shipped draws (0) or 30,000 draws (1).

#include <benchmark/benchmark.h>

#include "bench/open_screen.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

void regressionScreenPaint(benchmark::State& state) {
  const int testedNumber = static_cast<int>(state.range(0));
  OpenScreen open(drawsOfArgument(state.range(1)),
                  {numberToTest(testedNumber), cmd::kOpenRegressionAnalyzer});
  repaintEach(state, open);
}
BENCHMARK(regressionScreenPaint)
    ->Args({15, 0})
    ->Args({49, 0})
    ->Args({15, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
