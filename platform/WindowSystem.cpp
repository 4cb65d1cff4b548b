// The window system, part 1 of 3: the stack and the message queue.
//
//   construction       the menu tracker; windows go top first on destruction
//   show, openDialog   a window or a dialog on top of the stack
//   post/sendCommand   commands queued for a window, or sent up from one
//   processPending     messages in order, then paints (WindowSystemComposition.cpp)
//   deliver, dispatch  input queued, then routed (WindowSystemInput.cpp)
//   windows() ...      the stack read: main window, active screen, dialog, focus
//   quit, closeWindow  closing windows, their children first, and freeing them

#include "platform/WindowSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/Dialog.h"
#include "platform/MenuTracker.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"

namespace mirrabel::ui {

WindowSystem::WindowSystem() : menu_(std::make_unique<MenuTracker>()) {}

// Windows still shown are destroyed directly, not through closeWindow, so this loop makes no
// onDestroy calls.
WindowSystem::~WindowSystem() {
  // Windows lying over others go first, as closing them one by one would.
  while (!stack_.empty()) stack_.pop_back();
}

Window& WindowSystem::show(std::unique_ptr<Window> window) {
  assert(window != nullptr && "show: no window given");
  assert(&window->system() == this && "show: the window was made for another window system");
  assert(!window->open_ && "show: the window is already shown");
  assert((window->parent() == nullptr) == stack_.empty() &&
         "show: the first window has no parent and every later one has one");
  assert((window->parent() == nullptr || window->parent()->isOpen()) &&
         "show: the parent window is not open");
  menu_->close();
  releaseCapture();
  Window& shown = *window;
  shown.open_ = true;
  shown.invalidate();
  // Every window opens with a focused button, so that Enter and Space act at
  // once.
  if (shown.focusedButton_ == nullptr && !shown.buttons_.empty()) {
    shown.focusedButton_ = shown.buttons_.front().get();
  }
  stack_.push_back(std::move(window));
  return shown;
}

Dialog& WindowSystem::openDialog(Window& owner, const DialogTemplate& dialog,
                                 const gfx::Bitmap* icon) {
  assert(owner.isOpen() && "openDialog: the owner window is not open");
  return static_cast<Dialog&>(show(std::make_unique<Dialog>(*this, owner, dialog, icon)));
}

void WindowSystem::postCommand(Window& target, int command) {
  // The serial number is queued instead of the pointer: if the window has left the stack by the
  // time the message comes up, findWindow returns null and the command is dropped.
  queue_.push_back(CommandMessage{target.serial_, command});
}

bool WindowSystem::sendCommand(int command) {
  Window* focus = focusWindow();
  return focus != nullptr && sendCommandTo(*focus, command);
}

bool WindowSystem::sendCommandTo(Window& target, int command) {
  // A window that is no longer open is passed over, but its parents are still asked.
  for (Window* window = &target; window != nullptr; window = window->parent()) {
    if (window->isOpen() && window->onCommand(command, nullptr)) return true;
  }
  return false;
}

void WindowSystem::processPending() {
  assert(!processing_ &&
         "processPending: called from inside a handler; messages are handled one after another");
  processing_ = true;
  for (;;) {
    reapClosed();
    if (!queue_.empty()) {
      const Message message = queue_.front();
      queue_.pop_front();
      dispatch(message);
      continue;
    }
    // One window is painted per turn, so whatever a paint posts is handled before the next one.
    // The loop ends only when no visible window is invalid, which relies on runPaint emptying
    // invalid_.
    if (!paintOneWindow()) break;
  }
  processing_ = false;
  reapClosed();
}

void WindowSystem::deliver(const InputEvent& event) {
  queue_.push_back(event);
}

void WindowSystem::dispatch(const Message& message) {
  if (const auto* input = std::get_if<InputEvent>(&message)) {
    handleInput(*input);
    return;
  }
  const auto& command = std::get<CommandMessage>(message);
  // Unlike input, a posted command reaches its target even while another window lies over it. The
  // result is ignored, so an unhandled command does not climb to the parent as in sendCommandTo.
  if (Window* target = findWindow(command.target)) target->onCommand(command.command, nullptr);
}

Window* WindowSystem::findWindow(std::uint64_t serial) const {
  for (const auto& window : stack_) {
    if (window->serial_ == serial) return window.get();
  }
  return nullptr;
}

std::vector<Window*> WindowSystem::windows() const {
  std::vector<Window*> all;
  for (const auto& window : stack_) {
    if (!window->isDialog()) all.push_back(window.get());
  }
  return all;
}

Window* WindowSystem::mainWindow() const {
  return stack_.empty() ? nullptr : stack_.front().get();
}

Window* WindowSystem::activeScreen() const {
  for (std::size_t i = stack_.size(); i-- > 0;) {
    if (!stack_[i]->isDialog()) return stack_[i].get();
  }
  return nullptr;
}

Dialog* WindowSystem::activeDialog() const {
  if (stack_.empty() || !stack_.back()->isDialog()) return nullptr;
  // The cast relies on isDialog being true for Dialog objects only.
  return static_cast<Dialog*>(stack_.back().get());
}

Window* WindowSystem::focusWindow() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

Button* WindowSystem::focusedButton() const {
  const Window* top = focusWindow();
  return top != nullptr ? top->focusedButton_ : nullptr;
}

bool WindowSystem::isMenuOpen() const {
  return menu_->isOpen();
}

void WindowSystem::quit() {
  // Once quit_ is set the handler is not asked again. The main window is looked up after the
  // handler has run, since the handler may have closed it.
  if (quitHandler_ && !quit_ && !quitHandler_()) return;
  if (Window* main = mainWindow()) closeWindow(*main);
}

void WindowSystem::closeWindow(Window& window) {
  if (!window.isOpen()) return;
  for (std::size_t i = stack_.size(); i-- > 0;) {
    if (i < stack_.size() && stack_[i]->parent() == &window) closeWindow(*stack_[i]);
  }
  const bool wasMain = &window == mainWindow();
  if (menu_->window() == &window) menu_->close();
  if (capturedButton_ != nullptr && &capturedButton_->window() == &window) releaseCapture();
  window.open_ = false;
  window.onDestroy();

  const auto it =
      std::find_if(stack_.begin(), stack_.end(), [&](const auto& w) { return w.get() == &window; });
  const std::size_t index = static_cast<std::size_t>(it - stack_.begin());
  closed_.push_back(std::move(*it));
  stack_.erase(it);

  // What the window covered must be drawn again on the windows now showing there.
  const Rect covered = window.frameOnScreen();
  for (std::size_t i = firstVisibleIndex(); i < std::min(index, stack_.size()); ++i) {
    Window& beneath = *stack_[i];
    const Rect client = beneath.clientOnScreen();
    beneath.invalidate(covered.intersected(client).translated(-client.left, -client.top));
    beneath.frameDirty_ = true;
  }
  if (wasMain) {
    quit_ = true;
    while (!stack_.empty()) closeWindow(*stack_.back());
  }
}

void WindowSystem::reapClosed() {
  // While chooseMenuCommand runs, the count is above zero and closed windows gather; the first
  // reap after it frees them.
  if (keepClosed_ == 0) closed_.clear();
}

}  // namespace mirrabel::ui
