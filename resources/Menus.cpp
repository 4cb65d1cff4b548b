#include "resources/Menus.h"

#include <string>
#include <utility>
#include <vector>

namespace mirrabel {

namespace {

using ui::MenuItemResource;
using ui::MenuResource;

MenuItemResource item(std::string text, int command) {
  return {std::move(text), command, {}};
}

MenuItemResource popup(std::string text, std::vector<MenuItemResource> items) {
  return {std::move(text), 0, std::move(items)};
}

// Every bar ends with its Help pop-up at the right end.
MenuItemResource helpPopup(std::vector<MenuItemResource> items) {
  return {"Help", 0, std::move(items), true};
}

// The texts of the eight number pop-ups; the items are the bare numbers
// except "  8" and "  9", padded to line up under the two-digit ones.
MenuItemResource numberToTestPopup() {
  struct Row {
    const char* text;
    int first;
    int last;
  };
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
      numbers.push_back(item((n == 8 || n == 9 ? "  " : "") + std::to_string(n), 600 + n));
    }
    rows.push_back(popup(row.text, std::move(numbers)));
  }
  return popup("Number to Test", std::move(rows));
}

std::vector<MenuItemResource> drawSteps(int firstCommand) {
  return {item("  100 Draws", firstCommand), item("  200 Draws", firstCommand + 1),
          item("  500 Draws", firstCommand + 2), item("1000 Draws", firstCommand + 3)};
}

std::vector<MenuResource> buildMenus() {
  const MenuItemResource goBack = popup("Go Back", drawSteps(301));
  const MenuItemResource goForward = popup("Go Forward", drawSteps(401));
  return {
      {"MENUM",
       {popup("About", {item("About Quorvane 'Mirrabel' Analyzer", 12)}),
        helpPopup(
            {item("Frequency Analyzer Help", 109), item("Regression Analyzer Help", 110),
             item("Conjunction Analyzer Help", 111), item("'OVERDUE' Chart Help", 112),
             item("Frequency Chart Help", 113), item("'Patterns' Help", 114),
             item("Skipping Habit Table Help", 117), item("Archives and Trend Graph Help", 116),
             item("Enter New or Change Old Data Help", 115), item("Random Generator Help", 118)})}},
      {"MENU0", {helpPopup({item("Random Number Generator Help", 118)})}},
      {"MENU1", {helpPopup({item("Frequency Analyzer Help", 109)})}},
      {"MENU2", {numberToTestPopup(), helpPopup({item("Regression Analyzer Help", 110)})}},
      {"MENU3", {helpPopup({item("Conjunction Analyzer Help", 111)})}},
      {"MENU4", {helpPopup({item("'OVERDUE' Chart Help", 112)})}},
      {"MENU5", {goBack, goForward, helpPopup({item("Frequency Chart - Select Date Help", 1131)})}},
      {"MENU6", {helpPopup({item("Patterns Help", 114)})}},
      {"MENU7", {helpPopup({item("Entering New or Changing Old Data Help", 1151)})}},
      {"MENU8",
       {goBack, goForward, helpPopup({item("Archives and Trend Graph - Select Date Help", 1161)})}},
      {"MENU9",
       {numberToTestPopup(),
        popup("Time Period", {item("Past 2 Years", 101), item("Past Year", 102),
                              item("Past 6 Months", 103), item("Past 3 Months", 104),
                              item("Past 6 Weeks", 105), item("Since October 18, 1986", 106)}),
        helpPopup({item("Skipping Habit Table Help", 117)})}},
      {"MENU_1", {helpPopup({item("Frequency Chart Help", 1132)})}},
      {"MENU_2", {numberToTestPopup(), helpPopup({item("Trend Graph Help", 1162)})}},
      {"MENU_3", {helpPopup({item("Enter New or Change Old Data Help", 1152)})}},
  };
}

}  // namespace

std::span<const ui::MenuResource> menuResources() {
  static const std::vector<MenuResource> menus = buildMenus();
  return menus;
}

const ui::MenuResource& menuResource(std::string_view name) {
  static const MenuResource none;
  for (const MenuResource& menu : menuResources()) {
    if (menu.name == name) return menu;
  }
  return none;
}

}  // namespace mirrabel
