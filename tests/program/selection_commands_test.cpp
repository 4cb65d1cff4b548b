#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/driven_program.h"
#include "base/Geometry.h"
#include "core/CommandIds.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using enum ScreenMode;

// A text a screen shows for one of the selection values, and where.
struct ShownText {
  Point at;
  std::string (*text)(int value);
};

std::string twoDigits(int n) {
  return (n < 10 ? " " : "") + std::to_string(n);
}
// The sixth period, which only the Skipping Habit table offers, has no
// heading of the other screens' kind.
std::string heading(int period) {
  const char* const texts[] = {"",
                               "Past 2 Years - 208 Draws",
                               "Past Year - 104 Draws",
                               "Past 6 Months - 52 Draws",
                               "Past 3 Months - 26 Draws",
                               "Past 6 Weeks - 12 Draws",
                               ""};
  return texts[period];
}
// The table's label is padded to cover a longer one before it.
std::string paddedHeading(int period) {
  const char* const texts[] = {"",
                               "  Past 2 Years - 208 Draws        ",
                               "     Past Year - 104 Draws          ",
                               "  Past 6 Months - 52 Draws        ",
                               "  Past 3 Months - 26 Draws        ",
                               "  Past 6 Weeks - 12 Draws        ",
                               "  Draws since October 18, 1986"};
  return texts[period];
}

// How each screen shows the tested number and the period, where it shows
// them; every screen takes the commands, as the values are the program's.
struct Screen {
  ScreenMode mode;
  const char* opening;
  std::optional<ShownText> number;
  std::optional<ShownText> period;
  // It redraws what changed over its last paint, which the log keeps, for
  // the numbers' steps, and for every other selection too.
  bool refreshedAfterStep = false;
  bool refreshedAfterChoice = false;
};

const Screen kScreens[] = {
    {Main, "", {}, {}},
    {FrequencyAnalyzer, "button 1000", {}, ShownText{{450, 5}, heading}},
    {RegressionAnalyzer, "button 1001", ShownText{{610, 3}, twoDigits}, {}},
    {ConjunctionAnalyzer, "button 1002", ShownText{{480, 5}, twoDigits},
     ShownText{{230, 5}, heading}},
    {OverdueChart, "button 1003", {}, {}},
    {FrequencyChartDates, "button 1004", {}, {}},
    // A click on its bands chooses a number as Number to Test does, shown at once.
    {Patterns,
     "button 1005",
     ShownText{{604, 5}, [](int n) { return twoDigits(n) + " "; }},
     {},
     true,
     true},
    {EntryDates, "button 1006", {}, {}},
    {TrendGraphDates, "button 1007", {}, {}},
    {SkippingHabit, "button 1008", ShownText{{610, 7}, [](int n) { return twoDigits(n) + "  "; }},
     ShownText{{240, 7}, paddedHeading}, true, true},
    {RandomNumbers, "button 1009", {}, {}},
    {FrequencyChart, "button 1004\nbutton 1020", {}, {}},
    {TrendGraph, "button 1007\nbutton 1020", ShownText{{610, 5}, twoDigits}, {}},
    {DrawEntry, "button 1006\nbutton 1020", {}, {}},
    {Backtest, "key T", {}, {}},
};

struct Command {
  int id;
  int testedBefore;
  int testedAfter;
  int periodAfter;  // selectedPeriod before is 3
};

const Command kCommands[] = {
    {cmd::kFirstNumberToTest, 30, 1, 3}, {cmd::kFirstNumberToTest + 24, 30, 25, 3},
    {cmd::kLastNumberToTest, 30, 51, 3}, {cmd::kFirstPeriodItem, 30, 30, 1},
    {cmd::kLastPeriodItem, 30, 30, 6},   {cmd::kNumberDown, 1, 51, 3},
    {cmd::kNumberDown, 30, 29, 3},       {cmd::kNumberUp, 51, 1, 3},
    {cmd::kNumberUp, 30, 31, 3},         {cmd::kFirstPeriodButton, 30, 30, 1},
    {cmd::kLastPeriodButton, 30, 30, 5},
};

bool isNumberStep(int command) {
  return command == cmd::kNumberDown || command == cmd::kNumberUp;
}
bool isPeriodButton(int command) {
  return command >= cmd::kFirstPeriodButton && command <= cmd::kLastPeriodButton;
}

// What the screen shows now: every client pixel.
std::vector<gfx::Color> shownPixels(ui::Window& screen) {
  return clientPixels(screen, screen.clientRect());
}

TEST(SelectionCommands, EveryScreenStoresTheValueAndShowsWhatAWholePaintOfItShows) {
  for (const Screen& s : kScreens) {
    DrivenProgram program;
    program.run(s.opening);
    ASSERT_EQ(program.state().screenMode, s.mode);
    ui::Window& screen = program.activeScreen();
    for (const Command& c : kCommands) {
      SCOPED_TRACE("mode " + std::to_string(modeNumber(s.mode)) + ", command " +
                   std::to_string(c.id) + " from " + std::to_string(c.testedBefore));
      program.state().testedNumber = static_cast<std::int16_t>(c.testedBefore);
      program.state().selectedPeriod = 3;
      screen.invalidate();
      program.system().processPending();
      const std::string painted = screen.drawingLog().toJsonLines();

      EXPECT_TRUE(program.system().sendCommand(c.id));
      program.system().processPending();
      EXPECT_EQ(program.state().testedNumber, c.testedAfter);
      EXPECT_EQ(program.state().selectedPeriod, c.periodAfter);
      EXPECT_EQ(program.state().screenMode, s.mode);
      const gfx::DrawingLog& log = screen.drawingLog();
      if (s.number) {
        EXPECT_EQ(lastTextAt(log, s.number->at.x, s.number->at.y), s.number->text(c.testedAfter));
      }
      if (s.period) {
        EXPECT_EQ(lastTextAt(log, s.period->at.x, s.period->at.y), s.period->text(c.periodAfter));
      }
      const std::string logged = log.toJsonLines();
      const std::vector<gfx::Color> shown = shownPixels(screen);

      // Nothing of the old selection stays: the screen shows what a whole
      // paint of the new one shows, outside the chart area too (the trend
      // line may run there).
      screen.invalidate();
      program.system().processPending();
      EXPECT_TRUE(shown == shownPixels(screen));
      // A refresh in place draws over the last paint, and the log keeps that
      // paint before what the refresh drew; a repaint's log is that of a
      // whole paint.
      const bool inPlace = isNumberStep(c.id) ? s.refreshedAfterStep
                                              : s.refreshedAfterChoice && !isPeriodButton(c.id);
      if (inPlace) {
        EXPECT_TRUE(logged.starts_with(painted) && logged.size() > painted.size());
      } else {
        EXPECT_TRUE(logged == log.toJsonLines());
      }
    }
  }
}

// A refresh in place is drawn before the command's handler returns: the
// log holds the new values at once, with no paint pending.
TEST(SelectionCommands, TheRefreshInPlaceIsDrawnAtOnceWithTheNewValue) {
  struct Case {
    const char* opening;
    int command;
    int testedBefore;
    Point at;
    std::string shows;
  };
  const Case cases[] = {
      {"button 1008", cmd::kNumberDown, 1, {610, 7}, "51  "},
      {"button 1008", cmd::kNumberUp, 51, {610, 7}, " 1  "},
      {"button 1008", cmd::kFirstNumberToTest + 24, 30, {610, 7}, "25  "},
      {"button 1008", cmd::kLastPeriodItem, 30, {240, 7}, "  Draws since October 18, 1986"},
      {"button 1008", cmd::kFirstPeriodItem, 30, {240, 7}, "  Past 2 Years - 208 Draws        "},
      {"button 1005", cmd::kNumberDown, 1, {604, 5}, "51 "},
      {"button 1005", cmd::kNumberUp, 7, {604, 5}, " 8 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opening) + ", command " + std::to_string(c.command));
    DrivenProgram program;
    program.run(c.opening);
    program.state().testedNumber = static_cast<std::int16_t>(c.testedBefore);
    program.state().selectedPeriod = 3;
    const std::size_t from = program.activeLog().ops().size();
    EXPECT_TRUE(program.system().sendCommand(c.command));
    EXPECT_EQ(lastTextAt(program.activeLog(), c.at.x, c.at.y, from), c.shows);
  }
}

TEST(SelectionCommands, ChoosingTheSelectionAlreadyMadeRedrawsItAgain) {
  DrivenProgram program;
  program.run("button 1008\nmenu 612\nmenu 102");
  const gfx::DrawingLog& log = program.activeLog();
  for (int command : {cmd::kFirstNumberToTest + 11, cmd::kFirstPeriodItem + 1}) {
    SCOPED_TRACE(command);
    const std::size_t from = log.ops().size();
    EXPECT_TRUE(program.system().sendCommand(command));
    EXPECT_EQ(lastTextAt(log, 610, 7, from), "12  ");
    EXPECT_EQ(lastTextAt(log, 240, 7, from), "     Past Year - 104 Draws          ");
  }
}

TEST(SelectionCommands, NumberButtonsWrapOnEveryScreenThatHasThem) {
  for (const char* opening : {"button 1001", "button 1008", "button 1007\nbutton 1020"}) {
    SCOPED_TRACE(opening);
    DrivenProgram program;
    program.run(opening);
    program.state().testedNumber = 1;
    program.run("button 1015");
    EXPECT_EQ(program.state().testedNumber, 51);
    program.run("button 1016");
    EXPECT_EQ(program.state().testedNumber, 1);
    program.state().testedNumber = 51;
    program.run("button 1016");
    EXPECT_EQ(program.state().testedNumber, 1);
    program.run("button 1015");
    EXPECT_EQ(program.state().testedNumber, 51);
  }
}

}  // namespace
}  // namespace mirrabel::testing
