/*
 * Joins a platform window to one screen mode: the caption and menu come from the ScreenInput, both
 * ways of painting draw from its state, and menu and button commands go back to it.
 */
#include "screens/ProgramWindow.h"

#include "core/CommandIds.h"

namespace mirrabel {

ProgramWindow::ProgramWindow(ui::WindowSystem& system, ScreenInput& input, ScreenMode mode,
                             ui::Window* parent, ui::CloseBox closeBox)
    : ui::Window(system, input.captionOf(mode), parent, &input.menuOf(mode), closeBox),
      input_(input),
      mode_(mode) {
  // Escape leaves a screen; the main window is left only by its Exit Program.
  if (mode != ScreenMode::Main) setEscapeCommand(cmd::kLeaveScreen);
}

void ProgramWindow::paintNow() {
  gfx::DrawContext dc = drawingContext();
  paintChange(dc, state());
}

// Empty by default, so paintNow adds nothing on a screen that does not override it.
void ProgramWindow::paintChange(gfx::DrawContext&, const AppState&) const {}

void ProgramWindow::paint(gfx::DrawContext& dc) {
  paintView(dc, state());
}

bool ProgramWindow::onCommand(int command, const ui::Button*) {
  return input_.command(command, *this);
}

}  // namespace mirrabel
