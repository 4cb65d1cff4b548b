#include "screens/ChartRepaint.h"

#include "screens/ScreenBorder.h"

namespace mirrabel {

void chartRepaint(ui::Window& window) {
  window.invalidate(
      gfx::Rect{kChartArea.left, kChartArea.top, kChartArea.right, kChartArea.bottom});
}

}  // namespace mirrabel
