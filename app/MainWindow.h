#pragma once

#include "app/Handlers.h"
#include "core/AppState.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

// The main screen: the picture, the buttons of the screens whose rows give
// them one, the Exit Program button and the About and Help menus; a letter or
// digit key opens the screen whose row names it, Ctrl with the arrows, Home
// and End step the as-of draw. It has the close box; closing it ends the
// program.
class MainWindow final : public ProgramWindow {
 public:
  MainWindow(ui::WindowSystem& system, Handlers& handlers);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  bool onKeyDown(ui::Key key) override;

 private:
  // Its keys' as-of steps go to the handlers as the screens' commands do.
  Handlers& handlers_;
};

}  // namespace mirrabel
