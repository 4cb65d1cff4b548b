/*
 * Turns a usable display area into a whole-number scale: 1366 x 768 gives 1.
 */
#include "platform/WindowScale.h"

#include <algorithm>

#include "platform/Window.h"

namespace mirrabel::ui {

int largestScaleThatFits(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / kScreenWidth, usableHeight / kScreenHeight));
}

}  // namespace mirrabel::ui
