/*
 * Passes a window's paint, refresh and command events on to the virtual views and the shared
 * command function, with the AppState that the window refers to but does not own.
 */
#include "screens/ProgramWindow.h"

#include "core/AsOf.h"
#include "screens/ScreenTable.h"

namespace mirrabel {

ProgramWindow::ProgramWindow(ui::WindowSystem& system, AppState& state, ScreenMode mode,
                             ui::Window* parent, ui::CloseBox closeBox)
    : ui::Window(system, std::string(screenRow(mode).caption) + asOfCaptionSuffix(state), parent,
                 &menuOf(screenRow(mode)), closeBox),
      state_(state),
      mode_(mode) {}

void ProgramWindow::refreshNow() {
  gfx::DrawContext dc = drawingContext();
  refreshView(dc, state_);
}

// Does nothing by default, so refreshNow leaves the picture alone on a window that does not
// override it.
void ProgramWindow::refreshView(gfx::DrawContext&, const AppState&) const {}

void ProgramWindow::paint(gfx::DrawContext& dc) {
  paintView(dc, state_);
}

bool ProgramWindow::onCommand(int command, const ui::Button*) {
  // With no command function set, the test stops before the call and the command is reported as
  // not handled.
  return state_.dispatchCommand != nullptr && state_.dispatchCommand(command, *this);
}

}  // namespace mirrabel
