#pragma once

#include "app/Handlers.h"
#include "app/ScreenTable.h"
#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "history/DrawHistory.h"
#include "history/DrawStore.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "screen_mode_print.h"
#include "screens/ProgramWindow.h"

namespace mirrabel::testing {

// Lies where the main window would, with its caption and menu but nothing
// else: the screens are tested without the main window's buttons and keys.
class BaseWindow final : public ProgramWindow {
 public:
  BaseWindow(ui::WindowSystem& system, ScreenInput& input)
      : ProgramWindow(system, input, ScreenMode::Main, nullptr, ui::CloseBox::Yes) {}

 protected:
  void paintView(gfx::DrawContext&, const AppState&) const override {}
};

// The working values over `history` (the shipped draws unless told), the
// program's handlers and a window system holding the base window: a test
// sets the working values itself and opens or repaints the screen.
class ScreenBench {
 public:
  explicit ScreenBench(DrawHistory history = shippedDrawHistory())
      : state_(DrawStore(std::move(history))), handlers_(state_, ProgramServices{}, system_) {
    system_.open<BaseWindow>(handlers_);
    system_.processPending();
  }

  AppState& state() { return state_; }
  ProgramServices& services() { return handlers_.services(); }
  ui::WindowSystem& system() { return system_; }

  // Builds the screen of `mode` over the active screen, as its opening
  // command does, and lets it paint.
  ProgramWindow& open(ScreenMode mode) {
    ProgramWindow& screen = openScreen(handlers_, screenRow(mode), *system_.activeScreen());
    system_.processPending();
    return screen;
  }

 private:
  AppState state_;
  Handlers handlers_;
  // After the state and the handlers: the windows refer to both and go first.
  ui::WindowSystem system_;
};

}  // namespace mirrabel::testing
