#include <gtest/gtest.h>

#include <iterator>
#include <optional>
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

using enum ScreenMode;

// What each screen's row must say, written out here rather than read from
// the rows: the captions, the main window's buttons (ids, texts and places
// of its layout), the keys, what each screen lies over, its exit, and its
// help items with their dialogs.
struct ExpectedRow {
  ScreenMode mode;
  const char* caption;
  int openedBy;
  char key;
  const char* buttonText;
  Rect buttonPlace;
  std::optional<ScreenMode> liesOver;
  int closedBy;
  int helpItem;
  const char* helpDialog;
  int mainHelpItem;
  const char* mainHelpDialog;
};

const ExpectedRow kExpectedRows[] = {
    {Main, "Quorvane 'Mirrabel' Analyzer", 0, 0, "", {}, {}, 1010, 12, "ABOUT", 0, ""},
    {FrequencyAnalyzer, "Frequency Analyzer", 1000, 0, "Frequency Analyses",
     Rect::ofSize(10, 260, 229, 35), Main, 1013, 109, "DIALOG_1", 0, ""},
    {RegressionAnalyzer, "Regression Analyzer", 1001, 0, "Regression Analyses",
     Rect::ofSize(30, 295, 229, 35), Main, 1013, 110, "DIALOG_2", 0, ""},
    {ConjunctionAnalyzer, "Conjunction Analyzer", 1002, 0, "Conjunction Analyses",
     Rect::ofSize(50, 330, 229, 35), Main, 1013, 111, "DIALOG_3", 0, ""},
    {OverdueChart, "'OVERDUE' Chart", 1003, 0, "'OVERDUE' Chart", Rect::ofSize(70, 365, 229, 35),
     Main, 1013, 112, "DIALOG_4", 0, ""},
    {FrequencyChartDates, "Frequency Chart - Select Date", 1004, 0, "Frequency Chart",
     Rect::ofSize(90, 400, 229, 35), Main, 1013, 1131, "DIALOG_5A", 113, "DIALOG_5"},
    {Patterns, "Patterns", 1005, 0, "Patterns", Rect::ofSize(399, 260, 229, 35), Main, 1013, 114,
     "DIALOG_6", 0, ""},
    {EntryDates, "Enter New or Change Old Data - Select Date", 1006, 0,
     "Enter New or Change Old Data", Rect::ofSize(339, 365, 229, 35), Main, 1013, 1151, "DIALOG_7A",
     115, "DIALOG_7"},
    {TrendGraphDates, "Archives - Trend Graph Select Date", 1007, 0, "Archives and Trend Analyses",
     Rect::ofSize(359, 330, 229, 35), Main, 1013, 1161, "DIALOG_8A", 116, "DIALOG_8"},
    {SkippingHabit, "Skipping Habit Table", 1008, 0, "Skipping Habit Table",
     Rect::ofSize(379, 295, 229, 35), Main, 1013, 117, "DIALOG_9", 0, ""},
    {RandomNumbers, "Random Numbers Generator", 1009, 0, "Random Generator",
     Rect::ofSize(319, 400, 229, 35), Main, 1013, 118, "DIALOG_0", 0, ""},
    {FrequencyChart,
     "Frequency Chart",
     1020,
     0,
     "",
     {},
     FrequencyChartDates,
     1012,
     1132,
     "DIALOG_5B",
     0,
     ""},
    {TrendGraph, "Trend Graph", 1020, 0, "", {}, TrendGraphDates, 1012, 1162, "DIALOG_8B", 0, ""},
    {DrawEntry, "Enter New Data", 1020, 0, "", {}, EntryDates, 1012, 1152, "DIALOG_7B", 0, ""},
    {Backtest, "Backtest", 1030, 'T', "", {}, Main, 1013, 119, "DIALOG_B", 0, ""},
    {MyTickets, "My Tickets", 1040, 'K', "", {}, Main, 1013, 120, "DIALOG_K", 0, ""},
    {NewTicket, "New Ticket", 1045, 0, "", {}, MyTickets, 1012, 121, "DIALOG_N", 0, ""},
};

std::string nameOf(const DialogRef& dialog) {
  return dialog.own != nullptr ? dialog.own().name : std::string(dialog.name);
}

TEST(ScreenTable, EveryRowSaysWhatItsScreenIs) {
  ASSERT_EQ(screenRows().size(), std::size(kExpectedRows));
  for (const ExpectedRow& expected : kExpectedRows) {
    SCOPED_TRACE(expected.caption);
    const ScreenRow& row = screenRow(expected.mode);
    EXPECT_EQ(row.mode, expected.mode);
    EXPECT_EQ(row.caption, expected.caption);
    EXPECT_EQ(row.openedBy, expected.openedBy);
    EXPECT_EQ(row.key, expected.key);
    EXPECT_EQ(row.button.text, expected.buttonText);
    EXPECT_EQ(row.button.place, expected.buttonPlace);
    EXPECT_EQ(row.liesOver, expected.liesOver);
    EXPECT_EQ(row.closedBy, expected.closedBy);
    EXPECT_EQ(row.helpItem, expected.helpItem);
    EXPECT_EQ(nameOf(row.helpDialog), expected.helpDialog);
    EXPECT_EQ(row.mainHelpItem, expected.mainHelpItem);
    if (expected.mainHelpItem != 0) {
      EXPECT_EQ(nameOf(row.mainHelpDialog), expected.mainHelpDialog);
    }
  }
}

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

  // Expects the screen on top of the screens beneath, then closes it with
  // its exit and expects the one beneath on top again, its items back.
  void expectOpenThenExit(const ExpectedRow& expected, std::size_t windowsBeneath) {
    EXPECT_EQ(state().screenMode, expected.mode);
    ASSERT_EQ(captions().size(), windowsBeneath + 1);
    EXPECT_EQ(caption(), expected.caption);
    EXPECT_TRUE(activeScreen().menu().find(expected.helpItem)) << "its menu has its help";
    run("button " + std::to_string(expected.closedBy));
    EXPECT_EQ(state().screenMode, *expected.liesOver);
    EXPECT_EQ(captions().size(), windowsBeneath);
    EXPECT_TRUE(greyedIn(windowsBeneath - 1).empty());
  }

  // Chooses the help item on the active screen's menu and expects the
  // dialog the row names, whole on the screen, then closes it with OK.
  void expectHelp(int item, const std::string& name) {
    run("menu " + std::to_string(item));
    const ui::Dialog* shown = system().activeDialog();
    ASSERT_NE(shown, nullptr) << item;
    EXPECT_EQ(shown->templateName(), name) << item;
    EXPECT_TRUE(inside(shown->frameOnScreen(), kScreen)) << name;
    run("button " + std::to_string(ui::Dialog::kOk));
    EXPECT_EQ(system().activeDialog(), nullptr);
  }
};

TEST_F(ScreenRows, EachScreensButtonAndKeyOpenItAndItsExitReturnsBeneath) {
  for (const ExpectedRow& expected : kExpectedRows) {
    if (!expected.liesOver) continue;
    SCOPED_TRACE(expected.caption);
    const ScreenRow& row = screenRow(expected.mode);
    openBeneath(row);
    const std::size_t beneath = captions().size();
    if (expected.buttonText[0] != '\0') {
      const Rect& place = expected.buttonPlace;
      run("click " + std::to_string((place.left + place.right) / 2) + " " +
          std::to_string((place.top + place.bottom) / 2));
      expectOpenThenExit(expected, beneath);
    }
    if (expected.key != 0) {
      system().keyDown(*ui::characterKey(expected.key));
      system().processPending();
      expectOpenThenExit(expected, beneath);
    }
    if (expected.key == 0 && expected.buttonText[0] == '\0') {
      run("button " + std::to_string(expected.openedBy));
      expectOpenThenExit(expected, beneath);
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

TEST_F(ScreenRows, EachScreensHelpItemsOpenTheirDialogsOverIt) {
  for (const ExpectedRow& expected : kExpectedRows) {
    SCOPED_TRACE(expected.caption);
    const ScreenRow& row = screenRow(expected.mode);
    if (expected.liesOver) {
      openBeneath(row);
      openByKeyOrButton(row);
      ASSERT_EQ(state().screenMode, expected.mode);
    }
    expectHelp(expected.helpItem, expected.helpDialog);
    while (state().screenMode != ScreenMode::Main) {
      run("button " + std::to_string(screenRow(state().screenMode).closedBy));
    }
    // The main window's own Help menu holds the other help item of a screen that has one.
    if (expected.mainHelpItem != 0) expectHelp(expected.mainHelpItem, expected.mainHelpDialog);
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
