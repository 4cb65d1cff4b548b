#include "app/MainWindow.h"

#include <string>

#include "app/AsOfSteps.h"
#include "app/Pictures.h"
#include "app/ScreenTable.h"
#include "core/CommandIds.h"
#include "core/ScreenModes.h"

namespace mirrabel {

namespace {

constexpr Rect kExitButton = Rect::ofSize(259, 260, 120, 70);

constexpr int kPictureX = 164;
constexpr int kPictureY = 60;

}  // namespace

MainWindow::MainWindow(ui::WindowSystem& system, Handlers& handlers)
    : ProgramWindow(system, handlers, ScreenMode::Main, nullptr, ui::CloseBox::Yes),
      handlers_(handlers) {
  for (const ScreenRow* row : rowsInMainOrder()) {
    if (row->button.text.empty()) continue;
    addButton(row->openedBy, std::string(row->button.text), row->button.place);
  }
  addButton(cmd::kExitProgram, "Exit Program", kExitButton);
  letArrowsMoveTheFocus();
}

bool MainWindow::onKeyDown(ui::Key key) {
  if (const std::optional<char> character = ui::keyCharacter(key)) {
    const ScreenRow* opened = rowOpenedByKey(ScreenMode::Main, *character);
    if (opened == nullptr) return false;
    system().postCommand(*this, opened->openedBy);
    return true;
  }
  const std::optional<DrawIndex> asOf = asOfStepOfKey(state(), key);
  // A step at either end stays there: nothing to do, but the key was ours.
  if (asOf) (void)handlers_.showAsOf(*asOf);
  return asOf.has_value();
}

// The picture is made by the first paint that draws it, not at start-up.
void MainWindow::paintView(gfx::DrawContext& dc, const AppState&) const {
  dc.drawBitmap(mainPicture(), {kPictureX, kPictureY});
}

}  // namespace mirrabel
