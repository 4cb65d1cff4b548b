// The window system, part 3 of 3: composition, the paints and the composed screen.
//
//   firstVisibleIndex  the top-most full window: it and what lies over it show
//   paintOneWindow     the paint of one visible window with an invalid area
//   surfaceFor ...     surfaces and drawing logs handed back by closed windows,
//                      kept for the next window
//   drawButtons        a window's buttons onto a picture of the screen
//   compose            the whole 640 x 480 screen

#include <algorithm>
#include <cassert>

#include "platform/Dialog.h"
#include "platform/MenuTracker.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui {

namespace {

// Enough for the windows that lie over one another: the main window, a
// screen, the screen it opened and a dialog. As many logs are kept.
constexpr std::size_t kMostSpareSurfaces = 4;

}  // namespace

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

}  // namespace mirrabel::ui
