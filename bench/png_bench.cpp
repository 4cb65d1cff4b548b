// One screenshot: the composed 640 x 480 screen of the started program
// encoded as PNG in memory, and written to a file through the atomic writer.
// Argument: the main button of the screen shown (0: the main window alone).
// And the RGB fallback: a surface of more colours than a palette holds.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Png.h"
#include "platform/WindowSystem.h"
#include "shell/Application.h"
#include "tests/temp_folder.h"

namespace {

using namespace mirrabel;

// The started program showing one screen, in a folder of its own.
class ShownScreen {
 public:
  explicit ShownScreen(int mainButton) {
    Options options;
    options.timeOfDay = TimeOfDay{12, 0, 0, 0};
    app_ = std::make_unique<Application>(options, folder_.path() / "draw_history.bin");
    app_->system().processPending();
    if (mainButton != 0) {
      app_->system().postCommand(*app_->system().mainWindow(), mainButton);
      app_->system().processPending();
    }
  }
  const gfx::Surface& screen() { return app_->system().compose(); }
  std::filesystem::path file() const { return folder_.path() / "shot.png"; }

 private:
  fixtures::TempFolder folder_;
  std::unique_ptr<Application> app_;
};

void encodeScreen(benchmark::State& state) {
  ShownScreen shown(static_cast<int>(state.range(0)));
  const gfx::Surface screen = shown.screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Result<std::vector<std::uint8_t>> encoded = gfx::encodePng(screen);
    bytes = encoded->size();
    benchmark::DoNotOptimize(encoded->data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Composing the screen, encoding it and writing the file whole.
void writeScreen(benchmark::State& state) {
  ShownScreen shown(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!gfx::writePng(shown.screen(), shown.file())) {
      state.SkipWithError("the shot was not written");
      return;
    }
  }
}

// Every pixel a colour of its own: more than a palette holds.
void encodeManyColours(benchmark::State& state) {
  gfx::Surface surface(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      surface.setPixel(x, y,
                       {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                        static_cast<std::uint8_t>(x ^ y)});
    }
  }
  for (auto _ : state) {
    const Result<std::vector<std::uint8_t>> encoded = gfx::encodePng(surface);
    benchmark::DoNotOptimize(encoded->data());
  }
}

BENCHMARK(encodeScreen)->Arg(0)->Arg(1000)->Arg(1001)->Arg(1005)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeScreen)->Arg(0)->Arg(1001)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeManyColours)->Unit(benchmark::kMicrosecond);

}  // namespace
