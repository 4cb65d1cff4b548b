#include "app/CommandTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "analysis/RandomSet.h"
#include "app/DateNavigation.h"
#include "app/Dialogs.h"
#include "app/EntrySaving.h"
#include "core/CommandIds.h"
#include "screens/ChartRepaint.h"
#include "screens/ScreenFactory.h"

namespace mirrabel {

namespace {

using enum ScreenMode;

// About and the ten help items of the main menu, greyed while a screen is open.
void enableMainMenuItems(ui::Window& mainWindow, bool enabled) {
  mainWindow.setCommandEnabled(cmd::kAbout, enabled);
  for (int command = cmd::kFirstMainHelp; command <= cmd::kLastMainHelp; ++command) {
    mainWindow.setCommandEnabled(command, enabled);
  }
}

// The Go Back and Go Forward items of a date-selection screen and its help
// item, greyed while its second screen is open; items its menu lacks are ignored.
void enableDateScreenItems(ui::Window& dateScreen, ScreenMode dateMode, bool enabled) {
  for (int command = cmd::kFirstGoBack; command <= cmd::kLastGoBack; ++command) {
    dateScreen.setCommandEnabled(command, enabled);
  }
  for (int command = cmd::kFirstGoForward; command <= cmd::kLastGoForward; ++command) {
    dateScreen.setCommandEnabled(command, enabled);
  }
  dateScreen.setCommandEnabled(screenModeEntry(dateMode).helpItem, enabled);
}

std::int16_t wrapNumber(int number) {
  if (number < 1) return 51;
  if (number > 51) return 1;
  return static_cast<std::int16_t>(number);
}

// The refresh a tested-number or period command asks for: the skipping table
// is always refreshed in place, the patterns screen for Number UP and DOWN,
// every other screen repaints its chart area.
void refreshAfterSelection(CommandContext& context, bool patternsRefreshes) {
  const ScreenMode mode = context.state.screenMode;
  if (mode == SkippingHabit) {
    context.system.sendCommand(cmd::kSkippingRefresh);
  } else if (mode == Patterns && patternsRefreshes) {
    context.system.sendCommand(cmd::kPatternsRefresh);
  } else {
    chartRepaint(context.window);
  }
}

bool openMainScreen(CommandContext& context, int command) {
  ui::Window* mainWindow = context.system.mainWindow();
  const std::optional<ScreenMode> mode = modeOpenedByMainButton(command);
  if (!mode) return true;
  enableMainMenuItems(*mainWindow, false);
  openScreen(context.system, context.state, *mode, *mainWindow);
  return true;
}

bool exitProgram(CommandContext& context, int) {
  context.system.mainWindow()->close();
  return true;
}

bool exitScreen(CommandContext& context, int) {
  ui::Window* mainWindow = context.window.parent();
  if (mainWindow == nullptr) return true;
  enableMainMenuItems(*mainWindow, true);
  context.state.screenMode = Main;
  context.window.close();
  return true;
}

bool exitSecondScreen(CommandContext& context, int) {
  ui::Window* dateScreen = context.window.parent();
  if (dateScreen == nullptr) return true;
  const std::optional<ScreenMode> dateMode = screenModeEntry(context.state.screenMode).liesOver;
  if (!dateMode) return true;
  enableDateScreenItems(*dateScreen, *dateMode, true);
  context.state.screenMode = *dateMode;
  context.window.close();
  return true;
}

bool chooseBacktestSpan(CommandContext& context, int command) {
  context.state.backtestReach =
      command == cmd::kBacktestTwoYears ? BacktestReach::TwoYears : BacktestReach::AllDraws;
  chartRepaint(context.window);
  return true;
}

bool openHelp(CommandContext& context, int command) {
  openHelpDialog(context.system, context.window, command);
  return true;
}

bool navigateDates(CommandContext& context, int command) {
  AppState& state = context.state;
  if (state.screenMode == EntryDates) {
    const std::optional<int> row = navigateEntryRow(command, state.entryRow);
    if (!row) return true;
    state.entryRow = *row;
  } else {
    const std::optional<DrawIndex> draw =
        navigateSelectedDraw(command, state.selectedDraw, state.store.lastDrawIndex());
    if (!draw) return true;
    state.selectedDraw = *draw;
  }
  // Also when the selection stayed at its limit: the screen still redraws.
  context.system.sendCommand(cmd::kDateRefresh);
  return true;
}

bool viewSelection(CommandContext& context, int) {
  const ScreenMode dateMode = context.state.screenMode;
  const std::optional<ScreenMode> second = secondScreenOver(dateMode);
  if (!second) return true;
  enableDateScreenItems(context.window, dateMode, false);
  openScreen(context.system, context.state, *second, context.window);
  return true;
}

bool chooseTestedNumber(CommandContext& context, int command) {
  context.state.testedNumber = static_cast<std::int16_t>(cmd::numberOfNumberToTest(command));
  refreshAfterSelection(context, false);
  return true;
}

bool chooseMenuPeriod(CommandContext& context, int command) {
  context.state.selectedPeriod = static_cast<std::int16_t>(cmd::periodOfPeriodItem(command));
  refreshAfterSelection(context, false);
  return true;
}

bool numberDown(CommandContext& context, int) {
  context.state.testedNumber = wrapNumber(context.state.testedNumber - 1);
  refreshAfterSelection(context, true);
  return true;
}

bool numberUp(CommandContext& context, int) {
  context.state.testedNumber = wrapNumber(context.state.testedNumber + 1);
  refreshAfterSelection(context, true);
  return true;
}

bool choosePeriodButton(CommandContext& context, int command) {
  context.state.selectedPeriod = static_cast<std::int16_t>(cmd::periodOfPeriodButton(command));
  chartRepaint(context.window);
  return true;
}

bool newRandomSet(CommandContext& context, int) {
  // The paint that follows shows the new set.
  chartRepaint(context.window);
  context.state.randomSet = generateRandomSet(context.state.clock);
  return true;
}

// Only the window that draws this refresh takes it; any other passes it on
// to its parent.
bool refreshScreen(CommandContext& context, int command) {
  if (context.window.refreshCommand() != command) return false;
  context.window.refresh();
  return true;
}

bool saveEntry(CommandContext& context, int) {
  const EntryDraft* draft = context.window.draftBeingEntered();
  if (draft == nullptr || draft->entryInvalid()) return true;
  saveEnteredDraw(context, *draft);
  return true;
}

constexpr ModeSet kAnyMode = ModeSet::range(Main, Backtest);
constexpr ModeSet kDateModes{FrequencyChartDates, EntryDates, TrendGraphDates};

constexpr CommandEntry kCommands[] = {
    {cmd::kFirstOpenScreen, cmd::kLastOpenScreen, {Main}, openMainScreen},
    {cmd::kSaveEntry, cmd::kSaveEntry, {DrawEntry}, saveEntry},
    {cmd::kExitProgram, cmd::kExitProgram, {Main}, exitProgram},
    {cmd::kOpenBacktest, cmd::kOpenBacktest, {Main}, openMainScreen},
    {cmd::kExitScreen, cmd::kExitScreen, ModeSet::range(FrequencyAnalyzer, RandomNumbers),
     exitScreen},
    {cmd::kExitScreen, cmd::kExitScreen, {Backtest}, exitScreen},
    {cmd::kExitSecondScreen, cmd::kExitSecondScreen, ModeSet::range(FrequencyChart, DrawEntry),
     exitSecondScreen},
    {cmd::kAbout, cmd::kAbout, kAnyMode, openHelp},
    {cmd::kFirstMainHelp, cmd::kLastMainHelp, kAnyMode, openHelp},
    {cmd::kFrequencyChartDatesHelp, cmd::kFrequencyChartHelp, kAnyMode, openHelp},
    {cmd::kEntryDatesHelp, cmd::kDrawEntryHelp, kAnyMode, openHelp},
    {cmd::kTrendGraphDatesHelp, cmd::kTrendGraphHelp, kAnyMode, openHelp},
    {cmd::kBacktestHelp, cmd::kBacktestHelp, kAnyMode, openHelp},
    {cmd::kBacktestTwoYears, cmd::kBacktestAllDraws, {Backtest}, chooseBacktestSpan},
    {cmd::kViewSelection, cmd::kViewSelection, kDateModes, viewSelection},
    {cmd::kOneDrawBack, cmd::kLastEnteredDraw, kDateModes, navigateDates},
    {cmd::kFirstGoBack, cmd::kLastGoBack, kDateModes, navigateDates},
    {cmd::kFirstGoForward, cmd::kLastGoForward, kDateModes, navigateDates},
    {cmd::kFirstNumberToTest, cmd::kLastNumberToTest, kAnyMode, chooseTestedNumber},
    {cmd::kFirstPeriodItem, cmd::kLastPeriodItem, kAnyMode, chooseMenuPeriod},
    {cmd::kNumberDown, cmd::kNumberDown, kAnyMode, numberDown},
    {cmd::kNumberUp, cmd::kNumberUp, kAnyMode, numberUp},
    {cmd::kFirstPeriodButton, cmd::kLastPeriodButton, kAnyMode, choosePeriodButton},
    {cmd::kGenerateRandomSet, cmd::kGenerateRandomSet, {RandomNumbers}, newRandomSet},
    {cmd::kDateRefresh, cmd::kDateRefresh, kDateModes, refreshScreen},
    {cmd::kPatternsRefresh, cmd::kPatternsRefresh, {Patterns}, refreshScreen},
    {cmd::kSkippingRefresh, cmd::kSkippingRefresh, {SkippingHabit}, refreshScreen},
    {cmd::kEntryGridRefresh, cmd::kEntryGridRefresh, {DrawEntry}, refreshScreen},
};

bool isKnownCommand(int command) {
  return std::any_of(std::begin(kCommands), std::end(kCommands), [command](const CommandEntry& e) {
    return command >= e.first && command <= e.last;
  });
}

}  // namespace

bool dispatchCommand(int command, CommandContext& context) {
  bool known = false;
  for (const CommandEntry& entry : kCommands) {
    if (command < entry.first || command > entry.last) continue;
    known = true;
    if (entry.modes.contains(context.state.screenMode)) return entry.handler(context, command);
  }
  // A known command outside its modes is taken and does nothing.
  return known;
}

bool dispatchWindowCommand(int command, ProgramWindow& window) {
  // Every handler works on the screen of the current mode, the top-most one.
  // No menu or button sends a command to a window beneath it; a known one
  // that gets there anyway is taken and does nothing.
  if (&window != window.system().activeScreen()) return isKnownCommand(command);
  CommandContext context{window.state(), window.system(), window};
  return dispatchCommand(command, context);
}

}  // namespace mirrabel
