/*
 * Defines the shared menu bars as nested data and finds them by name. menuItem, menuPopup and
 * helpPopup make the single entries, buildMenus combines them into bars, and menuResources keeps
 * the result in a static that menuResource searches. The command numbers in the items tie a bar to
 * the code that handles its choices.
 */
#include "resources/Menus.h"

#include <string>
#include <utility>
#include <vector>

#include "core/CommandIds.h"

namespace mirrabel {

using ui::MenuItemResource;
using ui::MenuResource;

MenuItemResource menuItem(std::string text, int command) {
  return {std::move(text), command, {}};
}

// A pop-up carries 0 in the place of a command, as it opens its items; a menuItem is the reverse,
// with a command and an empty list.
MenuItemResource menuPopup(std::string text, std::vector<MenuItemResource> items) {
  return {std::move(text), 0, std::move(items)};
}

MenuItemResource helpPopup(std::vector<MenuItemResource> items) {
  // The final true is what sets this pop-up apart from menuPopup("Help", ...).
  return {"Help", 0, std::move(items), true};
}

namespace {

// The texts of the eight number pop-ups; the items are the bare numbers
// except "  8" and "  9", padded to line up under the two-digit ones.
MenuItemResource numberToTestPopup() {
  struct Row {
    const char* text;
    int first;
    int last;
  };
  // Seven numbers to a row, 7 x 7 = 49, and a last row for 50 and 51. The text and the range of a
  // row are separate, so change them together.
  constexpr Row kRows[] = {
      {"   1    2    3    4    5    6    7", 1, 7}, {"   8    9  10  11  12  13  14", 8, 14},
      {" 15  16  17  18  19  20  21", 15, 21},      {" 22  23  24  25  26  27  28", 22, 28},
      {" 29  30  31  32  33  34  35", 29, 35},      {" 36  37  38  39  40  41  42", 36, 42},
      {" 43  44  45  46  47  48  49", 43, 49},      {" 50  51", 50, 51},
  };
  std::vector<MenuItemResource> rows;
  for (const Row& row : kRows) {
    std::vector<MenuItemResource> numbers;
    for (int n = row.first; n <= row.last; ++n) {
      // Number n gets the command kFirstNumberToTest + n - 1: 1 gives the first command and 51 the
      // first + 50, so the 51 values must stay consecutive and free of other commands.
      numbers.push_back(menuItem((n == 8 || n == 9 ? "  " : "") + std::to_string(n),
                                 cmd::kFirstNumberToTest + n - 1));
    }
    rows.push_back(menuPopup(row.text, std::move(numbers)));
  }
  return menuPopup("Number to Test", std::move(rows));
}

// The four steps take consecutive commands in this order, so 500 draws is firstCommand + 2.
// Reordering the items changes what each command means.
std::vector<MenuItemResource> drawSteps(int firstCommand) {
  return {menuItem("  100 Draws", firstCommand), menuItem("  200 Draws", firstCommand + 1),
          menuItem("  500 Draws", firstCommand + 2), menuItem("1000 Draws", firstCommand + 3)};
}

std::vector<MenuResource> buildMenus() {
  // MENU5 and MENU8 each get a copy of these two pop-ups, so both bars send the same commands.
  const MenuItemResource goBack = menuPopup("Go Back", drawSteps(cmd::kFirstGoBack));
  const MenuItemResource goForward = menuPopup("Go Forward", drawSteps(cmd::kFirstGoForward));
  return {
      {"MENU0", {helpPopup({menuItem("Random Number Generator Help", cmd::kRandomNumbersHelp)})}},
      {"MENU1", {helpPopup({menuItem("Frequency Analyzer Help", cmd::kFrequencyAnalyzerHelp)})}},
      {"MENU2",
       {numberToTestPopup(),
        helpPopup({menuItem("Regression Analyzer Help", cmd::kRegressionAnalyzerHelp)})}},
      {"MENU3",
       {helpPopup({menuItem("Conjunction Analyzer Help", cmd::kConjunctionAnalyzerHelp)})}},
      {"MENU4", {helpPopup({menuItem("'OVERDUE' Chart Help", cmd::kOverdueChartHelp)})}},
      {"MENU5",
       {goBack, goForward,
        helpPopup(
            {menuItem("Frequency Chart - Select Date Help", cmd::kFrequencyChartDatesHelp)})}},
      {"MENU6", {helpPopup({menuItem("Patterns Help", cmd::kPatternsHelp)})}},
      {"MENU7",
       {helpPopup({menuItem("Entering New or Changing Old Data Help", cmd::kEntryDatesHelp)})}},
      {"MENU8",
       {goBack, goForward,
        helpPopup(
            {menuItem("Archives and Trend Graph - Select Date Help", cmd::kTrendGraphDatesHelp)})}},
      {"MENU9",
       {numberToTestPopup(),
        menuPopup("Time Period", {menuItem("Past 2 Years", cmd::kFirstPeriodItem),
                                  menuItem("Past Year", cmd::kFirstPeriodItem + 1),
                                  menuItem("Past 6 Months", cmd::kFirstPeriodItem + 2),
                                  menuItem("Past 3 Months", cmd::kFirstPeriodItem + 3),
                                  menuItem("Past 6 Weeks", cmd::kFirstPeriodItem + 4),
                                  menuItem("Since October 18, 1986", cmd::kLastPeriodItem)}),
        helpPopup({menuItem("Skipping Habit Table Help", cmd::kSkippingHabitHelp)})}},
      {"MENU_1", {helpPopup({menuItem("Frequency Chart Help", cmd::kFrequencyChartHelp)})}},
      {"MENU_2",
       {numberToTestPopup(), helpPopup({menuItem("Trend Graph Help", cmd::kTrendGraphHelp)})}},
      {"MENU_3", {helpPopup({menuItem("Enter New or Change Old Data Help", cmd::kDrawEntryHelp)})}},
  };
}

}  // namespace

std::span<const ui::MenuResource> menuResources() {
  static const std::vector<MenuResource> menus = buildMenus();
  return menus;
}

const ui::MenuResource& menuResource(std::string_view name) {
  // Static because a reference to it is returned, which must outlive the call.
  static const MenuResource none;
  for (const MenuResource& menu : menuResources()) {
    if (menu.name == name) return menu;
  }
  return none;
}

}  // namespace mirrabel
