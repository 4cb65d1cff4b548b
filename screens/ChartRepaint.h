#pragma once

#include "platform/Window.h"

namespace mirrabel {

// Marks the chart area (3, 3)-(637, 394) of the window for repainting without
// erasing it; the button row below stays as it is.
void chartRepaint(ui::Window& window);

}  // namespace mirrabel
