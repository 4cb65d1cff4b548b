// Opening a screen from the main window, whole: the screen made, its window
// surface taken and filled, its first paint (figures, drawing calls, log and
// pixels) done; closing it again is left out of the time. Argument: the
// main window's button. And the limit it is compared with: one frame's
// bytes written once, as the fill of a window's surface writes them.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/open_screen.h"
#include "core/CommandIds.h"
#include "platform/Window.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

void openScreen(benchmark::State& state) {
  OpenScreen program(0, {});
  ui::Window& main = *program.system().mainWindow();
  const int button = static_cast<int>(state.range(0));
  for (auto _ : state) {
    program.system().postCommand(main, button);
    program.system().processPending();
    state.PauseTiming();
    if (program.system().activeScreen() == &main) {
      state.SkipWithError("the button opened no screen");
      return;
    }
    program.system().postCommand(*program.system().activeScreen(), cmd::kExitScreen);
    program.system().processPending();
    state.ResumeTiming();
  }
}

// 640 x 480 pixels of three bytes, copied from one warm buffer to another.
void copyOneFrame(benchmark::State& state) {
  constexpr std::size_t kFrameBytes = 640 * 480 * 3;
  std::vector<unsigned char> from(kFrameBytes, 192);
  std::vector<unsigned char> to(kFrameBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(openScreen)
    ->DenseRange(cmd::kFirstOpenScreen, cmd::kLastOpenScreen)
    ->Arg(cmd::kOpenBacktest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(copyOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
