// The paints of the patterns, skipping-habit and random-numbers screens, each
// a whole window paint of the started program (figures, drawing calls and
// rasterising into the window's 640 x 480 surface), on the shipped draws
// (argument 0) and on 30,000 draws (argument 1); and the skipping table's
// refresh since the first draw, its largest count.

#include <benchmark/benchmark.h>

#include <memory>

#include "history/HistoryFile.h"
#include "screens/ShellWindow.h"
#include "screens/SkippingHabitScreen.h"
#include "shell/Application.h"
#include "tests/history/fixture_history.h"
#include "tests/temp_folder.h"

namespace {

using namespace mirrabel;

constexpr int kLargeHistory = 144 * kRingSlots + 48;
constexpr int kOpenPatterns = 1005;
constexpr int kOpenSkippingTable = 1008;
constexpr int kOpenRandomNumbers = 1009;
constexpr int kSinceTheFirstDraw = 106;

// The program on the shipped draws or on 30,000, with one screen open.
class OpenScreen {
 public:
  OpenScreen(const benchmark::State& state, int openCommand) {
    const std::filesystem::path file = folder_.path() / "draw_history.bin";
    if (state.range(0) != 0) {
      const Result<void> saved = saveHistoryFile(file, fixtures::historyOfCount(kLargeHistory));
      if (!saved) throw std::runtime_error(saved.error().message());
    }
    Options options;
    options.timeOfDay = TimeOfDay{12, 34, 56, 78};
    app_ = std::make_unique<Application>(options, file);
    app_->system().processPending();
    app_->system().sendCommand(openCommand);
    app_->system().processPending();
  }

  ui::WindowSystem& system() { return app_->system(); }
  ShellWindow& screen() { return dynamic_cast<ShellWindow&>(*app_->system().activeScreen()); }

  void repaint() {
    screen().invalidate();
    system().processPending();
  }

 private:
  fixtures::TempFolder folder_;
  std::unique_ptr<Application> app_;
};

void patternsPaint(benchmark::State& state) {
  OpenScreen open(state, kOpenPatterns);
  for (auto _ : state) open.repaint();
}

void skippingTablePaint(benchmark::State& state) {
  OpenScreen open(state, kOpenSkippingTable);
  for (auto _ : state) open.repaint();
}

void skippingRefreshSinceTheFirstDraw(benchmark::State& state) {
  OpenScreen open(state, kOpenSkippingTable);
  open.system().sendCommand(kSinceTheFirstDraw);
  open.system().processPending();
  for (auto _ : state) open.screen().refresh();
}

void randomNumbersPaint(benchmark::State& state) {
  OpenScreen open(state, kOpenRandomNumbers);
  for (auto _ : state) open.repaint();
}

BENCHMARK(patternsPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(skippingTablePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(skippingRefreshSinceTheFirstDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(randomNumbersPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
