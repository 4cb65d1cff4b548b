// Escape and the focus on every screen: Escape leaves a screen as its Exit
// does, after closing a menu or dialog open over it; each screen opens with
// a button focused, so that Enter acts at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/QuitQuestion.h"
#include "app/ScreenTable.h"
#include "core/ScreenModes.h"
#include "driven_program.h"
#include "platform/Button.h"

namespace mirrabel::testing {
namespace {

struct ScreenCase {
  const char* opening;     // the script that opens the screen
  ScreenMode mode;         // the screen it opens
  int focused;             // the button focused as it opens
  ScreenMode afterEscape;  // where Escape leads, as the screen's Exit does
};

const ScreenCase kScreens[] = {
    {"", ScreenMode::Main, 1000, ScreenMode::Main},
    {"button 1000", ScreenMode::FrequencyAnalyzer, 717, ScreenMode::Main},
    {"button 1001", ScreenMode::RegressionAnalyzer, 1015, ScreenMode::Main},
    {"button 1002", ScreenMode::ConjunctionAnalyzer, 717, ScreenMode::Main},
    {"button 1003", ScreenMode::OverdueChart, 1013, ScreenMode::Main},
    {"button 1004", ScreenMode::FrequencyChartDates, 1020, ScreenMode::Main},
    {"button 1004\nbutton 1020", ScreenMode::FrequencyChart, 1012, ScreenMode::FrequencyChartDates},
    {"button 1005", ScreenMode::Patterns, 1013, ScreenMode::Main},
    {"button 1006", ScreenMode::EntryDates, 1020, ScreenMode::Main},
    {"button 1006\nbutton 1020", ScreenMode::DrawEntry, 1000, ScreenMode::EntryDates},
    {"button 1007", ScreenMode::TrendGraphDates, 1020, ScreenMode::Main},
    {"button 1007\nbutton 1020", ScreenMode::TrendGraph, 1015, ScreenMode::TrendGraphDates},
    {"button 1008", ScreenMode::SkippingHabit, 1015, ScreenMode::Main},
    {"button 1009", ScreenMode::RandomNumbers, 1019, ScreenMode::Main},
    {"key T", ScreenMode::Backtest, 1031, ScreenMode::Main},
};

TEST(ScreenKeys, EveryScreenOpensFocusedAndEscapeLeavesItAsItsExitDoes) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.opening);
    DrivenProgram program;
    program.run(c.opening);
    ASSERT_EQ(program.state().screenMode, c.mode);
    ASSERT_NE(program.system().focusedButton(), nullptr);
    EXPECT_EQ(program.system().focusedButton()->id(), c.focused);

    // A menu, then a dialog over the screen, each closes first.
    program.run("key F10\nkey Escape\nkey Escape");
    EXPECT_EQ(program.state().screenMode, c.afterEscape) << "the menu closed, then the screen";
    if (c.mode == ScreenMode::Main) {
      EXPECT_FALSE(program.system().hasQuit()) << "Escape never ends the program";
      continue;
    }
    DrivenProgram helped;
    helped.run(std::string(c.opening) + "\nmenu " + std::to_string(screenRow(c.mode).helpItem));
    ASSERT_NE(helped.dialogCaption(), "(none)");
    helped.run("key Escape");
    EXPECT_EQ(helped.dialogCaption(), "(none)");
    EXPECT_EQ(helped.state().screenMode, c.mode);
    helped.run("key Escape");
    EXPECT_EQ(helped.state().screenMode, c.afterEscape);
  }
}

// A complete draw on the entry screen that is not saved is asked about, as
// Ctrl+Q asks: Cancel keeps it, Discard leaves without it, Save stores it.
TEST(ScreenKeys, EscapeOnTheEntryScreenAsksFirstAboutADrawNotSaved) {
  constexpr const char* kCompleteNextDraw =
      "button 1006\nbutton 1022\nbutton 1020\npick 1\npick 2\npick 3\npick 4\npick 5\npick 6\n";
  DrivenProgram program;
  program.run(kCompleteNextDraw);
  program.run("key Escape");
  EXPECT_EQ(program.dialogCaption(), "Save the Draw?");
  program.run("button " + std::to_string(kQuitCancel));
  EXPECT_EQ(program.state().screenMode, ScreenMode::DrawEntry);
  ASSERT_TRUE(program.state().entryDraft.has_value());
  EXPECT_EQ(program.state().entryDraft->numbersHeld(), 6);

  program.run("key Escape\nbutton " + std::to_string(kQuitDiscard));
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
  EXPECT_FALSE(program.system().hasQuit());
  EXPECT_FALSE(std::filesystem::exists(program.historyFile()));

  program.run("button 1020\npick 1\npick 2\npick 3\npick 4\npick 5\npick 6\nkey Escape");
  program.run("button " + std::to_string(kQuitSave));
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
  EXPECT_TRUE(std::filesystem::exists(program.historyFile()));
  EXPECT_EQ(program.state().store.lastDrawIndex(), 1015);

  // An incomplete draft has nothing to save: the screen closes at once.
  program.run("button 1022\nbutton 1020\npick 1\nkey Escape");
  EXPECT_EQ(program.dialogCaption(), "(none)");
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
}

}  // namespace
}  // namespace mirrabel::testing
