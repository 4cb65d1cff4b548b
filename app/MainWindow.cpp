#include "app/MainWindow.h"

#include "app/AsOfSteps.h"
#include "app/Pictures.h"
#include "core/CommandIds.h"
#include "core/ScreenModes.h"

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
    {cmd::kOpenFrequencyAnalyzer, "Frequency Analyses", 10, 260, 229, 35},
    {cmd::kOpenRegressionAnalyzer, "Regression Analyses", 30, 295, 229, 35},
    {cmd::kOpenConjunctionAnalyzer, "Conjunction Analyses", 50, 330, 229, 35},
    {cmd::kOpenOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35},
    {cmd::kOpenFrequencyChartDates, "Frequency Chart", 90, 400, 229, 35},
    {cmd::kOpenPatterns, "Patterns", 399, 260, 229, 35},
    {cmd::kOpenSkippingHabit, "Skipping Habit Table", 379, 295, 229, 35},
    {cmd::kOpenTrendGraphDates, "Archives and Trend Analyses", 359, 330, 229, 35},
    {cmd::kOpenEntryDates, "Enter New or Change Old Data", 339, 365, 229, 35},
    {cmd::kOpenRandomNumbers, "Random Generator", 319, 400, 229, 35},
    {cmd::kExitProgram, "Exit Program", 259, 260, 120, 70},
};

constexpr int kPictureX = 164;
constexpr int kPictureY = 60;

}  // namespace

MainWindow::MainWindow(ui::WindowSystem& system, AppState& state)
    : ProgramWindow(system, state, ScreenMode::Main, nullptr, ui::CloseBox::Yes) {
  for (const MainButton& button : kMainButtons) {
    addButton(button.id, button.text,
              gfx::Rect{button.x, button.y, button.x + button.width, button.y + button.height});
  }
  letArrowsMoveTheFocus();
}

bool MainWindow::onKeyDown(ui::Key key) {
  if (key == ui::Key::T) {
    system().postCommand(*this, cmd::kOpenBacktest);
    return true;
  }
  const std::optional<DrawIndex> asOf = asOfStepOfKey(state(), key);
  // A step at either end stays there: nothing to do, but the key was ours.
  if (asOf) (void)showAsOf(state(), system(), *asOf);
  return asOf.has_value();
}

// The picture is decoded by the first paint that draws it, not at start-up.
void MainWindow::paintView(gfx::DrawContext& dc, const AppState&) const {
  dc.drawBitmap(mainPicture(), kPictureX, kPictureY);
}

}  // namespace mirrabel
