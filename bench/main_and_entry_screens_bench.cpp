// The whole window paints that the other screen benchmarks leave out: the
// main window, the date-selection screens of the entry and of the trend
// graph, and the entry screen, each in the started program (drawing calls,
// the drawing log and rasterising into the window's 640 x 480 surface), on
// the shipped draws (argument 0) and on 30,000 draws (argument 1).

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "history/HistoryFile.h"
#include "platform/Window.h"
#include "shell/Application.h"
#include "tests/history/fixture_history.h"
#include "tests/temp_folder.h"

namespace {

using namespace mirrabel;

constexpr int kLargeHistory = 144 * kRingSlots + 48;
constexpr int kOpenEntryDates = 1006;
constexpr int kOpenTrendGraphDates = 1007;
constexpr int kOpenSecondScreen = 1020;

// The program on the shipped draws or on 30,000, with the screens opened by
// `commands` over one another.
class OpenScreen {
 public:
  OpenScreen(const benchmark::State& state, std::initializer_list<int> commands) {
    const std::filesystem::path file = folder_.path() / "draw_history.bin";
    if (state.range(0) != 0) {
      const Result<void> saved = saveHistoryFile(file, fixtures::historyOfCount(kLargeHistory));
      if (!saved) throw std::runtime_error(saved.error().message());
    }
    Options options;
    options.timeOfDay = TimeOfDay{12, 0, 0, 0};
    app_ = std::make_unique<Application>(options, file);
    app_->system().processPending();
    for (int command : commands) {
      app_->system().postCommand(*app_->system().activeScreen(), command);
      app_->system().processPending();
    }
  }

  void repaint() {
    ui::Window& screen = *app_->system().activeScreen();
    screen.invalidate();
    app_->system().processPending();
    benchmark::DoNotOptimize(screen.surface().pixels().data());
  }
  std::size_t opsOfLastPaint() const {
    return app_->system().activeScreen()->drawingLog().ops().size();
  }

 private:
  fixtures::TempFolder folder_;
  std::unique_ptr<Application> app_;
};

void mainWindowPaint(benchmark::State& state) {
  OpenScreen open(state, {});
  for (auto _ : state) open.repaint();
  state.counters["ops"] = static_cast<double>(open.opsOfLastPaint());
}

void entryDatesPaint(benchmark::State& state) {
  OpenScreen open(state, {kOpenEntryDates});
  for (auto _ : state) open.repaint();
  state.counters["ops"] = static_cast<double>(open.opsOfLastPaint());
}

void trendGraphDatesPaint(benchmark::State& state) {
  OpenScreen open(state, {kOpenTrendGraphDates});
  for (auto _ : state) open.repaint();
  state.counters["ops"] = static_cast<double>(open.opsOfLastPaint());
}

// On the newest draw, whose six numbers the grid shows chosen.
void drawEntryPaint(benchmark::State& state) {
  OpenScreen open(state, {kOpenEntryDates, kOpenSecondScreen});
  for (auto _ : state) open.repaint();
  state.counters["ops"] = static_cast<double>(open.opsOfLastPaint());
}

BENCHMARK(mainWindowPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(entryDatesPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(trendGraphDatesPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawEntryPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
