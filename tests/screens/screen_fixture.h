#pragma once

#include "history/DrawHistory.h"
#include "history/DrawStore.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "resources/Menus.h"
#include "screen_mode_print.h"
#include "screens/ScreenFactory.h"
#include "screens/ShellWindow.h"
#include "shell/core/AppState.h"
#include "shell/core/ScreenModes.h"

namespace mirrabel::testing {

// Lies where the main window would, with its caption and menu but nothing
// else: the screens are tested without the shell above them.
class BaseWindow final : public ShellWindow {
 public:
  BaseWindow(ui::WindowSystem& system, AppState& state)
      : ShellWindow(system, state, std::string(screenModeEntry(ScreenMode::Main).caption), nullptr,
                    menuResource(screenModeEntry(ScreenMode::Main).menu), ui::CloseBox::Yes) {}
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
  ShellWindow& open(ScreenMode mode) {
    openScreen(system_, state_, mode, *system_.activeScreen());
    system_.processPending();
    return *state_.windows.back();
  }

 private:
  AppState state_;
  // After the state: the windows refer to it and go first.
  ui::WindowSystem system_;
};

}  // namespace mirrabel::testing
