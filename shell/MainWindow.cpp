#include "shell/MainWindow.h"

#include <string>

#include "resources/Menus.h"
#include "shell/Pictures.h"
#include "shell/ScreenModes.h"

namespace mirrabel {

namespace {

struct MainButton {
  int id;
  const char* text;
  int x, y;
  int width, height;
};

// In creation order, which is also the Tab order: the left column steps right
// and the right column steps left, so the two slant towards the centre.
constexpr MainButton kMainButtons[] = {
    {1000, "Frequency Analyses", 10, 260, 229, 35},
    {1001, "Regression Analyses", 30, 295, 229, 35},
    {1002, "Conjunction Analyses", 50, 330, 229, 35},
    {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
    {1004, "Frequency Chart", 90, 400, 229, 35},
    {1005, "Patterns", 399, 260, 229, 35},
    {1008, "Skipping Habit Table", 379, 295, 229, 35},
    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
    {1009, "Random Generator", 319, 400, 229, 35},
    {1010, "Exit Program", 259, 260, 120, 70},
};

constexpr int kPictureX = 164;
constexpr int kPictureY = 60;

}  // namespace

MainWindow::MainWindow(ui::WindowSystem& system, AppState& state)
    : ShellWindow(system, state, std::string(screenModeEntry(kMainMode).caption), nullptr,
                  menuResource(screenModeEntry(kMainMode).menu), ui::CloseBox::Yes),
      picture_(mainPicture()) {
  for (const MainButton& button : kMainButtons) {
    addButton(button.id, button.text,
              gfx::Rect{button.x, button.y, button.x + button.width, button.y + button.height});
  }
}

void MainWindow::paint(gfx::DrawContext& dc) {
  dc.drawBitmap(picture_, kPictureX, kPictureY);
}

}  // namespace mirrabel
