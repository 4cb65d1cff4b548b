// The Regression Analyzer's whole paint: the figures of five periods and
// their texts, then every drawing call rasterised into a 640 x 480 surface
// with the drawing log recorded, as the window does it. Arguments: the
// tested number (15 is drawn most often in the shipped draws, 49 least
// often), and the shipped draws (0) or 30,000 draws (1).

#include <benchmark/benchmark.h>

#include "history/DrawStore.h"
#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "screens/Palette.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

constexpr int kLargeHistory = 144 * kRingSlots + 48;

void regressionScreenPaint(benchmark::State& state) {
  const DrawStore store(state.range(1) == 0 ? shippedDrawHistory()
                                            : fixtures::historyOfCount(kLargeHistory));
  const int testedNumber = static_cast<int>(state.range(0));
  gfx::Surface screen(640, 480, palette::lightGrey);
  gfx::DrawingLog log;
  for (auto _ : state) {
    log.clear();
    // The client area of a screen, below its caption and menu bars.
    gfx::DrawContext context(screen, {1, 39}, {1, 39, 639, 479}, &log);
    paintRegressionAnalyzer(context, store.table(), testedNumber);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  state.counters["ops"] = static_cast<double>(log.ops().size());
}
BENCHMARK(regressionScreenPaint)
    ->Args({15, 0})
    ->Args({49, 0})
    ->Args({15, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
