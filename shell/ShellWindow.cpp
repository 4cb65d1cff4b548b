/*
 * Connects a window to the shared command table: onCommand bundles the application state, the
 * window system and the window itself into a context and returns what dispatchCommand reports.
 */
#include "shell/ShellWindow.h"

#include "shell/CommandTable.h"

namespace mirrabel {

ShellWindow::ShellWindow(ui::WindowSystem& system, AppState& state, std::string caption,
                         ui::Window* parent, const ui::MenuResource& menu, ui::CloseBox closeBox)
    : ui::Window(system, std::move(caption), parent, &menu, closeBox), state_(state) {}

bool ShellWindow::onCommand(int command, const ui::Button*) {
  CommandContext context{state_, system(), *this};
  return dispatchCommand(command, context);
}

}  // namespace mirrabel
