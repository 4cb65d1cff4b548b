#pragma once

// The started program, headless, with one screen open, for the benchmarks
// of a screen's paint.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "bench/history_folder.h"
#include "core/CommandIds.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel::bench {

// The "Number to Test" command that chooses `number`.
constexpr int numberToTest(int number) {
  return cmd::kFirstNumberToTest + number - 1;
}

class OpenScreen {
 public:
  // On `draws` draws (0: the shipped ones), the clock reading `clock`. Each
  // of `commands` goes to the window on top, as a press of its button, and is
  // handled with all it causes before the next.
  OpenScreen(int draws, const std::vector<int>& commands, TimeOfDay clock = TimeOfDay{12, 0, 0, 0})
      : history_(draws) {
    Options options;
    options.timeOfDay = clock;
    app_ = std::make_unique<Application>(options, history_.historyFile());
    system().processPending();
    for (int command : commands) {
      system().postCommand(screen(), command);
      system().processPending();
    }
  }

  ui::WindowSystem& system() { return app_->system(); }
  AppState& state() { return app_->state(); }
  ui::Window& screen() { return *system().activeScreen(); }
  const std::filesystem::path& folder() const { return history_.path(); }

  // The whole client area painted again.
  void repaint() {
    ui::Window& shown = screen();
    shown.invalidate();
    system().processPending();
    benchmark::DoNotOptimize(shown.surface().pixels().data());
  }
  // The drawing calls of the last paint.
  std::size_t opsOfLastPaint() const {
    return app_->system().activeScreen()->drawingLog().ops().size();
  }

 private:
  HistoryFolder history_;
  // After the folder: the program ends before its folder is removed.
  std::unique_ptr<Application> app_;
};

// The open screen painted whole in every iteration; "ops" counts one paint.
inline void repaintEach(benchmark::State& state, OpenScreen& open) {
  for (auto _ : state) open.repaint();
  state.counters["ops"] = static_cast<double>(open.opsOfLastPaint());
}

}  // namespace mirrabel::bench
