#include "screens/ScreenTable.h"

#include <array>

#include "analysis/EntryDraft.h"
#include "analysis/RandomSet.h"
#include "core/CommandIds.h"
#include "core/SelectedDate.h"
#include "history/TwoYearTable.h"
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

template <class Screen>
ProgramWindow& open(ui::WindowSystem& system, AppState& state, ui::Window& parent) {
  return system.open<Screen>(state, parent);
}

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

void startAtNewestDraw(AppState& state) {
  state.selectedDraw = state.view().lastDrawIndex();
  composeSelectedDate(state, DateSelection::Draw);
}
void startAtFirstDraw(AppState& state) {
  state.selectedDraw = 1;
  composeSelectedDate(state, DateSelection::Draw);
}
void startAtNewestRow(AppState& state) {
  state.entryRow = kTableRows;
  composeSelectedDate(state, DateSelection::EntryRow);
}
// The screen shows the set in ascending order, and so does the state from then on.
void sortRandomSet(AppState& state) {
  sortAscending(state.randomSet);
}
void draftOfEntryRow(AppState& state) {
  state.entryDraft = EntryDraft::ofRow(state.view().table(), state.entryRow);
}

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

constexpr CommandRange kDateSteps[] = {{cmd::kOneDrawBack, cmd::kLastEnteredDraw},
                                       {cmd::kFirstGoBack, cmd::kLastGoBack},
                                       {cmd::kFirstGoForward, cmd::kLastGoForward}};
constexpr CommandRange kGenerator[] = {{cmd::kGenerateRandomSet, cmd::kGenerateRandomSet}};
constexpr CommandRange kSave[] = {{cmd::kSaveEntry, cmd::kSaveEntry}};

// In the order of the modes' numbers.
constexpr std::array<ScreenRow, kScreenModeCount> kRows{{
    {Main,
     "Quorvane 'Mirrabel' Analyzer",
     "MENUM",
     nullptr,
     0,
     std::nullopt,
     cmd::kExitProgram,
     0,
     kMainItems,
     0,
     ChartArea,
     ChartArea,
     0,
     nullptr,
     DateSelection::None,
     {}},
    {FrequencyAnalyzer,
     "Frequency Analyzer",
     "MENU1",
     open<FrequencyAnalyzerScreen>,
     cmd::kOpenFrequencyAnalyzer,
     Main,
     cmd::kExitScreen,
     cmd::kFrequencyAnalyzerHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     1,
     nullptr,
     DateSelection::None,
     {}},
    {RegressionAnalyzer,
     "Regression Analyzer",
     "MENU2",
     open<RegressionAnalyzerScreen>,
     cmd::kOpenRegressionAnalyzer,
     Main,
     cmd::kExitScreen,
     cmd::kRegressionAnalyzerHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     1,
     nullptr,
     DateSelection::None,
     {}},
    {ConjunctionAnalyzer,
     "Conjunction Analyzer",
     "MENU3",
     open<ConjunctionAnalyzerScreen>,
     cmd::kOpenConjunctionAnalyzer,
     Main,
     cmd::kExitScreen,
     cmd::kConjunctionAnalyzerHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     1,
     nullptr,
     DateSelection::None,
     {}},
    // The period is set as on every period screen, although the rating always covers two years.
    {OverdueChart,
     "'OVERDUE' Chart",
     "MENU4",
     open<OverdueChartScreen>,
     cmd::kOpenOverdueChart,
     Main,
     cmd::kExitScreen,
     cmd::kOverdueChartHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     1,
     nullptr,
     DateSelection::None,
     {}},
    {FrequencyChartDates, "Frequency Chart - Select Date", "MENU5",
     openDates<FrequencyChartDates, kChartDates>, cmd::kOpenFrequencyChartDates, Main,
     cmd::kExitScreen, cmd::kFrequencyChartDatesHelp, kChartDateItems, cmd::kDateRefresh, ChartArea,
     ChartArea, 0, startAtNewestDraw, DateSelection::Draw, kDateSteps},
    {Patterns,
     "Patterns",
     "MENU6",
     open<PatternsScreen>,
     cmd::kOpenPatterns,
     Main,
     cmd::kExitScreen,
     cmd::kPatternsHelp,
     {},
     cmd::kPatternsRefresh,
     RefreshCommand,
     ChartArea,
     1,
     nullptr,
     DateSelection::None,
     {}},
    {EntryDates, "Enter New or Change Old Data - Select Date", "MENU7",
     openDates<EntryDates, kEntryDates>, cmd::kOpenEntryDates, Main, cmd::kExitScreen,
     cmd::kEntryDatesHelp, kEntryDateItems, cmd::kDateRefresh, ChartArea, ChartArea, 0,
     startAtNewestRow, DateSelection::EntryRow, kDateSteps},
    {TrendGraphDates, "Archives - Trend Graph Select Date", "MENU8",
     openDates<TrendGraphDates, kGraphDates>, cmd::kOpenTrendGraphDates, Main, cmd::kExitScreen,
     cmd::kTrendGraphDatesHelp, kGraphDateItems, cmd::kDateRefresh, ChartArea, ChartArea, 0,
     startAtFirstDraw, DateSelection::Draw, kDateSteps},
    {SkippingHabit,
     "Skipping Habit Table",
     "MENU9",
     open<SkippingHabitScreen>,
     cmd::kOpenSkippingHabit,
     Main,
     cmd::kExitScreen,
     cmd::kSkippingHabitHelp,
     {},
     cmd::kSkippingRefresh,
     RefreshCommand,
     RefreshCommand,
     1,
     nullptr,
     DateSelection::None,
     {}},
    {RandomNumbers,
     "Random Numbers Generator",
     "MENU0",
     open<RandomNumbersScreen>,
     cmd::kOpenRandomNumbers,
     Main,
     cmd::kExitScreen,
     cmd::kRandomNumbersHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     0,
     sortRandomSet,
     DateSelection::None,
     kGenerator},
    {FrequencyChart,
     "Frequency Chart",
     "MENU_1",
     open<FrequencyChartScreen>,
     cmd::kViewSelection,
     FrequencyChartDates,
     cmd::kExitSecondScreen,
     cmd::kFrequencyChartHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     0,
     nullptr,
     DateSelection::None,
     {}},
    {TrendGraph,
     "Trend Graph",
     "MENU_2",
     open<TrendGraphScreen>,
     cmd::kViewSelection,
     TrendGraphDates,
     cmd::kExitSecondScreen,
     cmd::kTrendGraphHelp,
     {},
     0,
     ChartArea,
     ChartArea,
     0,
     nullptr,
     DateSelection::None,
     {}},
    {DrawEntry,
     "Enter New Data",
     "MENU_3",
     open<DrawEntryScreen>,
     cmd::kViewSelection,
     EntryDates,
     cmd::kExitSecondScreen,
     cmd::kDrawEntryHelp,
     {},
     cmd::kEntryGridRefresh,
     ChartArea,
     ChartArea,
     0,
     draftOfEntryRow,
     DateSelection::None,
     kSave},
}};

// The table is read by its modes' numbers.
constexpr bool rowsInModeOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (modeNumber(kRows[i].mode) != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(rowsInModeOrder());

}  // namespace

const ScreenRow& screenRow(ScreenMode mode) {
  return kRows.at(static_cast<std::size_t>(modeNumber(mode)));
}

const ScreenRow* rowOpenedFrom(ScreenMode mode, int command) {
  for (const ScreenRow& row : kRows) {
    if (row.liesOver == mode && row.openedBy == command) return &row;
  }
  return nullptr;
}

ProgramWindow& openScreen(ui::WindowSystem& system, AppState& state, const ScreenRow& row,
                          ui::Window& parent) {
  state.screenMode = row.mode;
  if (row.openingPeriod != 0) state.selectedPeriod = row.openingPeriod;
  if (row.opening != nullptr) row.opening(state);
  return row.open(system, state, parent);
}

}  // namespace mirrabel
