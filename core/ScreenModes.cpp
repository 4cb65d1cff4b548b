/*
 * Answers questions about the program's screens from one constant table with a row for each mode.
 * A mode's own row is found by its position, so the rows must stay in the order of the enum. The
 * screen that a command opens is found by a search over the opening command together with the
 * screen beneath, and comes back empty when no row fits.
 */
#include "core/ScreenModes.h"

#include <array>

#include "core/CommandIds.h"

namespace mirrabel {

namespace {

using enum ScreenMode;

// In the order of the modes' numbers.
constexpr std::array<ScreenModeEntry, kScreenModeCount> kModes{{
    {Main, "Quorvane 'Mirrabel' Analyzer", "MENUM", 0, std::nullopt, cmd::kExitProgram, 0},
    {FrequencyAnalyzer, "Frequency Analyzer", "MENU1", cmd::kOpenFrequencyAnalyzer, Main,
     cmd::kExitScreen, cmd::kFrequencyAnalyzerHelp},
    {RegressionAnalyzer, "Regression Analyzer", "MENU2", cmd::kOpenRegressionAnalyzer, Main,
     cmd::kExitScreen, cmd::kRegressionAnalyzerHelp},
    {ConjunctionAnalyzer, "Conjunction Analyzer", "MENU3", cmd::kOpenConjunctionAnalyzer, Main,
     cmd::kExitScreen, cmd::kConjunctionAnalyzerHelp},
    {OverdueChart, "'OVERDUE' Chart", "MENU4", cmd::kOpenOverdueChart, Main, cmd::kExitScreen,
     cmd::kOverdueChartHelp},
    {FrequencyChartDates, "Frequency Chart - Select Date", "MENU5", cmd::kOpenFrequencyChartDates,
     Main, cmd::kExitScreen, cmd::kFrequencyChartDatesHelp},
    {Patterns, "Patterns", "MENU6", cmd::kOpenPatterns, Main, cmd::kExitScreen, cmd::kPatternsHelp},
    {EntryDates, "Enter New or Change Old Data - Select Date", "MENU7", cmd::kOpenEntryDates, Main,
     cmd::kExitScreen, cmd::kEntryDatesHelp},
    {TrendGraphDates, "Archives - Trend Graph Select Date", "MENU8", cmd::kOpenTrendGraphDates,
     Main, cmd::kExitScreen, cmd::kTrendGraphDatesHelp},
    {SkippingHabit, "Skipping Habit Table", "MENU9", cmd::kOpenSkippingHabit, Main,
     cmd::kExitScreen, cmd::kSkippingHabitHelp},
    {RandomNumbers, "Random Numbers Generator", "MENU0", cmd::kOpenRandomNumbers, Main,
     cmd::kExitScreen, cmd::kRandomNumbersHelp},
    {FrequencyChart, "Frequency Chart", "MENU_1", cmd::kViewSelection, FrequencyChartDates,
     cmd::kExitSecondScreen, cmd::kFrequencyChartHelp},
    {TrendGraph, "Trend Graph", "MENU_2", cmd::kViewSelection, TrendGraphDates,
     cmd::kExitSecondScreen, cmd::kTrendGraphHelp},
    {DrawEntry, "Enter New Data", "MENU_3", cmd::kViewSelection, EntryDates, cmd::kExitSecondScreen,
     cmd::kDrawEntryHelp},
    {Backtest, "Backtest", "MENU_B", cmd::kOpenBacktest, Main, cmd::kExitScreen,
     cmd::kBacktestHelp},
}};

}  // namespace

// The mode's number is the row's index: OverdueChart, number 4, gives the fifth row. A number
// outside 0..14 makes at() throw std::out_of_range.
const ScreenModeEntry& screenModeEntry(ScreenMode mode) {
  return kModes.at(static_cast<std::size_t>(modeNumber(mode)));
}

std::optional<ScreenMode> modeOpenedByMainButton(int command) {
  for (const ScreenModeEntry& entry : kModes) {
    // Main's own row lies over nothing, so its openedBy of 0 matches no command. 1004 gives
    // FrequencyChartDates, while 1020 gives nothing, because its rows lie over date screens.
    if (entry.liesOver == Main && entry.openedBy == command) return entry.mode;
  }
  return std::nullopt;
}

// Three rows share kViewSelection, so the screen beneath tells them apart: TrendGraphDates gives
// TrendGraph, and Patterns, with no second screen, gives nothing.
std::optional<ScreenMode> secondScreenOver(ScreenMode dateMode) {
  for (const ScreenModeEntry& entry : kModes) {
    if (entry.openedBy == cmd::kViewSelection && entry.liesOver == dateMode) return entry.mode;
  }
  return std::nullopt;
}

}  // namespace mirrabel
