#include "app/MainWindow.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AsOfSteps.h"
#include "app/Pictures.h"
#include "core/CommandIds.h"
#include "core/ScreenModes.h"
#include "screens/ScreenTable.h"

namespace mirrabel {

namespace {

constexpr gfx::Rect kExitButton{259, 260, 379, 330};
constexpr int kScreenMiddle = 320;

constexpr int kPictureX = 164;
constexpr int kPictureY = 60;

// The rows with a button here, in the Tab order: down the left half, then
// down the right half, so that the left column steps right and the right
// column steps left, both towards the centre.
std::vector<const ScreenRow*> rowsWithButtons() {
  std::vector<const ScreenRow*> rows;
  for (const ScreenRow& row : screenRows()) {
    if (row.liesOver == ScreenMode::Main && !row.button.text.empty()) rows.push_back(&row);
  }
  auto tabPlace = [](const ScreenRow* row) {
    const gfx::Rect& place = row->button.place;
    return std::pair{(place.left + place.right) / 2 >= kScreenMiddle, place.top};
  };
  std::stable_sort(rows.begin(), rows.end(), [&tabPlace](const ScreenRow* a, const ScreenRow* b) {
    return tabPlace(a) < tabPlace(b);
  });
  return rows;
}

}  // namespace

MainWindow::MainWindow(ui::WindowSystem& system, AppState& state)
    : ProgramWindow(system, state, ScreenMode::Main, nullptr, ui::CloseBox::Yes) {
  for (const ScreenRow* row : rowsWithButtons()) {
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
  if (asOf) (void)showAsOf(state(), system(), *asOf);
  return asOf.has_value();
}

// The picture is decoded by the first paint that draws it, not at start-up.
void MainWindow::paintView(gfx::DrawContext& dc, const AppState&) const {
  dc.drawBitmap(mainPicture(), kPictureX, kPictureY);
}

}  // namespace mirrabel
