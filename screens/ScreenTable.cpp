/*
 * Holds one row of constants for each screen mode and opens screens from those rows. A command
 * given on a screen goes through rowOpenedFrom, which finds the row lying over that screen's mode;
 * openScreen then sets the state from the row and calls the row's opener to build the window. The
 * functions and command ranges defined before the table are what its rows point to. The state is
 * set before the window is built, so that the window finds its starting values there. Rows are
 * found by mode number, so their order matters and is checked at compile time.
 */
#include "screens/ScreenTable.h"

#include <array>

#include "analysis/EntryDraft.h"
#include "analysis/RandomSet.h"
#include "core/CommandIds.h"
#include "core/SelectedDate.h"
#include "history/TwoYearTable.h"
#include "screens/BacktestScreen.h"
#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/DateSelectionScreen.h"
#include "screens/DrawEntryScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/OverdueChartScreen.h"
#include "screens/PatternsScreen.h"
#include "screens/RandomNumbersScreen.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "screens/SkippingHabitScreen.h"
#include "screens/TrendGraphScreen.h"

namespace mirrabel {

namespace {

using enum ScreenMode;
using enum SelectionRefresh;

// Each instance has exactly the signature of ScreenOpener, so a row can hold it as a plain
// function pointer.
template <class Screen>
ProgramWindow& open(ui::WindowSystem& system, AppState& state, ui::Window& parent) {
  return system.open<Screen>(state, parent);
}

// The date screens share one class, and a plain function pointer cannot carry a mode and a look
// along with it, so both are template arguments. That needs looks with static storage, which the
// constants below have; they also outlast every window that refers to them.
template <ScreenMode mode, const DateScreenLook& look>
ProgramWindow& openDates(ui::WindowSystem& system, AppState& state, ui::Window& parent) {
  return system.open<DateSelectionScreen>(state, parent, mode, look);
}

constexpr DateScreenLook kChartDates{"View Chart", 330,
                                     "Select End-Date for the Chart using Calendar", true};
constexpr DateScreenLook kEntryDates{"Enter/Change Data", 350,
                                     "Please use Calendar to Select the Date", false};
constexpr DateScreenLook kGraphDates{"View Graph", 324,
                                     "Select Start-Date for the Graph using Calendar", true};

// Takes the last draw of the view, so with a view cut at an earlier draw the selection starts at
// the cut. The index is set before the date is composed, because the date is to follow the new
// selection; the two functions below keep the same order.
void startAtNewestDraw(AppState& state) {
  state.selectedDraw = state.view().lastDrawIndex();
  composeSelectedDate(state, DateSelection::SelectedDraw);
}
void startAtFirstDraw(AppState& state) {
  state.selectedDraw = 1;
  composeSelectedDate(state, DateSelection::SelectedDraw);
}
// The two-year table runs oldest first, so its last row, 208, is the newest draw. entryRow is a
// row of that table, not a draw index like selectedDraw.
void startAtNewestRow(AppState& state) {
  state.entryRow = kTableRows;
  composeSelectedDate(state, DateSelection::EntryRow);
}
// The screen shows the set in ascending order, and so does the state from then on.
void sortRandomSet(AppState& state) {
  sortAscending(state.randomSet);
}
// Runs when the entry screen opens over its date screen, so it takes the row that the date steps
// left in entryRow. A draft already in the state is replaced.
void draftOfEntryRow(AppState& state) {
  state.entryDraft = EntryDraft::ofRow(state.view().table(), state.entryRow);
}
// The two years first, as on every period screen; the random picks stay the
// same while the screen is open.
void startBacktest(AppState& state) {
  state.backtestReach = BacktestReach::TwoYears;
  // Read once per opening, so opening the screen again takes a new seed.
  state.backtestSeed = state.clock();
}

// A single command is written as a range whose ends are equal. The rows keep spans, which do not
// own what they point to, so these arrays have to live as long as the table.
constexpr CommandRange kMainItems[] = {{cmd::kAbout, cmd::kAbout},
                                       {cmd::kFirstMainHelp, cmd::kLastMainHelp}};
constexpr CommandRange kChartDateItems[] = {
    {cmd::kFirstGoBack, cmd::kLastGoBack},
    {cmd::kFirstGoForward, cmd::kLastGoForward},
    {cmd::kFrequencyChartDatesHelp, cmd::kFrequencyChartDatesHelp}};
constexpr CommandRange kEntryDateItems[] = {{cmd::kEntryDatesHelp, cmd::kEntryDatesHelp}};
constexpr CommandRange kGraphDateItems[] = {{cmd::kFirstGoBack, cmd::kLastGoBack},
                                            {cmd::kFirstGoForward, cmd::kLastGoForward},
                                            {cmd::kTrendGraphDatesHelp, cmd::kTrendGraphDatesHelp}};

// Shared by the three date screens; whether a step moves selectedDraw or entryRow is told by the
// row's selects. A range takes in every id between its ends, so the ids of each group must stay
// together, with no unrelated command among them.
constexpr CommandRange kDateSteps[] = {{cmd::kOneDrawBack, cmd::kLastEnteredDraw},
                                       {cmd::kFirstGoBack, cmd::kLastGoBack},
                                       {cmd::kFirstGoForward, cmd::kLastGoForward}};
constexpr CommandRange kGenerator[] = {{cmd::kGenerateRandomSet, cmd::kGenerateRandomSet}};
constexpr CommandRange kSave[] = {{cmd::kSaveEntry, cmd::kSaveEntry}};
constexpr CommandRange kBacktestSpans[] = {{cmd::kBacktestTwoYears, cmd::kBacktestAllDraws}};

// In the order of the modes' numbers.
constexpr std::array<ScreenRow, kScreenModeCount> kRows{{
    {.mode = Main,
     .caption = "Quorvane 'Mirrabel' Analyzer",
     .menu = "MENUM",
     .open = nullptr,
     .openedBy = 0,
     .liesOver = std::nullopt,
     .closedBy = cmd::kExitProgram,
     .helpItem = 0,
     .greyedWhileCovered = kMainItems},
    {.mode = FrequencyAnalyzer,
     .caption = "Frequency Analyzer",
     .menu = "MENU1",
     .open = open<FrequencyAnalyzerScreen>,
     .openedBy = cmd::kOpenFrequencyAnalyzer,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kFrequencyAnalyzerHelp,
     .openingPeriod = 1},
    {.mode = RegressionAnalyzer,
     .caption = "Regression Analyzer",
     .menu = "MENU2",
     .open = open<RegressionAnalyzerScreen>,
     .openedBy = cmd::kOpenRegressionAnalyzer,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kRegressionAnalyzerHelp,
     // As on every screen that opens with the two-year period; this one shows all five.
     .openingPeriod = 1},
    {.mode = ConjunctionAnalyzer,
     .caption = "Conjunction Analyzer",
     .menu = "MENU3",
     .open = open<ConjunctionAnalyzerScreen>,
     .openedBy = cmd::kOpenConjunctionAnalyzer,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kConjunctionAnalyzerHelp,
     .openingPeriod = 1},
    {.mode = OverdueChart,
     .caption = "'OVERDUE' Chart",
     .menu = "MENU4",
     .open = open<OverdueChartScreen>,
     .openedBy = cmd::kOpenOverdueChart,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kOverdueChartHelp,
     // As on every period screen, although the rating always covers two years.
     .openingPeriod = 1},
    {.mode = FrequencyChartDates,
     .caption = "Frequency Chart - Select Date",
     .menu = "MENU5",
     .open = openDates<FrequencyChartDates, kChartDates>,
     .openedBy = cmd::kOpenFrequencyChartDates,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kFrequencyChartDatesHelp,
     .greyedWhileCovered = kChartDateItems,
     .refreshCommand = cmd::kDateRefresh,
     .opening = startAtNewestDraw,
     .selects = DateSelection::SelectedDraw,
     .answers = kDateSteps},
    {.mode = Patterns,
     .caption = "Patterns",
     .menu = "MENU6",
     .open = open<PatternsScreen>,
     .openedBy = cmd::kOpenPatterns,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kPatternsHelp,
     .refreshCommand = cmd::kPatternsRefresh,
     .afterNumberStep = RefreshCommand,
     .openingPeriod = 1},
    {.mode = EntryDates,
     .caption = "Enter New or Change Old Data - Select Date",
     .menu = "MENU7",
     .open = openDates<EntryDates, kEntryDates>,
     .openedBy = cmd::kOpenEntryDates,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kEntryDatesHelp,
     .greyedWhileCovered = kEntryDateItems,
     .refreshCommand = cmd::kDateRefresh,
     .opening = startAtNewestRow,
     .selects = DateSelection::EntryRow,
     .needsEveryDraw = true,
     .answers = kDateSteps},
    {.mode = TrendGraphDates,
     .caption = "Archives - Trend Graph Select Date",
     .menu = "MENU8",
     .open = openDates<TrendGraphDates, kGraphDates>,
     .openedBy = cmd::kOpenTrendGraphDates,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kTrendGraphDatesHelp,
     .greyedWhileCovered = kGraphDateItems,
     .refreshCommand = cmd::kDateRefresh,
     .opening = startAtFirstDraw,
     .selects = DateSelection::SelectedDraw,
     .answers = kDateSteps},
    {.mode = SkippingHabit,
     .caption = "Skipping Habit Table",
     .menu = "MENU9",
     .open = open<SkippingHabitScreen>,
     .openedBy = cmd::kOpenSkippingHabit,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kSkippingHabitHelp,
     .refreshCommand = cmd::kSkippingRefresh,
     .afterNumberStep = RefreshCommand,
     .afterChoice = RefreshCommand,
     .openingPeriod = 1},
    {.mode = RandomNumbers,
     .caption = "Random Numbers Generator",
     .menu = "MENU0",
     .open = open<RandomNumbersScreen>,
     .openedBy = cmd::kOpenRandomNumbers,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kRandomNumbersHelp,
     .opening = sortRandomSet,
     .answers = kGenerator},
    {.mode = FrequencyChart,
     .caption = "Frequency Chart",
     .menu = "MENU_1",
     .open = open<FrequencyChartScreen>,
     .openedBy = cmd::kViewSelection,
     .liesOver = FrequencyChartDates,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kFrequencyChartHelp},
    {.mode = TrendGraph,
     .caption = "Trend Graph",
     .menu = "MENU_2",
     .open = open<TrendGraphScreen>,
     .openedBy = cmd::kViewSelection,
     .liesOver = TrendGraphDates,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kTrendGraphHelp,
     .afterNumberStep = WholeClient,
     .afterChoice = WholeClient},
    {.mode = DrawEntry,
     .caption = "Enter New Data",
     .menu = "MENU_3",
     .open = open<DrawEntryScreen>,
     .openedBy = cmd::kViewSelection,
     .liesOver = EntryDates,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kDrawEntryHelp,
     .refreshCommand = cmd::kEntryGridRefresh,
     .opening = draftOfEntryRow,
     .answers = kSave},
    {.mode = Backtest,
     .caption = "Backtest",
     .menu = "MENU_B",
     .open = open<BacktestScreen>,
     .openedBy = cmd::kOpenBacktest,
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kBacktestHelp,
     .opening = startBacktest,
     .answers = kBacktestSpans},
}};

// The table is read by its modes' numbers.
constexpr bool rowsInModeOrder() {
  // Row i must hold the mode numbered i: RandomNumbers, mode 10, has to be the eleventh row. The
  // first row out of place ends the check.
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (modeNumber(kRows[i].mode) != static_cast<int>(i)) return false;
  }
  return true;
}
// Two swapped rows stop the build here; otherwise screenRow would return the caption, commands and
// opener of another screen.
static_assert(rowsInModeOrder());

}  // namespace

// A mode number outside the table makes at throw std::out_of_range instead of reading past the
// end.
const ScreenRow& screenRow(ScreenMode mode) {
  return kRows.at(static_cast<std::size_t>(modeNumber(mode)));
}

const ScreenRow* rowOpenedFrom(ScreenMode mode, int command) {
  for (const ScreenRow& row : kRows) {
    // The command alone does not name a screen, because three rows share kViewSelection: over
    // TrendGraphDates it finds TrendGraph, over EntryDates it finds DrawEntry. The main row is
    // never returned, since its empty liesOver equals no mode.
    if (row.liesOver == mode && row.openedBy == command) return &row;
  }
  // A caller has to test for null before passing the row on to openScreen, which takes a
  // reference.
  return nullptr;
}

// The row must have an opener, which rules out the main window's row, where it is null.
// needsEveryDraw is not tested at this point.
ProgramWindow& openScreen(ui::WindowSystem& system, AppState& state, const ScreenRow& row,
                          ui::Window& parent) {
  state.screenMode = row.mode;
  // Patterns, with 1, starts at the two-year period whatever was chosen before; Backtest, with 0,
  // leaves the chosen period alone.
  if (row.openingPeriod != 0) state.selectedPeriod = row.openingPeriod;
  // Has to come before the build, so that the entry screen, for one, finds its draft in the state.
  // A row with no such function takes over what the screen below left: TrendGraph starts from the
  // draw selected on its date screen.
  if (row.opening != nullptr) row.opening(state);
  return row.open(system, state, parent);
}

}  // namespace mirrabel
