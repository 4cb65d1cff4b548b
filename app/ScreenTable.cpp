/*
 * Holds one constant row per screen mode and the functions that look rows up and open screens from
 * them. A row names its screen's menu, help, opening command, the mode it lies over and the steps
 * to run, so most lookups are a walk over the table, while screenRow indexes it by mode number.
 * The opening and figure steps write into the shared AppState, and the screen built afterwards
 * works from that state. openScreen therefore keeps a fixed order: mode, period, opening step,
 * figures, then the window. makeScreenFigures repeats the figures step alone for the current mode.
 * Two compile-time checks hold the table to the order and key form the lookups rely on.
 */
#include "app/ScreenTable.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "analysis/Backtest.h"
#include "analysis/DrawDateCheck.h"
#include "analysis/EntryDraft.h"
#include "analysis/PickMethods.h"
#include "analysis/RandomSet.h"
#include "app/Handlers.h"
#include "app/MainMenu.h"
#include "app/ScreenSentences.h"
#include "app/TicketHandlers.h"
#include "core/CommandIds.h"
#include "core/SelectedDate.h"
#include "history/PeriodTables.h"
#include "history/TwoYearTable.h"
#include "platform/Key.h"
#include "resources/BacktestResources.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"
#include "resources/TicketResources.h"
#include "screens/BacktestScreen.h"
#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/DateSelectionScreen.h"
#include "screens/DrawEntryScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/MyTicketsScreen.h"
#include "screens/NewTicketScreen.h"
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

// Gives the construction of a screen type the one plain signature that a row's open field can
// hold. The type is fixed when the row names the instantiation, so openScreen can call through the
// pointer without knowing which screen it makes.
template <class Screen>
ProgramWindow& open(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent) {
  return system.open<Screen>(input, parent);
}

// The mode and the look are template arguments because the row's function pointer has no room for
// them as parameters. The look is bound by reference, so it has to be an object with static
// storage, such as the constants below; a local or temporary would not compile.
template <ScreenMode mode, const DateScreenLook& look>
ProgramWindow& openDates(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent) {
  // What the screen selects is read from the mode's own row at the time of opening, so it is
  // written down once, in the table. The lookup goes through screenRow because the rows are
  // defined further down and themselves refer to this function.
  return system.open<DateSelectionScreen>(input, parent, mode, look, screenRow(mode).selects);
}

constexpr DateScreenLook kChartDates{"View Chart", 330,
                                     "Select End-Date for the Chart using Calendar", true};
constexpr DateScreenLook kEntryDates{"Enter/Change Data", 350,
                                     "Please use Calendar to Select the Date", false};
constexpr DateScreenLook kGraphDates{"View Graph", 324,
                                     "Select Start-Date for the Graph using Calendar", true};

void startAtNewestDraw(AppState& state, const ProgramServices&) {
  // The index is set before the date is composed, so that the date belongs to the draw just chosen
  // and not to the one selected earlier.
  state.selectedDraw = state.view().lastDrawIndex();
  composeSelectedDate(state, DateSelection::SelectedDraw);
}
void startAtFirstDraw(AppState& state, const ProgramServices&) {
  // Draws are counted from 1 here, so the graph's start date opens at the oldest draw, the
  // opposite end from the chart's end date.
  state.selectedDraw = 1;
  composeSelectedDate(state, DateSelection::SelectedDraw);
}
void startAtNewestRow(AppState& state, const ProgramServices&) {
  // This screen selects a table row instead of a draw index, hence the other DateSelection value
  // below. The row stays in the state, and draftOfEntryRow reads it when the entry screen opens
  // over this one.
  state.entryRow = kTableRows;
  composeSelectedDate(state, DateSelection::EntryRow);
}
// The screen shows the set in ascending order, and so does the state from then on.
void sortRandomSet(AppState& state, const ProgramServices&) {
  sortAscending(state.randomSet);
}
// The clock is read once, here: the screen's warning of a date far ahead
// stays as it opened.
void draftOfEntryRow(AppState& state, const ProgramServices& services) {
  // Relies on entryRow having been set by the date selection that lies beneath the entry screen.
  state.entryDraft = EntryDraft::ofRow(state.view().table(), state.entryRow);
  // Clears what an earlier entry may have left, so the new draft starts without a pending toggle.
  state.entryToggle.reset();
  // The row test comes first, so today's date is asked for only when the row is the next draw's.
  // For a row that holds an earlier draw the flag is simply false.
  state.entryDateBeyondNextDraw =
      state.entryRow == kNextDrawRow &&
      isBeyondNextDraw(state.view().lastDrawIndex() + 1, services.today());
}
// The two years first, as on every period screen; the random picks stay the
// same while the screen is open.
void startBacktest(AppState& state, const ProgramServices& services) {
  // Both values have to be in place before runScreenBacktest, which openScreen calls straight
  // after this step.
  state.screenChoice = cmd::kBacktestTwoYears;
  state.screenSeed = services.clock();
}

// Every method over the span of the chosen button, as of the view's draw.
void runScreenBacktest(AppState& state) {
  const HistoryView view = state.view();
  // Any choice other than the all-draws command counts as two years.
  const BacktestReach reach = state.screenChoice == cmd::kBacktestAllDraws
                                  ? BacktestReach::AllDraws
                                  : BacktestReach::TwoYears;
  // The seed is the one stored at opening, so switching from two years to all draws and back runs
  // with the same seed and does not reshuffle the random picks.
  state.backtest = runBacktest(view.draws(), backtestSpan(reach, view.lastDrawIndex()),
                               kAllPickMethods, state.screenSeed);
}

// The simulated chance figures of the two screens that show them, for the
// table the view ends at.
void makeOverdueChance(AppState& state) {
  // With chance hidden nothing is computed, and envelopes made earlier are left as they are.
  if (state.chanceShown) state.chanceEnvelopes.makeOverdue(state.view().drawIndexOfRow(1));
}
void makeNumbersEvidence(AppState& state) {
  // The old evidence is dropped before the test, so hiding chance leaves the state empty instead
  // of keeping figures from an earlier table.
  state.numbersEvidence.reset();
  if (state.chanceShown) state.numbersEvidence = historyEvidence(state.view()).numberFamily;
}
void makeSlopeChance(AppState& state) {
  if (!state.chanceShown) return;
  // The regression screen shows all its periods at once, so the slopes are made for the whole
  // range and not just for selectedPeriod. Each period uses the draw index of the table's first
  // row.
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    state.chanceEnvelopes.makeSlopes(k, state.view().drawIndexOfRow(1));
  }
}

// Each pair is the first and last command of a range, both included. A command numbered between
// two ends is thereby answered too, which matters when new command numbers are given out. The
// three date-selection rows share this list.
constexpr CommandRange kDateSteps[] = {{cmd::kOneDrawBack, cmd::kLastEnteredDraw},
                                       {cmd::kFirstGoBack, cmd::kLastGoBack},
                                       {cmd::kFirstGoForward, cmd::kLastGoForward},
                                       {cmd::kFirstCalendarDay, cmd::kLastCalendarDay}};
// A single command is written as a range whose two ends are equal.
constexpr CommandRange kGenerator[] = {{cmd::kGenerateRandomSet, cmd::kGenerateRandomSet}};
constexpr CommandRange kEntry[] = {{cmd::kSaveEntry, cmd::kSaveEntry},
                                   {cmd::kFirstEntryNumber, cmd::kLastEntryNumber}};
constexpr CommandRange kTicketBook[] = {{cmd::kTicketDown, cmd::kTicketUp},
                                        {cmd::kRemoveTicket, cmd::kRemoveTicketAnswered}};
// The entry-number commands also stand in kEntry. The same numbers serve both screens, and the row
// of the open screen decides who answers them.
constexpr CommandRange kTicketPicker[] = {{cmd::kSaveTicket, cmd::kNoLastDraw},
                                          {cmd::kFirstEntryNumber, cmd::kLastEntryNumber}};

// In the order of the modes' numbers.
constexpr ScreenRow kRows[] = {
    {.mode = Main,
     .caption = "Quorvane 'Mirrabel' Analyzer",
     .menu = mainMenu,
     .open = nullptr,
     .openedBy = 0,
     .liesOver = std::nullopt,
     .closedBy = cmd::kExitProgram,
     .helpItem = cmd::kAbout,
     .helpDialog = "ABOUT",
     .sentences = mainWindowSentences},
    {.mode = FrequencyAnalyzer,
     .caption = "Frequency Analyzer",
     .menu = "MENU1",
     .open = open<FrequencyAnalyzerScreen>,
     .openedBy = cmd::kOpenFrequencyAnalyzer,
     .button = {"Frequency Analyses", Rect::ofSize(10, 260, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kFrequencyAnalyzerHelp,
     .helpDialog = "DIALOG_1",
     .mainHelpText = "Frequency Analyzer Help",
     .openingPeriod = 1,
     .figures = makeNumbersEvidence,
     .sentences = frequencyAnalyzerSentences},
    {.mode = RegressionAnalyzer,
     .caption = "Regression Analyzer",
     .menu = "MENU2",
     .open = open<RegressionAnalyzerScreen>,
     .openedBy = cmd::kOpenRegressionAnalyzer,
     .button = {"Regression Analyses", Rect::ofSize(30, 295, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kRegressionAnalyzerHelp,
     .helpDialog = "DIALOG_2",
     .mainHelpText = "Regression Analyzer Help",
     // As on every screen that opens with the two-year period; this one shows all five.
     .openingPeriod = 1,
     .figures = makeSlopeChance,
     .sentences = regressionAnalyzerSentences},
    {.mode = ConjunctionAnalyzer,
     .caption = "Conjunction Analyzer",
     .menu = "MENU3",
     .open = open<ConjunctionAnalyzerScreen>,
     .openedBy = cmd::kOpenConjunctionAnalyzer,
     .button = {"Conjunction Analyses", Rect::ofSize(50, 330, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kConjunctionAnalyzerHelp,
     .helpDialog = "DIALOG_3",
     .mainHelpText = "Conjunction Analyzer Help",
     .openingPeriod = 1,
     .sentences = conjunctionAnalyzerSentences},
    {.mode = OverdueChart,
     .caption = "'OVERDUE' Chart",
     .menu = "MENU4",
     .open = open<OverdueChartScreen>,
     .openedBy = cmd::kOpenOverdueChart,
     .button = {"'OVERDUE' Chart", Rect::ofSize(70, 365, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kOverdueChartHelp,
     .helpDialog = "DIALOG_4",
     .mainHelpText = "'OVERDUE' Chart Help",
     // As on every period screen, although the rating always covers two years.
     .openingPeriod = 1,
     .figures = makeOverdueChance,
     .sentences = overdueChartSentences},
    {.mode = FrequencyChartDates,
     .caption = "Frequency Chart - Select Date",
     .menu = "MENU5",
     .open = openDates<FrequencyChartDates, kChartDates>,
     .openedBy = cmd::kOpenFrequencyChartDates,
     .button = {"Frequency Chart", Rect::ofSize(90, 400, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kFrequencyChartDatesHelp,
     .helpDialog = "DIALOG_5A",
     .mainHelpText = "Frequency Chart Help",
     .mainHelpItem = cmd::kFrequencyChartMainHelp,
     .mainHelpDialog = "DIALOG_5",
     .opening = startAtNewestDraw,
     .selects = DateSelection::SelectedDraw,
     .answers = kDateSteps,
     .sentences = chartDatesSentences},
    {.mode = Patterns,
     .caption = "Patterns",
     .menu = "MENU6",
     .open = open<PatternsScreen>,
     .openedBy = cmd::kOpenPatterns,
     .button = {"Patterns", Rect::ofSize(399, 260, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kPatternsHelp,
     .helpDialog = "DIALOG_6",
     .mainHelpText = "'Patterns' Help",
     // A click on a band chooses the number as Number to Test does.
     .afterNumberStep = PaintNow,
     .afterChoice = PaintNow,
     .openingPeriod = 1,
     .sentences = patternsSentences},
    {.mode = EntryDates,
     .caption = "Enter New or Change Old Data - Select Date",
     .menu = "MENU7",
     .open = openDates<EntryDates, kEntryDates>,
     .openedBy = cmd::kOpenEntryDates,
     .button = {"Enter New or Change Old Data", Rect::ofSize(339, 365, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kEntryDatesHelp,
     .helpDialog = "DIALOG_7A",
     .mainHelpText = "Enter New or Change Old Data Help",
     .mainHelpItem = cmd::kEntryMainHelp,
     .mainHelpDialog = "DIALOG_7",
     .opening = startAtNewestRow,
     .selects = DateSelection::EntryRow,
     .needsEveryDraw = true,
     .answers = kDateSteps,
     .sentences = entryDatesSentences},
    {.mode = TrendGraphDates,
     .caption = "Archives - Trend Graph Select Date",
     .menu = "MENU8",
     .open = openDates<TrendGraphDates, kGraphDates>,
     .openedBy = cmd::kOpenTrendGraphDates,
     .button = {"Archives and Trend Analyses", Rect::ofSize(359, 330, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kTrendGraphDatesHelp,
     .helpDialog = "DIALOG_8A",
     .mainHelpText = "Archives and Trend Graph Help",
     .mainHelpItem = cmd::kTrendGraphMainHelp,
     .mainHelpDialog = "DIALOG_8",
     .opening = startAtFirstDraw,
     .selects = DateSelection::SelectedDraw,
     .answers = kDateSteps,
     .sentences = chartDatesSentences},
    {.mode = SkippingHabit,
     .caption = "Skipping Habit Table",
     .menu = "MENU9",
     .open = open<SkippingHabitScreen>,
     .openedBy = cmd::kOpenSkippingHabit,
     .button = {"Skipping Habit Table", Rect::ofSize(379, 295, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kSkippingHabitHelp,
     .helpDialog = "DIALOG_9",
     .mainHelpText = "Skipping Habit Table Help",
     .afterNumberStep = PaintNow,
     .afterChoice = PaintNow,
     .openingPeriod = 1,
     .sentences = skippingHabitSentences},
    {.mode = RandomNumbers,
     .caption = "Random Numbers Generator",
     .menu = "MENU0",
     .open = open<RandomNumbersScreen>,
     .openedBy = cmd::kOpenRandomNumbers,
     .button = {"Random Generator", Rect::ofSize(319, 400, 229, 35)},
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kRandomNumbersHelp,
     .helpDialog = "DIALOG_0",
     .mainHelpText = "Random Generator Help",
     .opening = sortRandomSet,
     .answers = kGenerator,
     .sentences = randomNumbersSentences},
    {.mode = FrequencyChart,
     .caption = "Frequency Chart",
     .menu = "MENU_1",
     .open = open<FrequencyChartScreen>,
     .openedBy = cmd::kViewSelection,
     .liesOver = FrequencyChartDates,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kFrequencyChartHelp,
     .helpDialog = "DIALOG_5B",
     .sentences = frequencyChartSentences},
    {.mode = TrendGraph,
     .caption = "Trend Graph",
     .menu = "MENU_2",
     .open = open<TrendGraphScreen>,
     .openedBy = cmd::kViewSelection,
     .liesOver = TrendGraphDates,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kTrendGraphHelp,
     .helpDialog = "DIALOG_8B",
     .afterNumberStep = WholeClient,
     .afterChoice = WholeClient,
     .sentences = trendGraphSentences},
    {.mode = DrawEntry,
     .caption = "Enter New Data",
     .menu = "MENU_3",
     .open = open<DrawEntryScreen>,
     .openedBy = cmd::kViewSelection,
     .liesOver = EntryDates,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kDrawEntryHelp,
     .helpDialog = "DIALOG_7B",
     .opening = draftOfEntryRow,
     .answers = kEntry,
     .sentences = drawEntrySentences},
    {.mode = Backtest,
     .caption = "Backtest",
     .menu = backtestMenu,
     .open = open<BacktestScreen>,
     .openedBy = cmd::kOpenBacktest,
     .key = 'T',
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kBacktestHelp,
     .helpDialog = backtestHelpDialog,
     .opening = startBacktest,
     .figures = runScreenBacktest,
     .choices = {cmd::kBacktestTwoYears, cmd::kBacktestAllDraws},
     .sentences = backtestSentences},
    {.mode = MyTickets,
     .caption = "My Tickets",
     .menu = myTicketsMenu,
     .open = open<MyTicketsScreen>,
     .openedBy = cmd::kOpenMyTickets,
     .key = 'K',
     .liesOver = Main,
     .closedBy = cmd::kExitScreen,
     .helpItem = cmd::kMyTicketsHelp,
     .helpDialog = myTicketsHelpDialog,
     .opening = openTicketBook,
     .figures = makeTicketFigures,
     .answers = kTicketBook,
     .choices = {cmd::kTicketsTwoYears, cmd::kTicketsAllDraws},
     .sentences = myTicketsSentences},
    {.mode = NewTicket,
     .caption = "New Ticket",
     .menu = newTicketMenu,
     .open = open<NewTicketScreen>,
     .openedBy = cmd::kNewTicket,
     .liesOver = MyTickets,
     .closedBy = cmd::kExitSecondScreen,
     .helpItem = cmd::kNewTicketHelp,
     .helpDialog = newTicketHelpDialog,
     .opening = startNewTicket,
     .needsTicketBook = true,
     .answers = kTicketPicker,
     .sentences = newTicketSentences},
};

// The table is read by its modes' numbers.
constexpr bool rowsInModeOrder() {
  // Compares each row's mode number with its position, so a row inserted or moved out of place
  // stops the build. FrequencyChart, for example, has to be the row at index 11, after Main at 0
  // and the ten screens that follow it.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (modeNumber(kRows[i].mode) != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(rowsInModeOrder());

// A key reaches a window as its capital or digit (platform/Key.h), so a row
// names it so.
constexpr bool rowKeysAsWindowsGetThem() {
  for (const ScreenRow& row : kRows) {
    // Zero means that the screen has no key.
    if (row.key == 0) continue;
    const std::optional<ui::Key> key = ui::characterKey(row.key);
    // The key is turned into a window key and back, and must return unchanged. The rows' 'T' and
    // 'K' do; a character that has no key, or comes back as another one, fails the check.
    if (!key || ui::keyCharacter(*key) != row.key) return false;
  }
  return true;
}
static_assert(rowKeysAsWindowsGetThem());

}  // namespace

// Indexes directly, without a search or a range check: rowsInModeOrder makes position and mode
// number agree, and the mode passed must have a row. The reference stays valid for the whole run,
// since the table is static.
const ScreenRow& screenRow(ScreenMode mode) {
  return std::span<const ScreenRow>(kRows)[static_cast<std::size_t>(modeNumber(mode))];
}

std::span<const ScreenRow> screenRows() {
  return kRows;
}

// Lists the screens that open over the main window in the order they are read there: the left
// column of buttons from top to bottom, then the right column, then the screens without a button.
// The pointers refer to the static table, so the caller may keep them.
std::vector<const ScreenRow*> rowsInMainOrder() {
  constexpr int kScreenMiddle = 320;
  std::vector<const ScreenRow*> rows;
  for (const ScreenRow& row : kRows) {
    if (row.liesOver == Main) rows.push_back(&row);
  }
  // The sort key compares false before true. "Frequency Analyses" spans 10 to 239, its middle 124
  // is below 320, so it falls in the left column; "Patterns" spans 399 to 628 with its middle at
  // 513 and falls in the right. Within a column the top edge decides, which puts the archives
  // button at 330 before the data entry button at 365, although their rows stand the other way
  // round.
  auto place = [](const ScreenRow* row) {
    const Rect& button = row->button.place;
    return std::tuple{row->button.text.empty(), (button.left + button.right) / 2 >= kScreenMiddle,
                      button.top};
  };
  // Backtest and My Tickets have no button and so compare equal; the stable sort keeps them in
  // table order.
  std::stable_sort(rows.begin(), rows.end(), [&place](const ScreenRow* a, const ScreenRow* b) {
    return place(a) < place(b);
  });
  return rows;
}

// The command alone is not enough: kViewSelection opens the chart, the graph or the entry screen,
// depending on the date screen it comes from. The main window's own row lies over nothing, so it
// is not found from any mode. Null means that the command opens no screen here.
const ScreenRow* rowOpenedFrom(ScreenMode mode, int command) {
  for (const ScreenRow& row : kRows) {
    if (row.liesOver == mode && row.openedBy == command) return &row;
  }
  return nullptr;
}

const ScreenRow* rowOpenedByKey(ScreenMode mode, char key) {
  for (const ScreenRow& row : kRows) {
    // The test for zero keeps a key of 0 from matching the rows that have none. The comparison is
    // exact, so the key must arrive as the capital or digit the row uses.
    if (row.liesOver == mode && row.key != 0 && row.key == key) return &row;
  }
  return nullptr;
}

// A menu is given either as a function that supplies it, as for the backtest and ticket screens,
// or as a resource name. The function wins when there is one.
const ui::MenuResource& menuOf(const ScreenRow& row) {
  return row.menu.own != nullptr ? row.menu.own() : menuResource(row.menu.name);
}

// Finds the dialog for a help command, whichever screen it belongs to. A date-selection row
// carries two: kFrequencyChartDatesHelp leads to DIALOG_5A and kFrequencyChartMainHelp to
// DIALOG_5. A command that belongs to no row gives null, so the caller has to test the result.
const ui::DialogTemplate* helpDialogOf(int command) {
  auto dialogOf = [](const DialogRef& dialog) {
    return dialog.own != nullptr ? &dialog.own() : findDialogTemplate(dialog.name);
  };
  for (const ScreenRow& row : kRows) {
    // Zero marks an absent help item, so a command of 0 must not match it.
    if (row.helpItem != 0 && row.helpItem == command) return dialogOf(row.helpDialog);
    if (row.mainHelpItem != 0 && row.mainHelpItem == command) return dialogOf(row.mainHelpDialog);
  }
  return nullptr;
}

// Prepares the state for a screen and then builds its window. The row must have an open function,
// which the main window's row does not. For the backtest, the opening step stores choice and seed,
// the figures step runs the methods with them, and the window is built last, when the results are
// ready.
ProgramWindow& openScreen(Handlers& handlers, const ScreenRow& row, ui::Window& parent) {
  AppState& state = handlers.values();
  state.screenMode = row.mode;
  // Zero leaves the selected period as it stands.
  if (row.openingPeriod != 0) state.selectedPeriod = row.openingPeriod;
  if (row.opening != nullptr) row.opening(state, handlers.services());
  if (row.figures != nullptr) row.figures(state);
  return row.open(handlers.system(), handlers, parent);
}

// Remakes the figures after a change while the screen is open. The opening step is not repeated,
// so the user's choice and the backtest's seed survive. A screen without a figures step is left
// alone.
void makeScreenFigures(AppState& state) {
  if (const ScreenFigures figures = screenRow(state.screenMode).figures) figures(state);
}

}  // namespace mirrabel
