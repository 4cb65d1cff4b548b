#include "platform/WindowSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/Dialog.h"
#include "platform/MenuTracker.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"

namespace mirrabel::ui {

namespace {

Point centreOf(const Rect& r) {
  return {r.left + r.width() / 2, r.top + r.height() / 2};
}

// Enough for the windows that lie over one another: the main window, a
// screen, the screen it opened and a dialog. As many logs are kept.
constexpr std::size_t kMostSpareSurfaces = 4;

}  // namespace

WindowSystem::WindowSystem() : menu_(std::make_unique<MenuTracker>()) {}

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
  queue_.push_back(CommandMessage{target.serial_, command});
}

bool WindowSystem::sendCommand(int command) {
  Window* focus = focusWindow();
  return focus != nullptr && sendCommandTo(*focus, command);
}

bool WindowSystem::sendCommandTo(Window& target, int command) {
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
    if (!paintOneWindow()) break;
  }
  processing_ = false;
  reapClosed();
}

void WindowSystem::deliver(const InputEvent& event) {
  queue_.push_back(event);
}

std::size_t WindowSystem::firstVisibleIndex() const {
  for (std::size_t i = stack_.size(); i-- > 0;) {
    if (!stack_[i]->isDialog()) return i;
  }
  return 0;
}

bool WindowSystem::paintOneWindow() {
  for (std::size_t i = firstVisibleIndex(); i < stack_.size(); ++i) {
    Window& window = *stack_[i];
    if (!window.invalid_.isEmpty()) {
      window.runPaint();
      return true;
    }
  }
  return false;
}

void WindowSystem::dispatch(const Message& message) {
  if (const auto* input = std::get_if<InputEvent>(&message)) {
    handleInput(*input);
    return;
  }
  const auto& command = std::get<CommandMessage>(message);
  if (Window* target = findWindow(command.target)) target->onCommand(command.command, nullptr);
}

Window* WindowSystem::findWindow(std::uint64_t serial) const {
  for (const auto& window : stack_) {
    if (window->serial_ == serial) return window.get();
  }
  return nullptr;
}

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
  const int count = static_cast<int>(buttons.size());
  int current = -1;
  for (int i = 0; i < count; ++i) {
    if (buttons[i].get() == window.focusedButton_) current = i;
  }
  const int next =
      forward ? (current + 1) % count : (current < 0 ? count - 1 : (current + count - 1) % count);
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
    const auto line = menu_->lineRect(static_cast<int>(level) - 1, (*path)[level]);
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

gfx::Surface WindowSystem::surfaceFor(int width, int height, gfx::Color fill) {
  for (auto spare = spareSurfaces_.begin(); spare != spareSurfaces_.end(); ++spare) {
    if (spare->width() == width && spare->height() == height) {
      gfx::Surface surface = std::move(*spare);
      spareSurfaces_.erase(spare);
      surface.fill(surface.bounds(), fill);
      return surface;
    }
  }
  return gfx::Surface(width, height, fill);
}

gfx::DrawingLog WindowSystem::drawingLog() {
  if (spareLogs_.empty()) return {};
  gfx::DrawingLog log = std::move(spareLogs_.back());
  spareLogs_.pop_back();
  return log;
}

void WindowSystem::giveBack(gfx::Surface surface) {
  if (spareSurfaces_.size() < kMostSpareSurfaces) spareSurfaces_.push_back(std::move(surface));
}

void WindowSystem::giveBack(gfx::DrawingLog log) {
  if (spareLogs_.size() < kMostSpareSurfaces) {
    log.clear();
    spareLogs_.push_back(std::move(log));
  }
}

// A window's buttons drawn onto `target`, a picture of the whole screen;
// the focus shows on the top window's focused one.
void WindowSystem::drawButtons(const Window& window, gfx::Surface& target) const {
  const bool hasFocus = &window == focusWindow();
  const Rect client = window.clientOnScreen();
  for (const auto& button : window.buttons_) {
    const bool focused = hasFocus && button.get() == window.focusedButton_;
    look::drawPushButton(target, button->rectOnScreen(), button->text(), button->isPressed(),
                         focused, client);
  }
}

const gfx::Surface& WindowSystem::compose() {
  if (stack_.empty()) {
    if (screen_.width() == 0) screen_ = gfx::Surface(kScreenWidth, kScreenHeight, look::kBlack);
    screen_.fill(screen_.bounds(), look::kBlack);
    return screen_;
  }
  const Window* focus = focusWindow();
  const std::size_t first = firstVisibleIndex();
  Window& bottom = *stack_[first];
  // A screen with no dialog and no menu over it is the whole picture: its
  // buttons go into its own pixels, which are then shown as they are, with
  // no screen-sized copy. Buttons cover every pixel of their places each
  // time, so what they leave there is the same as on a composed screen.
  if (first + 1 == stack_.size() && !menu_->isOpen() &&
      bottom.frameOnScreen() == Rect{0, 0, kScreenWidth, kScreenHeight}) {
    bottom.renderChrome(&bottom == focus);
    drawButtons(bottom, bottom.pixels());
    return bottom.surface();
  }
  if (screen_.width() == 0) screen_ = gfx::Surface(kScreenWidth, kScreenHeight, look::kBlack);
  for (std::size_t i = first; i < stack_.size(); ++i) {
    Window& window = *stack_[i];
    window.renderChrome(&window == focus);
    const Rect frame = window.frameOnScreen();
    screen_.blit(window.surface(), frame.left, frame.top, screen_.bounds());
    drawButtons(window, screen_);
  }
  menu_->draw(screen_);
  return screen_;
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
  if (keepClosed_ == 0) closed_.clear();
}

}  // namespace mirrabel::ui
