// The window system, part 2 of 3: input, which only the top of the stack
// takes.
//
//   handleInput        a queued event to the mouse or the keyboard
//   handleMouse*       a press, move or release: the menu, a close box, a
//                      button (captured until the release), or the window
//   handleKey          the shortcut handler first, then an open menu, a
//                      dialog, the focus keys, the buttons, and the window;
//                      then the focus listener, when the key moved the focus
//   moveFocus ...      the focus among a window's buttons, a click on one
//   chooseMenuCommand  a menu item chosen with the mouse, step by step

#include <algorithm>
#include <cassert>

#include "platform/Dialog.h"
#include "platform/MenuTracker.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui {

namespace {

Point centreOf(const Rect& r) {
  return {r.left + r.width() / 2, r.top + r.height() / 2};
}

}  // namespace

void WindowSystem::handleInput(const InputEvent& event) {
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MouseDown>) {
          handleMouseDown(e.at);
        } else if constexpr (std::is_same_v<E, MouseUp>) {
          handleMouseUp(e.at);
        } else if constexpr (std::is_same_v<E, MouseMove>) {
          handleMouseMove(e.at);
        } else {
          handleKey(e.key);
        }
      },
      event);
}

void WindowSystem::postChosen(std::optional<int> command, Window* window) {
  if (command && window != nullptr) postCommand(*window, *command);
}

void WindowSystem::handleMouseDown(Point at) {
  if (menu_->isOpen()) {
    Window& menuWindow = *menu_->window();
    // With only a bar title selected (after F10, or Escape out of the last
    // pop-up) nothing covers the window: a press beside the bar closes the
    // menu and still reaches what lies under it.
    if (menu_->hasOpenPopup() || MenuTracker::isOnBarItem(menuWindow, at)) {
      menu_->mouseDown(menuWindow, at);
      return;
    }
    menu_->close();
  }
  Window* top = focusWindow();
  if (top == nullptr || !top->frameOnScreen().contains(at)) return;
  if (top->chromeCloseBox().contains(at)) {
    closeBoxWindow_ = top->serial_;
    return;
  }
  if (!top->isDialog() && MenuTracker::isOnBarItem(*top, at)) {
    menu_->mouseDown(*top, at);
    return;
  }
  if (!top->clientOnScreen().contains(at)) return;
  for (const auto& button : top->buttons_) {
    if (button->rectOnScreen().contains(at)) {
      capturedButton_ = button.get();
      button->pressed_ = true;
      focusButton(*top, button.get());
      return;
    }
  }
  top->onLeftButtonDown({at.x - top->clientOnScreen().left, at.y - top->clientOnScreen().top});
}

void WindowSystem::handleMouseMove(Point at) {
  if (menu_->isOpen()) {
    menu_->mouseMove(at);
    return;
  }
  if (capturedButton_ != nullptr)
    capturedButton_->pressed_ = capturedButton_->rectOnScreen().contains(at);
}

void WindowSystem::handleMouseUp(Point at) {
  if (menu_->isOpen()) {
    Window* window = menu_->window();
    postChosen(menu_->mouseUp(at), window);
    return;
  }
  if (capturedButton_ != nullptr) {
    Button& button = *capturedButton_;
    releaseCapture();
    if (button.rectOnScreen().contains(at)) click(button);
    return;
  }
  if (closeBoxWindow_ != 0) {
    Window* window = findWindow(closeBoxWindow_);
    closeBoxWindow_ = 0;
    if (window != nullptr && window == focusWindow() && window->chromeCloseBox().contains(at)) {
      if (window->isDialog()) {
        window->onCommand(Dialog::kCancel, nullptr);
      } else {
        window->close();
      }
    }
  }
}

void WindowSystem::handleKey(Key key) {
  if (!focusListener_) {
    dispatchKey(key);
    return;
  }
  const FocusSpot before = focusSpot();
  dispatchKey(key);
  const FocusSpot after = focusSpot();
  if (after.window == before.window && after.text != before.text && !after.text.empty()) {
    focusListener_(after.text);
  }
}

WindowSystem::FocusSpot WindowSystem::focusSpot() const {
  if (menu_->isOpen()) return {menu_->window()->serial_, menu_->selectedItemText()};
  const Window* top = focusWindow();
  if (top == nullptr) return {};
  return {top->serial_, top->focusText()};
}

void WindowSystem::dispatchKey(Key key) {
  if (shortcuts_ && shortcuts_(key)) return;
  if (menu_->isOpen()) {
    Window* window = menu_->window();
    postChosen(menu_->key(key), window);
    return;
  }
  Window* top = focusWindow();
  if (top == nullptr) return;
  // A letter or digit means what the window makes of it.
  if (keyCharacter(key)) {
    top->onKeyDown(key);
    return;
  }
  switch (key) {
    case Key::F10:
      if (!top->isDialog()) menu_->selectBar(*top);
      break;
    case Key::Tab:
    case Key::BackTab:
      moveFocus(*top, key == Key::Tab);
      break;
    case Key::Space:
      if (top->focusedButton_ != nullptr) {
        click(*top->focusedButton_);
      } else {
        top->onKeyDown(key);
      }
      break;
    case Key::Enter:
      if (top->focusedButton_ != nullptr) {
        click(*top->focusedButton_);
      } else if (top->isDialog()) {
        top->onCommand(Dialog::kOk, nullptr);
      } else {
        top->onKeyDown(key);
      }
      break;
    case Key::Escape:
      if (top->isDialog()) {
        top->onCommand(Dialog::kCancel, nullptr);
      } else if (top->escapeCommand_ != 0) {
        top->onCommand(top->escapeCommand_, nullptr);
      }
      break;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      if (top->arrowsMoveFocus_) {
        moveFocus(*top, key == Key::Right || key == Key::Down);
      } else if (top->onKeyDown(key)) {
        focusButton(*top, nullptr);
      }
      break;
    case Key::CtrlLeft:
    case Key::CtrlRight:
    case Key::CtrlUp:
    case Key::CtrlDown:
    case Key::Home:
    case Key::End:
      top->onKeyDown(key);
      break;
    case Key::F12:
    case Key::CtrlQ:
      // The program's own shortcuts: they reach a window only when no
      // shortcut handler took them, and a window has no use for them.
      break;
  }
}

void WindowSystem::moveFocus(Window& window, bool forward) {
  const auto& buttons = window.buttons_;
  if (buttons.empty()) return;
  const std::size_t count = buttons.size();
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < count; ++i) {
    if (buttons[i].get() == window.focusedButton_) current = i;
  }
  // From no focused button, forward goes to the first and back to the last.
  std::size_t next = 0;
  if (forward) {
    next = current ? (*current + 1) % count : 0;
  } else {
    next = current ? (*current + count - 1) % count : count - 1;
  }
  focusButton(window, buttons[next].get());
}

void WindowSystem::focusButton(Window& window, Button* button) {
  if (window.focusedButton_ == button) return;
  window.focusedButton_ = button;
  window.onButtonFocusChanged();
}

void WindowSystem::click(Button& button) {
  button.window().onCommand(button.id(), &button);
}

void WindowSystem::releaseCapture() {
  if (capturedButton_ != nullptr) capturedButton_->pressed_ = false;
  capturedButton_ = nullptr;
  closeBoxWindow_ = 0;
}

MenuChoice WindowSystem::chooseMenuCommand(Window& window, int command) {
  // Closed windows stay allocated until the gesture is over, so that `window`
  // can still be asked whether it is open.
  ++keepClosed_;
  const MenuChoice choice = chooseStepByStep(window, command);
  --keepClosed_;
  return choice;
}

MenuChoice WindowSystem::chooseStepByStep(Window& window, int command) {
  processPending();
  if (!window.isOpen()) return MenuChoice::Blocked;
  const auto path = window.menu().find(command);
  if (!path) return MenuChoice::NotFound;
  if (&window != focusWindow()) return MenuChoice::Blocked;
  const bool enabled = window.menu().item(*path)->enabled;
  menu_->close();
  const auto barItem = MenuTracker::barItemRect(window, path->front());
  handleInput(MouseDown{centreOf(*barItem)});
  processPending();
  Point release = centreOf(*barItem);
  for (std::size_t level = 1; level < path->size(); ++level) {
    const auto line = menu_->lineRect(level - 1, (*path)[level]);
    if (!line || menu_->window() != &window) {
      menu_->close();
      return MenuChoice::Blocked;
    }
    release = centreOf(*line);
    handleInput(MouseMove{release});
    processPending();
  }
  if (menu_->window() != &window) return MenuChoice::Blocked;
  handleInput(MouseUp{release});
  return enabled ? MenuChoice::Chosen : MenuChoice::Greyed;
}

}  // namespace mirrabel::ui
