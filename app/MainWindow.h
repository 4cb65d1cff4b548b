#pragma once

#include "core/AppState.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

// The main screen: the picture, ten buttons that open the analysis screens,
// the Exit Program button and the About and Help menus; the T key opens the
// backtest, Ctrl with the arrows, Home and End step the as-of draw. It has the close box; closing
// it ends the program.
class MainWindow final : public ProgramWindow {
 public:
  MainWindow(ui::WindowSystem& system, AppState& state);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  bool onKeyDown(ui::Key key) override;
};

}  // namespace mirrabel
