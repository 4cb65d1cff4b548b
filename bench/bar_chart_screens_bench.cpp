// The whole paint of each bar-chart screen (Frequency Analyzer, Conjunction
// Analyzer, 'OVERDUE' Chart): its figures, its drawing calls and their
// rasterising into the screen's 640 x 480 surface, on the shipped draws
// (argument 0) and on 30,000 draws (argument 1); target 0.5 ms and 2 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "history/DrawStore.h"
#include "platform/Window.h"
#include "shell/Application.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

constexpr int kLargeHistory = 144 * kRingSlots + 48;

// The started program with one screen open, in a folder of its own.
class OpenScreen {
 public:
  OpenScreen(int mainButton, bool largeHistory) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mirrabel-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    options_.timeOfDay = TimeOfDay{12, 0, 0, 0};
    app_ = std::make_unique<Application>(options_, folder_ / "draw_history.bin");
    if (largeHistory) app_->state().store = DrawStore(fixtures::historyOfCount(kLargeHistory));
    app_->system().processPending();
    app_->system().postCommand(*app_->system().mainWindow(), mainButton);
    app_->system().processPending();
  }
  ~OpenScreen() {
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The whole client area painted again.
  void paint() {
    ui::Window& screen = *app_->system().activeScreen();
    screen.invalidate();
    app_->system().processPending();
    benchmark::DoNotOptimize(screen.surface().pixels().data());
  }
  std::size_t opsOfLastPaint() const {
    return app_->system().activeScreen()->drawingLog().ops().size();
  }

 private:
  std::filesystem::path folder_;
  Options options_;
  std::unique_ptr<Application> app_;
};

void paintOf(benchmark::State& state, int mainButton) {
  OpenScreen screen(mainButton, state.range(0) != 0);
  for (auto _ : state) screen.paint();
  state.counters["ops"] = static_cast<double>(screen.opsOfLastPaint());
}

void frequencyAnalyzerPaint(benchmark::State& state) {
  paintOf(state, 1000);
}
void conjunctionAnalyzerPaint(benchmark::State& state) {
  paintOf(state, 1002);
}
void overdueChartPaint(benchmark::State& state) {
  paintOf(state, 1003);
}

BENCHMARK(frequencyAnalyzerPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(conjunctionAnalyzerPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(overdueChartPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
