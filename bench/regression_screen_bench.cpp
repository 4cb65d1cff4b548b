// The Regression Analyzer's whole paint on the shipped draws: the figures of
// five periods and their texts, then every drawing call rasterised into a
// 640 x 480 surface with the drawing log recorded, as the window does it.
// Argument: the tested number (15 is drawn most often, 49 least often).

#include <benchmark/benchmark.h>

#include "history/DrawStore.h"
#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "screens/Palette.h"

namespace {

using namespace mirrabel;

void regressionScreenPaint(benchmark::State& state) {
  const DrawStore store(shippedDrawHistory());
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
BENCHMARK(regressionScreenPaint)->Arg(15)->Arg(49)->Unit(benchmark::kMicrosecond);

}  // namespace
