// Start-up to the first painted main window, headless: the history read,
// the working values built, the main window painted and the screen composed
// (target 5 ms), and what the first paint adds once: the main window's
// picture made from its compiled-in colours and indices. Whole program runs
// and their memory: program_runs_bench.

#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "bench/history_folder.h"
#include "resources/Embedded.h"

namespace {

using namespace mirrabel;

void StartupToFirstPaint(benchmark::State& state) {
  const bench::HistoryFolder folder(0);
  Options options;
  options.timeOfDay = TimeOfDay{12, 0, 0, 0};
  for (auto _ : state) {
    Application application(options, folder.historyFile());
    application.system().processPending();
    benchmark::DoNotOptimize(application.system().compose());
  }
}
BENCHMARK(StartupToFirstPaint)->Unit(benchmark::kMillisecond);

void MainPictureMade(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(embedded::bitmap_1.surface());
}
BENCHMARK(MainPictureMade)->Unit(benchmark::kMicrosecond);

}  // namespace
