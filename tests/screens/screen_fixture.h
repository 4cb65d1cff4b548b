#pragma once

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "history/DrawHistory.h"
#include "history/DrawStore.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "screen_mode_print.h"
#include "screens/ProgramWindow.h"
#include "screens/ScreenTable.h"

namespace mirrabel::testing {

// Lies where the main window would, with its caption and menu but nothing
// else: the screens are tested without the window program above them.
class BaseWindow final : public ProgramWindow {
 public:
  BaseWindow(ui::WindowSystem& system, AppState& state)
      : ProgramWindow(system, state, ScreenMode::Main, nullptr, ui::CloseBox::Yes) {}

 protected:
  void paintView(gfx::DrawContext&, const AppState&) const override {}
};

// The working values over `history` (the shipped draws unless told) and a
// window system holding the base window. Commands reach no handler here: a
// test sets the working values itself and opens or repaints the screen.
class ScreenBench {
 public:
  explicit ScreenBench(DrawHistory history = shippedDrawHistory())
      : state_(DrawStore(std::move(history))) {
    system_.open<BaseWindow>(state_);
    system_.processPending();
  }

  AppState& state() { return state_; }
  ui::WindowSystem& system() { return system_; }

  // Builds the screen of `mode` over the active screen, as its opening
  // command does, and lets it paint.
  ProgramWindow& open(ScreenMode mode) {
    ProgramWindow& screen = openScreen(system_, state_, screenRow(mode), *system_.activeScreen());
    system_.processPending();
    return screen;
  }

 private:
  AppState state_;
  // After the state: the windows refer to it and go first.
  ui::WindowSystem system_;
};

}  // namespace mirrabel::testing
