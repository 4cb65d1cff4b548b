#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell_fixture.h"
#include "core/CommandIds.h"
#include "platform/Geometry.h"
#include "screens/ProgramWindow.h"

namespace mirrabel::testing {
namespace {

const gfx::Rect kChartArea{3, 3, 637, 394};

// How the open screen shows a new selection.
enum class Refresh { ChartRepaint, WholeClient, InPlace };

struct Command {
  int id;
  int testedBefore;
  int testedAfter;
  int periodAfter;  // selectedPeriod before is 3
};

const Command kCommands[] = {
    {601, 30, 1, 3},   {625, 30, 25, 3}, {651, 30, 51, 3},  {101, 30, 30, 1},
    {106, 30, 30, 6},  {1015, 1, 51, 3}, {1015, 30, 29, 3}, {1016, 51, 1, 3},
    {1016, 30, 31, 3}, {717, 30, 30, 1}, {721, 30, 30, 5},
};

// The Skipping Habit table redraws its content in place for everything but
// the period buttons, the Patterns screen for Number UP and DOWN; every other
// screen has its chart area repainted.
Refresh refreshOf(ScreenMode mode, int command) {
  const bool periodButton = command >= 717 && command <= 721;
  const bool numberButton = command == 1015 || command == 1016;
  if (mode == ScreenMode::SkippingHabit && !periodButton) return Refresh::InPlace;
  if (mode == ScreenMode::Patterns && numberButton) return Refresh::InPlace;
  // The trend line may run outside the chart area, so all of it is painted.
  if (mode == ScreenMode::TrendGraph && !periodButton) return Refresh::WholeClient;
  return Refresh::ChartRepaint;
}

TEST(SelectionCommands, EveryModeStoresTheValueAndAsksForItsRefresh) {
  const std::pair<ScreenMode, const char*> screens[] = {
      {ScreenMode::Main, ""},
      {ScreenMode::FrequencyAnalyzer, "button 1000"},
      {ScreenMode::RegressionAnalyzer, "button 1001"},
      {ScreenMode::ConjunctionAnalyzer, "button 1002"},
      {ScreenMode::OverdueChart, "button 1003"},
      {ScreenMode::FrequencyChartDates, "button 1004"},
      {ScreenMode::Patterns, "button 1005"},
      {ScreenMode::EntryDates, "button 1006"},
      {ScreenMode::TrendGraphDates, "button 1007"},
      {ScreenMode::SkippingHabit, "button 1008"},
      {ScreenMode::RandomNumbers, "button 1009"},
      {ScreenMode::FrequencyChart, "button 1004\nbutton 1020"},
      {ScreenMode::TrendGraph, "button 1007\nbutton 1020"},
      {ScreenMode::DrawEntry, "button 1006\nbutton 1020"},
  };
  for (const auto& [mode, opening] : screens) {
    ShellProgram program;
    program.run(opening);
    ASSERT_EQ(program.state().screenMode, mode);
    ui::Window& screen = *program.system().activeScreen();
    for (const Command& c : kCommands) {
      SCOPED_TRACE("mode " + std::to_string(modeNumber(mode)) + ", command " +
                   std::to_string(c.id) + " from " + std::to_string(c.testedBefore));
      program.state().testedNumber = static_cast<std::int16_t>(c.testedBefore);
      program.state().selectedPeriod = 3;
      ASSERT_TRUE(screen.invalidArea().isEmpty());
      EXPECT_TRUE(program.system().sendCommand(c.id));
      EXPECT_EQ(program.state().testedNumber, c.testedAfter);
      EXPECT_EQ(program.state().selectedPeriod, c.periodAfter);
      EXPECT_EQ(program.state().screenMode, mode);
      if (refreshOf(mode, c.id) == Refresh::ChartRepaint) {
        EXPECT_EQ(screen.invalidArea(), kChartArea);
      } else if (refreshOf(mode, c.id) == Refresh::WholeClient) {
        EXPECT_EQ(screen.invalidArea(), screen.clientRect());
      } else {
        EXPECT_TRUE(screen.invalidArea().isEmpty());
      }
      program.system().processPending();
    }
  }
}

// Stands for the screen of a mode that refreshes in place, and notes what
// each of its refreshes saw.
class RefreshProbe final : public ProgramWindow {
 public:
  RefreshProbe(ui::WindowSystem& system, AppState& state, ui::Window& parent, ScreenMode mode)
      : ProgramWindow(system, state, mode, &parent, ui::CloseBox::No) {}

  // testedNumber and selectedPeriod at each refresh; a note, not a result.
  mutable std::vector<std::pair<int, int>> seen;

 protected:
  void paintView(gfx::DrawContext&, const AppState&) const override {}
  void refreshView(gfx::DrawContext&, const AppState& state) const override {
    seen.emplace_back(state.testedNumber, state.selectedPeriod);
  }
};

TEST(SelectionCommands, TheRefreshInPlaceAlreadySeesTheNewValue) {
  struct Case {
    ScreenMode mode;
    Command command;
  };
  const Case cases[] = {
      {ScreenMode::SkippingHabit, {cmd::kNumberDown, 1, 51, 3}},
      {ScreenMode::SkippingHabit, {cmd::kNumberUp, 51, 1, 3}},
      {ScreenMode::SkippingHabit, {cmd::kFirstNumberToTest + 24, 30, 25, 3}},
      {ScreenMode::SkippingHabit, {cmd::kLastPeriodItem, 30, 30, 6}},
      {ScreenMode::SkippingHabit, {cmd::kFirstPeriodItem, 30, 30, 1}},
      {ScreenMode::Patterns, {cmd::kNumberDown, 1, 51, 3}},
      {ScreenMode::Patterns, {cmd::kNumberUp, 7, 8, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(modeNumber(c.mode)) + ", command " +
                 std::to_string(c.command.id));
    ShellProgram program;
    auto& probe = program.system().open<RefreshProbe>(program.state(),
                                                      *program.system().mainWindow(), c.mode);
    program.system().processPending();
    program.state().screenMode = c.mode;
    program.state().testedNumber = static_cast<std::int16_t>(c.command.testedBefore);
    program.state().selectedPeriod = 3;
    EXPECT_TRUE(program.system().sendCommand(c.command.id));
    // Sent synchronously: done before the handler returns.
    EXPECT_EQ(probe.seen,
              (std::vector<std::pair<int, int>>{{c.command.testedAfter, c.command.periodAfter}}));
  }
}

TEST(SelectionCommands, ChoosingTheSelectionAlreadyMadeStillRefreshes) {
  ShellProgram program;
  auto& probe = program.system().open<RefreshProbe>(program.state(), *program.system().mainWindow(),
                                                    ScreenMode::SkippingHabit);
  program.system().processPending();
  program.state().screenMode = ScreenMode::SkippingHabit;
  program.state().testedNumber = 12;
  program.state().selectedPeriod = 2;
  program.system().sendCommand(cmd::kFirstNumberToTest + 11);
  program.system().sendCommand(cmd::kFirstPeriodItem + 1);
  EXPECT_EQ(probe.seen, (std::vector<std::pair<int, int>>{{12, 2}, {12, 2}}));

  ShellProgram regression;
  regression.run("button 1001\nmenu 612");
  ui::Window& screen = *regression.system().activeScreen();
  regression.system().sendCommand(cmd::kFirstNumberToTest + 11);
  EXPECT_EQ(regression.state().testedNumber, 12);
  EXPECT_EQ(screen.invalidArea(), kChartArea);
}

TEST(SelectionCommands, NumberButtonsWrapOnEveryScreenThatHasThem) {
  for (const char* opening : {"button 1001", "button 1008", "button 1007\nbutton 1020"}) {
    SCOPED_TRACE(opening);
    ShellProgram program;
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
