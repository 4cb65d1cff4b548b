#pragma once

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/DrawContext.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "screens/ScreenInput.h"

namespace mirrabel {

// Every window of the program: the main window and every screen, each the
// window of one screen mode, with that mode's caption and menu. A window is
// a view: it reads the state and never writes it. Its menu's and buttons'
// commands, and the clicks and keys it turns into commands, go to the one
// set of handlers (ScreenInput).
//
// Two ways to show a change: mark an area for the next paint
// (ui::Window::invalidate), or paint now (paintNow), which draws only the
// changing content over the old picture.
class ProgramWindow : public ui::Window {
 public:
  ProgramWindow(ui::WindowSystem& system, ScreenInput& input, ScreenMode mode, ui::Window* parent,
                ui::CloseBox closeBox);

  ScreenMode mode() const { return mode_; }
  const AppState& state() const { return input_.state(); }

  // Draws the changing content over the old picture now, with a drawing
  // context of its own.
  void paintNow();

 protected:
  // The whole picture, clipped to the area being repainted.
  virtual void paintView(gfx::DrawContext& dc, const AppState& state) const = 0;
  // The changing content, drawn over the old picture by paintNow; the
  // screens that paint now draw it at the end of their paint too.
  virtual void paintChange(gfx::DrawContext& dc, const AppState& state) const;

  // A click or key of the screen, turned into `command` and handled at once.
  bool sendToHandlers(int command) { return input_.command(command, *this); }

  bool onCommand(int command, const ui::Button* source) override;

 private:
  void paint(gfx::DrawContext& dc) final;

  ScreenInput& input_;
  ScreenMode mode_;
};

}  // namespace mirrabel
