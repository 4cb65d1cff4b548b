#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "driven_program.h"
#include "platform/Dialog.h"
#include "platform/Key.h"

// Each row of the screen table, driven as a user drives the program: what
// the row says opens its screen does, its help item opens its dialog, its
// exit goes back to the screen it lies over.
namespace mirrabel::testing {
namespace {

constexpr Rect kScreen{0, 0, 640, 480};

bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

class ScreenRows : public DrivenProgramTest {
 protected:
  // Opens the screens beneath the row's one, the main window's first.
  void openBeneath(const ScreenRow& row) {
    const ScreenRow& beneath = screenRow(*row.liesOver);
    if (!beneath.liesOver) return;
    openBeneath(beneath);
    openByKeyOrButton(beneath);
    ASSERT_EQ(state().screenMode, beneath.mode);
  }

  // Opens the row's screen over those beneath it by its key, or else by its button.
  void openByKeyOrButton(const ScreenRow& row) {
    if (row.key != 0) {
      system().keyDown(*ui::characterKey(row.key));
      system().processPending();
    } else {
      run("button " + std::to_string(row.openedBy));
    }
  }

  // Expects the row's screen on top of the screens beneath, then closes it
  // with its exit and expects the one beneath on top again, its items back.
  void expectOpenThenExit(const ScreenRow& row, std::size_t windowsBeneath) {
    EXPECT_EQ(state().screenMode, row.mode);
    ASSERT_EQ(captions().size(), windowsBeneath + 1);
    EXPECT_EQ(caption(), row.caption);
    EXPECT_TRUE(activeScreen().menu().find(row.helpItem)) << "its menu is the row's";
    run("button " + std::to_string(row.closedBy));
    EXPECT_EQ(state().screenMode, *row.liesOver);
    EXPECT_EQ(captions().size(), windowsBeneath);
    EXPECT_TRUE(greyedIn(windowsBeneath - 1).empty());
  }

  // Chooses the help item on the active screen's menu and expects the
  // dialog the row names, whole on the screen, then closes it with OK.
  void expectHelp(int item, const DialogRef& dialog) {
    const std::string name = dialog.own != nullptr ? dialog.own().name : std::string(dialog.name);
    run("menu " + std::to_string(item));
    const ui::Dialog* shown = system().activeDialog();
    ASSERT_NE(shown, nullptr) << item;
    EXPECT_EQ(shown->templateName(), name) << item;
    EXPECT_TRUE(inside(shown->frameOnScreen(), kScreen)) << name;
    run("button " + std::to_string(ui::Dialog::kOk));
    EXPECT_EQ(system().activeDialog(), nullptr);
  }
};

TEST_F(ScreenRows, EachRowsButtonAndKeyOpenItsScreenAndItsExitReturnsBeneath) {
  for (const ScreenRow& row : screenRows()) {
    if (!row.liesOver) continue;
    SCOPED_TRACE(std::string(row.caption));
    openBeneath(row);
    const std::size_t beneath = captions().size();
    if (!row.button.text.empty()) {
      // Where the row places the button on the main window.
      const Rect& place = row.button.place;
      run("click " + std::to_string((place.left + place.right) / 2) + " " +
          std::to_string((place.top + place.bottom) / 2));
      expectOpenThenExit(row, beneath);
    }
    if (row.key != 0 || row.button.text.empty()) {
      openByKeyOrButton(row);
      expectOpenThenExit(row, beneath);
    }
    // Back to the main window for the next row.
    while (state().screenMode != ScreenMode::Main) {
      run("button " + std::to_string(screenRow(state().screenMode).closedBy));
    }
  }
}

TEST_F(ScreenRows, TheMainWindowHasTheButtonsOfTheRowsInTheirTabOrderThenExitProgram) {
  std::vector<int> ids;
  for (const ui::Button* button : system().mainWindow()->buttons()) ids.push_back(button->id());
  EXPECT_EQ(ids,
            (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1008, 1007, 1006, 1009, 1010}));
}

TEST_F(ScreenRows, ALetterOrDigitKeyNoRowNamesOpensNothing) {
  for (char key : {'A', 'Z', 'Q', '0', '9'}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(rowOpenedByKey(ScreenMode::Main, key), nullptr);
    system().keyDown(*ui::characterKey(key));
    system().processPending();
    EXPECT_EQ(state().screenMode, ScreenMode::Main);
    EXPECT_EQ(captions().size(), 1u);
  }
  // A lower-case letter is its capital's key: t opens the screen that T opens.
  system().keyDown(*ui::characterKey('t'));
  system().processPending();
  EXPECT_EQ(state().screenMode, ScreenMode::Backtest);
}

TEST_F(ScreenRows, EachRowsHelpItemsOpenTheirDialogsOverItsScreen) {
  for (const ScreenRow& row : screenRows()) {
    SCOPED_TRACE(std::string(row.caption));
    if (row.liesOver) {
      openBeneath(row);
      openByKeyOrButton(row);
      ASSERT_EQ(state().screenMode, row.mode);
    }
    expectHelp(row.helpItem, row.helpDialog);
    while (state().screenMode != ScreenMode::Main) {
      run("button " + std::to_string(screenRow(state().screenMode).closedBy));
    }
    // The main window's own Help menu holds the other help item of a row that has one.
    if (row.mainHelpItem != 0) expectHelp(row.mainHelpItem, row.mainHelpDialog);
  }
}

TEST(ScreenTable, EveryCommandARowNamesIsAnsweredByOneRowOnly) {
  // An opener opens one screen over each screen; a help item opens one dialog.
  for (const ScreenRow& row : screenRows()) {
    SCOPED_TRACE(std::string(row.caption));
    if (row.liesOver) {
      EXPECT_EQ(rowOpenedFrom(*row.liesOver, row.openedBy), &row);
    }
    if (row.key != 0) {
      EXPECT_EQ(rowOpenedByKey(*row.liesOver, row.key), &row);
    }
    for (const ScreenRow& other : screenRows()) {
      if (&other == &row) continue;
      EXPECT_NE(other.helpItem, row.helpItem) << other.caption;
      if (row.mainHelpItem != 0) {
        EXPECT_NE(other.mainHelpItem, row.mainHelpItem) << other.caption;
      }
      if (row.choices.first <= row.choices.last) {
        EXPECT_FALSE(other.choices.contains(row.choices.first)) << other.caption;
      }
    }
  }
  EXPECT_EQ(helpDialogOf(0), nullptr);
}

}  // namespace
}  // namespace mirrabel::testing
