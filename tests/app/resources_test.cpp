/*
 * Checks the menus, dialog templates and pictures built into the program against expected values
 * written out here. Screens are reached through their screen table rows: a row leads to its menu,
 * the menu's last bar item to help commands, and a help command to its dialog template. Small
 * helpers flatten menu items into lists of texts or commands, so that one comparison covers both
 * content and order. The pictures are compared pixel by pixel with the PNG files in the source
 * tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Pictures.h"
#include "app/ScreenTable.h"
#include "base/Result.h"
#include "platform/Color.h"
#include "platform/Surface.h"
#include "platform/libpng/ReadPng.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"

namespace mirrabel {
namespace {

using ui::DialogControl;
using ui::MenuItemResource;

// Takes one level of a menu and does not go into popups, so a caller passes the bar or the
// children of one item.
std::vector<std::string> texts(const std::vector<MenuItemResource>& items) {
  std::vector<std::string> found;
  for (const MenuItemResource& item : items) found.push_back(item.text);
  return found;
}

std::vector<int> commands(const std::vector<MenuItemResource>& items) {
  std::vector<int> found;
  for (const MenuItemResource& item : items) found.push_back(item.command);
  return found;
}

// Walks the items depth first and keeps menu order. A popup adds the commands of its children but
// not its own, so the result holds just the commands at the ends of the tree.
void collectCommands(const std::vector<MenuItemResource>& items, std::vector<int>& found) {
  for (const MenuItemResource& item : items) {
    if (item.isPopup()) {
      collectCommands(item.children, found);
    } else {
      found.push_back(item.command);
    }
  }
}

TEST(Menus, MainMenuHasAboutSpeechAndTheHelpOfEveryAnalysisInItsOrder) {
  const ui::MenuResource& main = menuOf(screenRow(ScreenMode::Main));
  // These are assertions because the checks below index bar[0] to bar[2], which must exist.
  ASSERT_EQ(main.name, "MENUM");
  ASSERT_EQ(texts(main.bar), (std::vector<std::string>{"About", "Speech", "Help"}));
  EXPECT_FALSE(main.bar[0].rightAligned);
  EXPECT_EQ(texts(main.bar[0].children),
            (std::vector<std::string>{"About Quorvane 'Mirrabel' Analyzer"}));
  EXPECT_EQ(commands(main.bar[0].children), (std::vector<int>{12}));
  EXPECT_FALSE(main.bar[1].rightAligned);
  EXPECT_EQ(texts(main.bar[1].children), (std::vector<std::string>{"Speak Screens"}));
  EXPECT_EQ(commands(main.bar[1].children), (std::vector<int>{13}));
  EXPECT_TRUE(main.bar[2].rightAligned);
  // The order is that of the menu, not of the numbers: 117 comes before 116 and 115. The texts
  // below pair with these by position, so 117 is the Skipping Habit Table and 115 is the data
  // entry help.
  EXPECT_EQ(commands(main.bar[2].children),
            (std::vector<int>{109, 110, 111, 112, 113, 114, 117, 116, 115, 118}));
  EXPECT_EQ(texts(main.bar[2].children),
            (std::vector<std::string>{
                "Frequency Analyzer Help", "Regression Analyzer Help", "Conjunction Analyzer Help",
                "'OVERDUE' Chart Help", "Frequency Chart Help", "'Patterns' Help",
                "Skipping Habit Table Help", "Archives and Trend Graph Help",
                "Enter New or Change Old Data Help", "Random Generator Help"}));
}

// The shared templates, and those the screens bring in files of their own.
std::vector<const ui::DialogTemplate*> everyDialog() {
  // The shared templates come first, then those found only through a screen's help item. Looking
  // each name up among the shared ones keeps a shared template from being listed again for the
  // screen that uses it.
  std::vector<const ui::DialogTemplate*> dialogs;
  for (const ui::DialogTemplate& dialog : dialogTemplates()) dialogs.push_back(&dialog);
  for (const ScreenRow& row : screenRows()) {
    const ui::DialogTemplate* own = helpDialogOf(row.helpItem);
    // A row whose help item has no dialog gives null and is passed over.
    if (own != nullptr && findDialogTemplate(own->name) == nullptr) dialogs.push_back(own);
  }
  return dialogs;
}

TEST(Menus, EveryScreenMenuEndsWithItsOneHelpItemAtTheRight) {
  struct Case {
    ScreenMode mode;
    const char* menu;
    std::vector<std::string> bar;
    const char* helpText;
    int helpCommand;
  };
  // Screens that come in two stages have four-digit help commands of their own: the main menu's
  // 113 becomes 1131 on the date selection and 1132 on the chart. The same goes for 115 with 1151
  // and 1152, and for 116 with 1161 and 1162.
  const Case cases[] = {
      {ScreenMode::RandomNumbers, "MENU0", {"Help"}, "Random Number Generator Help", 118},
      {ScreenMode::FrequencyAnalyzer, "MENU1", {"Help"}, "Frequency Analyzer Help", 109},
      {ScreenMode::RegressionAnalyzer,
       "MENU2",
       {"Number to Test", "Help"},
       "Regression Analyzer Help",
       110},
      {ScreenMode::ConjunctionAnalyzer, "MENU3", {"Help"}, "Conjunction Analyzer Help", 111},
      {ScreenMode::OverdueChart, "MENU4", {"Help"}, "'OVERDUE' Chart Help", 112},
      {ScreenMode::FrequencyChartDates,
       "MENU5",
       {"Go Back", "Go Forward", "Help"},
       "Frequency Chart - Select Date Help",
       1131},
      {ScreenMode::Patterns, "MENU6", {"Help"}, "Patterns Help", 114},
      {ScreenMode::EntryDates, "MENU7", {"Help"}, "Entering New or Changing Old Data Help", 1151},
      {ScreenMode::TrendGraphDates,
       "MENU8",
       {"Go Back", "Go Forward", "Help"},
       "Archives and Trend Graph - Select Date Help",
       1161},
      {ScreenMode::SkippingHabit,
       "MENU9",
       {"Number to Test", "Time Period", "Help"},
       "Skipping Habit Table Help",
       117},
      {ScreenMode::FrequencyChart, "MENU_1", {"Help"}, "Frequency Chart Help", 1132},
      {ScreenMode::TrendGraph, "MENU_2", {"Number to Test", "Help"}, "Trend Graph Help", 1162},
      {ScreenMode::DrawEntry, "MENU_3", {"Help"}, "Enter New or Change Old Data Help", 1152},
      {ScreenMode::Backtest, "MENU_B", {"Help"}, "Backtest Help", 119},
  };
  for (const Case& c : cases) {
    const ui::MenuResource& menu = menuOf(screenRow(c.mode));
    EXPECT_EQ(menu.name, c.menu);
    // Comparing the whole bar first also proves that it is not empty, which back() below relies
    // on.
    ASSERT_EQ(texts(menu.bar), c.bar) << c.menu;
    // Stops before the last item, which is Help and is checked separately. With Help alone on the
    // bar the loop does not run.
    for (std::size_t i = 0; i + 1 < menu.bar.size(); ++i) {
      EXPECT_FALSE(menu.bar[i].rightAligned) << c.menu << " " << menu.bar[i].text;
    }
    const MenuItemResource& help = menu.bar.back();
    EXPECT_TRUE(help.rightAligned) << c.menu;
    ASSERT_EQ(help.children.size(), 1u) << c.menu;
    EXPECT_EQ(help.children[0].text, c.helpText) << c.menu;
    EXPECT_EQ(help.children[0].command, c.helpCommand) << c.menu;
  }
  // Ten menus from MENU0 to MENU9 and three from MENU_1 to MENU_3 make 13. The MENU_B used above
  // and the main menu's MENUM are not part of this count.
  EXPECT_EQ(menuResources().size(), 13u) << "MENU0..MENU9, MENU_1..MENU_3";
}

// The 51 numbers fill rows of seven: seven full rows give 49, and the eighth popup holds 50 and
// 51. The spaces inside the row titles are part of the expected text.
TEST(Menus, NumberToTestIsTheSameEightPopupsOfNumbersInEveryMenu) {
  const std::vector<std::string> rows{
      "   1    2    3    4    5    6    7", "   8    9  10  11  12  13  14",
      " 15  16  17  18  19  20  21",        " 22  23  24  25  26  27  28",
      " 29  30  31  32  33  34  35",        " 36  37  38  39  40  41  42",
      " 43  44  45  46  47  48  49",        " 50  51"};
  std::vector<int> everyNumber;
  // A number's command is 600 plus the number, so 601 stands for 1 and 651 for 51.
  for (int n = 601; n <= 651; ++n) everyNumber.push_back(n);
  for (const char* name : {"MENU2", "MENU9", "MENU_2"}) {
    const MenuItemResource& numbers = menuResource(name).bar.front();
    ASSERT_EQ(numbers.text, "Number to Test") << name;
    EXPECT_EQ(texts(numbers.children), rows) << name;
    std::vector<int> found;
    collectCommands(numbers.children, found);
    // The popups are flattened in menu order, so a number that is missing, repeated or in the
    // wrong row fails here.
    EXPECT_EQ(found, everyNumber) << name;
    EXPECT_EQ(texts(numbers.children[0].children),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    // The one-digit items in this popup carry two leading spaces, while those of the first popup
    // have none.
    EXPECT_EQ(texts(numbers.children[1].children),
              (std::vector<std::string>{"  8", "  9", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(texts(numbers.children[7].children), (std::vector<std::string>{"50", "51"}));
  }
}

TEST(Menus, DrawStepsAndTimePeriods) {
  // Both menus have Go Back at bar[0] and Go Forward at bar[1]. The two popups show the same steps
  // but send different commands, 301 to 304 for back and 401 to 404 for forward, so 200 draws
  // forward is 402.
  for (const char* name : {"MENU5", "MENU8"}) {
    const ui::MenuResource& menu = menuResource(name);
    const std::vector<std::string> steps{"  100 Draws", "  200 Draws", "  500 Draws", "1000 Draws"};
    EXPECT_EQ(texts(menu.bar[0].children), steps) << name;
    EXPECT_EQ(commands(menu.bar[0].children), (std::vector<int>{301, 302, 303, 304})) << name;
    EXPECT_EQ(texts(menu.bar[1].children), steps) << name;
    EXPECT_EQ(commands(menu.bar[1].children), (std::vector<int>{401, 402, 403, 404})) << name;
  }
  // In MENU9 the time periods come second on the bar, after Number to Test.
  const MenuItemResource& periods = menuResource("MENU9").bar[1];
  EXPECT_EQ(texts(periods.children),
            (std::vector<std::string>{"Past 2 Years", "Past Year", "Past 6 Months", "Past 3 Months",
                                      "Past 6 Weeks", "Since October 18, 1986"}));
  EXPECT_EQ(commands(periods.children), (std::vector<int>{101, 102, 103, 104, 105, 106}));
}

// A failed lookup yields a menu with no items instead of an error. Names must match in full:
// "MENU10" does not fall back to MENU1.
TEST(Menus, AnUnknownNameGivesAnEmptyMenu) {
  EXPECT_TRUE(menuResource("MENU10").bar.empty());
  EXPECT_TRUE(menuResource("menum").bar.empty());
  EXPECT_EQ(menuResource("").name, "");
}

TEST(DialogTemplates, EveryHelpCommandOpensItsTemplateWithItsCaption) {
  struct Case {
    int command;
    const char* name;
    const char* caption;
  };
  // These are twenty different templates, three more than the shared table holds according to the
  // count below. So helpDialogOf() must also find templates that are not in that table.
  const Case cases[] = {
      {109, "DIALOG_1", "Frequency Analyses Help"},
      {110, "DIALOG_2", "Regression Analyses Help"},
      {111, "DIALOG_3", "Conjunction Analyses Help"},
      {112, "DIALOG_4", "'OVERDUE' Chart Analyses Help"},
      {113, "DIALOG_5", "Frequency Chart Help"},
      {1131, "DIALOG_5A", "Frequency Chart - Select Date Help"},
      {1132, "DIALOG_5B", "Frequency Chart Help"},
      {114, "DIALOG_6", "'PATTERNS' Analyses Help"},
      {115, "DIALOG_7", "Enter New or Change Old Data Help"},
      {1151, "DIALOG_7A", "Enter New or Change Old Data - Select Date Help"},
      {1152, "DIALOG_7B", "Enter New or Change Old Data Help"},
      {116, "DIALOG_8", "Archives and Trend Graph Help"},
      {1161, "DIALOG_8A", "Archives and Trend Graph - Select Date Help"},
      {1162, "DIALOG_8B", "Trend Graph Help"},
      {117, "DIALOG_9", "Skipping Habit Table Help"},
      {118, "DIALOG_0", "Random Number Generator Help"},
      {119, "DIALOG_B", "Backtest Help"},
      {120, "DIALOG_K", "My Tickets Help"},
      {121, "DIALOG_N", "New Ticket Help"},
      {12, "ABOUT", "About "},
  };
  for (const Case& c : cases) {
    const ui::DialogTemplate* dialog = helpDialogOf(c.command);
    ASSERT_NE(dialog, nullptr) << c.command;
    EXPECT_EQ(dialog->name, c.name) << c.command;
    EXPECT_EQ(dialog->caption, c.caption) << c.command;
  }
  // Mostly the near neighbours of real commands: 13 follows About's 12, 108 and 122 lie on either
  // side of 109 to 121, and 1130 and 1133 on either side of 1131 and 1132. A lookup by range
  // instead of exact number would fail here.
  for (int other : {0, 1, 13, 108, 122, 1130, 1133, 1013}) {
    EXPECT_EQ(helpDialogOf(other), nullptr) << other;
  }
  EXPECT_EQ(dialogTemplates().size(), 17u) << "the shared ones";
  EXPECT_EQ(findDialogTemplate("DIALOG_10"), nullptr);
}

// Starts from the screen table, so the help items of a newly added row are checked without a
// change here. Just the last bar item is followed, so About, which stands first on the main menu,
// is covered by the test above instead.
TEST(DialogTemplates, EveryHelpItemOfEveryMenuHasItsDialog) {
  for (const ScreenRow& row : screenRows()) {
    const ui::MenuResource& menu = menuOf(row);
    std::vector<int> found;
    collectCommands(menu.bar.back().children, found);
    for (int command : found) {
      EXPECT_NE(helpDialogOf(command), nullptr) << menu.name << " " << command;
    }
  }
}

TEST(DialogTemplates, EachEndsWithOneOkButtonOfIdOne) {
  for (const ui::DialogTemplate* each : everyDialog()) {
    const ui::DialogTemplate& dialog = *each;
    int buttons = 0;
    for (const DialogControl& control : dialog.controls) {
      // Texts, icons and frames are skipped, so the count below is of buttons alone.
      if (control.kind != DialogControl::Kind::Button) continue;
      ++buttons;
      EXPECT_EQ(control.text, "OK") << dialog.name;
      EXPECT_EQ(control.id, 1) << dialog.name;
      EXPECT_EQ(control.rect.width, 40) << dialog.name;
      EXPECT_EQ(control.rect.height, 18) << dialog.name;
    }
    EXPECT_EQ(buttons, 1) << dialog.name;
    // Together with the count of one, this makes the OK button the last control, after all the
    // texts.
    EXPECT_EQ(dialog.controls.back().kind, DialogControl::Kind::Button) << dialog.name;
  }
}

TEST(DialogTemplates, HoldTheQuotedTextsWhereTheyAreEasyToGetWrong) {
  struct Case {
    const char* dialog;
    std::size_t control;
    const char* text;
    ui::DialogUnitRect rect;
  };
  // The index is the control's place in its template, so inserting or moving a control there
  // shifts these cases. The wording is exact, oddities included: DIALOG_5A has "Ahead,8" without a
  // space and "to Last Entered Draw", where DIALOG_8A has "Ahead, 8" and "to the Last Entered
  // Draw".
  const Case cases[] = {
      {"DIALOG_5A",
       4,
       "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw "
       "Ahead,8 Draws Ahead, to First Entered Draw (Saturday October 18, 1986), or to Last "
       "Entered Draw.",
       {12, 73, 178, 36}},
      {"DIALOG_2",
       4,
       "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual "
       "Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown "
       "in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
       {6, 64, 265, 27}},
      {"DIALOG_4",
       1,
       "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, "
       "and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).",
       {6, 35, 180, 28}},
      {"DIALOG_7B",
       4,
       "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, "
       "save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering "
       "just Click 'Exit without Saving' Button.",
       {6, 81, 265, 27}},
      {"DIALOG_7A", 0, "Enter New or Change Old Number(s) (up to 208 Draws Back).", {6, 3, 198, 9}},
      {"DIALOG_8A",
       4,
       "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw "
       "Ahead, 8 Draws Ahead, to First Entered Draw (Saturday October 18, 1986), or to the Last "
       "Entered Draw.",
       {10, 74, 176, 36}},
      {"DIALOG_9", 8, "6. Since Saturday October 18, 1986", {15, 64, 145, 9}},
      {"DIALOG_8B",
       0,
       "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
       {6, 3, 168, 17}},
      {"ABOUT", 0, "Quorvane 'Mirrabel 6/51' Analyzer", {9, 15, 131, 9}},
      {"ABOUT", 2, "for the Linux Desktop", {24, 64, 100, 10}},
  };
  for (const Case& c : cases) {
    const ui::DialogTemplate* dialog = findDialogTemplate(c.dialog);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    // Must hold before the control is taken by index, since an index past the end is not checked
    // there.
    ASSERT_LT(c.control, dialog->controls.size()) << c.dialog;
    const DialogControl& control = dialog->controls[c.control];
    EXPECT_EQ(control.kind, DialogControl::Kind::Text) << c.dialog;
    EXPECT_EQ(control.text, c.text) << c.dialog;
    // The four sides are compared one by one, so that a failure tells which of them is off.
    EXPECT_EQ(control.rect.x, c.rect.x) << c.dialog << " " << c.text;
    EXPECT_EQ(control.rect.y, c.rect.y) << c.dialog << " " << c.text;
    EXPECT_EQ(control.rect.width, c.rect.width) << c.dialog << " " << c.text;
    EXPECT_EQ(control.rect.height, c.rect.height) << c.dialog << " " << c.text;
  }
}

TEST(DialogTemplates, AboutCentresItsTextsAroundTheIconInsideABlackFrame) {
  const ui::DialogTemplate& about = *findDialogTemplate("ABOUT");
  EXPECT_EQ(about.rect.x, 85);
  EXPECT_EQ(about.rect.y, 14);
  EXPECT_EQ(about.rect.width, 149);
  EXPECT_EQ(about.rect.height, 145);
  // The indexes below rely on these five controls and their order: text, icon, text, frame and,
  // last as in the other dialogs, the OK button.
  ASSERT_EQ(about.controls.size(), 5u);
  EXPECT_TRUE(about.controls[0].centred);
  EXPECT_TRUE(about.controls[2].centred);
  EXPECT_EQ(about.controls[1].kind, DialogControl::Kind::Icon);
  // An icon control carries the name of its picture in its text; "QM" is also the name of the
  // application icon's bitmap, checked further down.
  EXPECT_EQ(about.controls[1].text, "QM");
  EXPECT_EQ(about.controls[3].kind, DialogControl::Kind::Frame);
  EXPECT_EQ(about.controls[3].rect.x, 8);
  EXPECT_EQ(about.controls[3].rect.height, 106);
  for (const ui::DialogTemplate* dialog : everyDialog()) {
    if (dialog->name == "ABOUT") continue;
    for (const DialogControl& control : dialog->controls) {
      EXPECT_FALSE(control.centred) << dialog->name << ": help texts are left-aligned";
    }
  }
}

// The standard 16 colours, half intensity being 127.
const std::set<std::string> kStandardColours{
    "#000000", "#7f0000", "#007f00", "#7f7f00", "#00007f", "#7f007f", "#007f7f", "#c0c0c0",
    "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};

// The build compiles the pictures in decoded by its own tool: the program
// must get every pixel that libpng reads from the committed PNG.
TEST(Pictures, AreTheCommittedPngsInTheSixteenStandardColours) {
  struct Case {
    const gfx::Bitmap& bitmap;
    const char* name;
    int width;
    int height;
    const char* png;
  };
  const Case cases[] = {
      {mainPicture(), "BITMAP_1", 312, 137, "bitmap_1.png"},
      {applicationIcon(), "QM", 32, 32, "qm_icon.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bitmap.name, c.name);
    EXPECT_EQ(c.bitmap.pixels.width(), c.width) << c.name;
    EXPECT_EQ(c.bitmap.pixels.height(), c.height) << c.name;
    // MIRRABEL_SOURCE_DIR has to be a string literal set by the build, because it is joined to
    // "/resources" at compile time. The PNG is read from the source tree, so the test needs that
    // tree when it runs.
    const Result<gfx::Surface> committed =
        gfx::readPng(std::filesystem::path(MIRRABEL_SOURCE_DIR "/resources") / c.png);
    // The result may hold an error instead of a surface, so this has to stop the test before the
    // surface is used.
    ASSERT_TRUE(committed) << committed.error().message();
    EXPECT_EQ(committed->width(), c.width) << c.png;
    EXPECT_EQ(committed->height(), c.height) << c.png;
    // The pixels are compared as one flat run, which says nothing about shape: 32 by 32 and 64 by
    // 16 both give 1024 pixels. The width and height checks above close that gap.
    EXPECT_TRUE(committed->pixels() == c.bitmap.pixels.pixels())
        << c.name << " differs from " << c.png;
    std::set<std::string> used;
    // Gathering the colours in a set first means a wrong one is reported once per picture, not
    // once for each of up to 42744 pixels. hex() must give the lower-case form used in
    // kStandardColours, as the strings are compared exactly.
    for (const gfx::Color& colour : c.bitmap.pixels.pixels()) used.insert(colour.hex());
    for (const std::string& colour : used) {
      EXPECT_TRUE(kStandardColours.contains(colour)) << c.name << " uses " << colour;
    }
    EXPECT_GE(used.size(), 4u) << c.name << " is a picture, not a blank";
  }
}

}  // namespace
}  // namespace mirrabel
