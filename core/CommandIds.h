#pragma once

// The numbers of every command a menu item, a button or the program itself
// sends. Scripts name them by these numbers (`button 1000`, `menu 114`), so
// they never change; everything else names them by these constants.
namespace mirrabel::cmd {

// Main menu.
inline constexpr int kAbout = 12;
// The Speech pop-up's one item: the screens spoken, or no longer.
inline constexpr int kSpeakScreens = 13;
// The help of each analysis, 109..118, in the main menu and the screens' menus.
inline constexpr int kFrequencyAnalyzerHelp = 109;
inline constexpr int kRegressionAnalyzerHelp = 110;
inline constexpr int kConjunctionAnalyzerHelp = 111;
inline constexpr int kOverdueChartHelp = 112;
inline constexpr int kFrequencyChartMainHelp = 113;
inline constexpr int kPatternsHelp = 114;
inline constexpr int kEntryMainHelp = 115;
inline constexpr int kTrendGraphMainHelp = 116;
inline constexpr int kSkippingHabitHelp = 117;
inline constexpr int kRandomNumbersHelp = 118;
// The help items of the date-selection screens and of the screens over them.
inline constexpr int kFrequencyChartDatesHelp = 1131;
inline constexpr int kFrequencyChartHelp = 1132;
inline constexpr int kEntryDatesHelp = 1151;
inline constexpr int kDrawEntryHelp = 1152;
inline constexpr int kTrendGraphDatesHelp = 1161;
inline constexpr int kTrendGraphHelp = 1162;
inline constexpr int kBacktestHelp = 119;
inline constexpr int kMyTicketsHelp = 120;
inline constexpr int kNewTicketHelp = 121;

// The main window's buttons, each opening one analysis screen.
inline constexpr int kOpenFrequencyAnalyzer = 1000;
inline constexpr int kOpenRegressionAnalyzer = 1001;
inline constexpr int kOpenConjunctionAnalyzer = 1002;
inline constexpr int kOpenOverdueChart = 1003;
inline constexpr int kOpenFrequencyChartDates = 1004;
inline constexpr int kOpenPatterns = 1005;
inline constexpr int kOpenEntryDates = 1006;
inline constexpr int kOpenTrendGraphDates = 1007;
inline constexpr int kOpenSkippingHabit = 1008;
inline constexpr int kOpenRandomNumbers = 1009;
inline constexpr int kFirstOpenScreen = kOpenFrequencyAnalyzer;
inline constexpr int kLastOpenScreen = kOpenRandomNumbers;
inline constexpr int kExitProgram = 1010;
// The T key of the main window: the backtest of the pick methods.
inline constexpr int kOpenBacktest = 1030;
// Its span buttons: the last two years' draws, or every draw from 209.
inline constexpr int kBacktestTwoYears = 1031;
inline constexpr int kBacktestAllDraws = 1032;
// The K key of the main window: the user's tickets against the draws.
inline constexpr int kOpenMyTickets = 1040;
// Its buttons: the ticket before and after the selected one in the book,
// the picture of its newest 208 draws or of every draw it was played for,
// the picker of a new ticket, and the removal of the selected one.
inline constexpr int kTicketDown = 1041;
inline constexpr int kTicketUp = 1042;
inline constexpr int kTicketsTwoYears = 1043;
inline constexpr int kTicketsAllDraws = 1044;
inline constexpr int kNewTicket = 1045;
inline constexpr int kRemoveTicket = 1046;
// The answer Remove to the question that Remove Ticket asks.
inline constexpr int kRemoveTicketAnswered = 1047;
// The picker of a new ticket: its save, and the steps of its first and last draw.
inline constexpr int kSaveTicket = 1050;
inline constexpr int kFirstDrawDown = 1051;
inline constexpr int kFirstDrawUp = 1052;
inline constexpr int kLastDrawDown = 1053;
inline constexpr int kLastDrawUp = 1054;
inline constexpr int kNoLastDraw = 1055;

// "Save New Data and Exit" on the entry screen: the number of the first main
// button, told apart by the mode.
inline constexpr int kSaveEntry = 1000;
// "Exit" of the screens over a date-selection screen ("Exit without Saving"
// on the entry screen).
inline constexpr int kExitSecondScreen = 1012;
// "Exit" of the screens over the main window.
inline constexpr int kExitScreen = 1013;
// Escape on a screen: it leaves as its exit does, asking first about a
// complete draw on the entry screen that is not saved.
inline constexpr int kLeaveScreen = 1014;

// Tested number and period.
inline constexpr int kNumberDown = 1015;
inline constexpr int kNumberUp = 1016;
// "Number to Test" menu items: 601..651 choose the numbers 1..51.
inline constexpr int kFirstNumberToTest = 601;
inline constexpr int kLastNumberToTest = 651;
constexpr int numberOfNumberToTest(int command) {
  return command - kFirstNumberToTest + 1;
}
constexpr int numberToTestItem(int number) {
  return kFirstNumberToTest + number - 1;
}
// "Time Period" menu items: 101..106 choose the periods 1..6.
inline constexpr int kFirstPeriodItem = 101;
inline constexpr int kLastPeriodItem = 106;
constexpr int periodOfPeriodItem(int command) {
  return command - kFirstPeriodItem + 1;
}
// Period buttons "2 Years" .. "6 Weeks": 717..721 choose the periods 1..5.
inline constexpr int kFirstPeriodButton = 717;
inline constexpr int kLastPeriodButton = 721;
constexpr int periodOfPeriodButton(int command) {
  return command - kFirstPeriodButton + 1;
}
constexpr int periodButtonOf(int period) {
  return kFirstPeriodButton + period - 1;
}

// "Generate New Random Numbers".
inline constexpr int kGenerateRandomSet = 1019;

// Date selection: the button that opens the second screen over the selection,
// and the steps through the draws.
inline constexpr int kViewSelection = 1020;
inline constexpr int kOneDrawBack = 1021;
inline constexpr int kOneDrawAhead = 1022;
inline constexpr int kEightDrawsBack = 1023;
inline constexpr int kEightDrawsAhead = 1024;
inline constexpr int kFirstEnteredDraw = 1025;
inline constexpr int kLastEnteredDraw = 1026;
// "Go Back" and "Go Forward" menu items: 100, 200, 500 and 1000 draws.
inline constexpr int kFirstGoBack = 301;
inline constexpr int kLastGoBack = 304;
inline constexpr int kFirstGoForward = 401;
inline constexpr int kLastGoForward = 404;

// What a click or key on a screen asks for, which no menu item or button
// sends. A press on number n of the entry screen's grid, 2001..2051.
inline constexpr int kFirstEntryNumber = 2001;
inline constexpr int kLastEntryNumber = 2051;
constexpr int entryNumberCommand(int number) {
  return kFirstEntryNumber + number - 1;
}
constexpr int numberOfEntryCommand(int command) {
  return command - kFirstEntryNumber + 1;
}
// A click on day d of the month a date-selection screen shows, 2101..2131.
inline constexpr int kFirstCalendarDay = 2101;
inline constexpr int kLastCalendarDay = 2131;
constexpr int calendarDayCommand(int day) {
  return kFirstCalendarDay + day - 1;
}
constexpr int dayOfCalendarCommand(int command) {
  return command - kFirstCalendarDay + 1;
}

}  // namespace mirrabel::cmd
