#include "screens/ProgramWindow.h"

#include <algorithm>

namespace mirrabel {

ProgramWindow::ProgramWindow(ui::WindowSystem& system, AppState& state, std::string caption,
                             ui::Window* parent, const ui::MenuResource& menu,
                             ui::CloseBox closeBox)
    : ui::Window(system, std::move(caption), parent, &menu, closeBox), state_(state) {
  state_.windows.push_back(this);
}

ProgramWindow::~ProgramWindow() {
  std::erase(state_.windows, this);
}

bool ProgramWindow::onCommand(int command, const ui::Button*) {
  return state_.dispatchCommand != nullptr && state_.dispatchCommand(command, *this);
}

}  // namespace mirrabel
