#pragma once

#include <string>

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/DrawContext.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Every window of the program: the main window and every screen, each the
// window of one screen mode, with that mode's caption and menu. They all
// answer commands through the one shared command table. A window is a view:
// it draws from the state, which its paint and refresh get as const; only
// its input handlers and the commands change the state.
class ProgramWindow : public ui::Window {
 public:
  ProgramWindow(ui::WindowSystem& system, AppState& state, ScreenMode mode, ui::Window* parent,
                ui::CloseBox closeBox);

  ScreenMode mode() const { return mode_; }
  // For the handlers; the views read the state they are given.
  AppState& state() { return state_; }
  const AppState& state() const { return state_; }

  // Redraws the changing content over the old picture now, with a drawing
  // context of its own: the screen's internal refresh command.
  void refreshNow();

 protected:
  // The whole picture, clipped to the area being repainted.
  virtual void paintView(gfx::DrawContext& dc, const AppState& state) const = 0;
  // The changing content, drawn over the old picture; the screens that have
  // a refresh command run it at the end of their paint.
  virtual void refreshView(gfx::DrawContext& dc, const AppState& state) const;

  bool onCommand(int command, const ui::Button* source) override;

 private:
  void paint(gfx::DrawContext& dc) final;

  AppState& state_;
  ScreenMode mode_;
};

}  // namespace mirrabel
