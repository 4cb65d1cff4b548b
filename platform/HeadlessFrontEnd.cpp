/*
 * Feeds a prepared list of input events to the window system and keeps a copy of the latest frame
 * and title.
 */
#include "platform/HeadlessFrontEnd.h"

#include "platform/WindowSystem.h"

namespace mirrabel::ui {

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<InputEvent> input)
    : input_(input.begin(), input.end()) {}

void HeadlessFrontEnd::present(const gfx::Surface& screen, std::string_view title) {
  lastFrame_ = screen;
  lastTitle_ = std::string(title);
  ++presentCount_;
}

// Returns false once the list is used up, delivering nothing.
bool HeadlessFrontEnd::waitForInput(WindowSystem& system) {
  if (input_.empty()) return false;
  system.deliver(input_.front());
  input_.pop_front();
  return true;
}

}  // namespace mirrabel::ui
