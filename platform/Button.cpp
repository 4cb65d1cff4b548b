/*
 * Computes where a button lies on the screen, asking its window for the client origin at each
 * call, so no screen position is stored here.
 */
#include "platform/Button.h"

#include "platform/Window.h"

namespace mirrabel::ui {

Button::Button(Window& window, int id, std::string text, Rect client)
    : window_(window), id_(id), text_(std::move(text)), rect_(client) {}

Rect Button::rectOnScreen() const {
  const Point origin = window_.clientToScreen({0, 0});
  return rect_.translated(origin.x, origin.y);
}

Point Button::centreOnScreen() const {
  const Rect r = rectOnScreen();
  return {r.left + r.width() / 2, r.top + r.height() / 2};
}

}  // namespace mirrabel::ui
