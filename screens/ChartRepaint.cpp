/*
 * Hands the shared chart rectangle to the window's invalidate and draws nothing itself.
 */
#include "screens/ChartRepaint.h"

#include "screens/ScreenBorder.h"

namespace mirrabel {

void chartRepaint(ui::Window& window) {
  window.invalidate(kChartArea);
}

}  // namespace mirrabel
