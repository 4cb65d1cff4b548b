// Start-up to the first painted main window, headless: the history read,
// the working values built, the main window painted and the screen composed
// (target 5 ms). Whole program runs and their memory: program_runs_bench.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shell/Application.h"

namespace {

// A folder of its own, removed at the end.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mirrabel-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void StartupToFirstPaint(benchmark::State& state) {
  ScratchFolder folder;
  mirrabel::Options options;
  options.timeOfDay = mirrabel::TimeOfDay{12, 0, 0, 0};
  for (auto _ : state) {
    mirrabel::Application application(options, folder.path / "draw_history.bin");
    application.system().processPending();
    benchmark::DoNotOptimize(application.system().compose());
  }
}
BENCHMARK(StartupToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
