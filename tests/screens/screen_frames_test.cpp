/*
 * Starts the whole program once per screen, gets to that screen through button commands, and
 * compares the active window with a table row: its caption, its buttons and the first op it
 * painted. The client size is the same for all of them, 638 by 440. Expected ops are held as the
 * log's own JSON text, so a change in that format fails here as well as a change in the drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/DrawingLog.h"
#include "shell/shell_fixture.h"

namespace mirrabel::testing {
namespace {

// Comparing whole lists of these catches a missing, extra or reordered button as well as a moved
// one.
struct ButtonLayout {
  int id;
  std::string text;
  int x, y, width, height;
  friend bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};

// GoogleTest finds this through the type's namespace, so it must stay beside ButtonLayout. A
// failure then reads like 1013 "Exit" 7,395 625x40.
void PrintTo(const ButtonLayout& b, std::ostream* out) {
  *out << b.id << " \"" << b.text << "\" " << b.x << "," << b.y << " " << b.width << "x"
       << b.height;
}

// The opening is a script with one command per line, empty for the main window. "button 1007" and
// then "button 1020" leads through the date selection to the trend graph.
struct ScreenLayout {
  std::string opening;
  std::string caption;
  std::vector<ButtonLayout> buttons;  // in creation order, the Tab order
  std::string border;                 // the first op of the paint, as the log writes it
};

// Right and bottom are one more than the 636 and 438 of a frame's lines because a rectangle leaves
// those edges out. The closing newline belongs to the op's text.
const std::string kFilledRed =
    "{\"op\":\"rect\",\"left\":1,\"top\":1,\"right\":637,\"bottom\":439,\"width\":3,"
    "\"color\":\"#ff0000\",\"fill\":\"#c0c0c0\"}\n";
// Only the top side of a line-drawn border, since that is the frame's first op; the other three
// sides are not compared here.
std::string frameSide(const char* color) {
  return std::string(
             "{\"op\":\"line\",\"x1\":1,\"y1\":1,\"x2\":636,\"y2\":1,\"width\":3,"
             "\"style\":\"solid\",\"color\":\"") +
         color + "\"}\n";
}

// Buttons follow each other every 104 pixels from 7. The last is 105 wide, so that the row ends at
// 632.
const std::vector<ButtonLayout> kPeriodRow{
    {717, "2 Years", 7, 395, 104, 40},    {718, "1 Year", 111, 395, 104, 40},
    {719, "6 Months", 215, 395, 104, 40}, {720, "3 Months", 319, 395, 104, 40},
    {721, "6 Weeks", 423, 395, 104, 40},  {1013, "Exit", 527, 395, 105, 40},
};

// The three date screens share these buttons. With entry set there is no "First Entered Draw", and
// "Last Entered Draw" spans both columns, 300 pixels instead of 150.
std::vector<ButtonLayout> dateButtons(const std::string& openText, bool entry) {
  std::vector<ButtonLayout> buttons{{1020, openText, 318, 310, 310, 60},
                                    {1013, "Exit", 318, 370, 310, 60},
                                    {1021, "1 Draw Back", 10, 310, 150, 40},
                                    {1023, "8 Draws Back", 10, 350, 150, 40}};
  // Its place between 1023 and 1022 matters, because the list is compared in creation order and
  // not by id.
  if (!entry) buttons.push_back({1025, "First Entered Draw", 10, 390, 150, 40});
  buttons.push_back({1022, "1 Draw Ahead", 160, 310, 150, 40});
  buttons.push_back({1024, "8 Draws Ahead", 160, 350, 150, 40});
  buttons.push_back(entry ? ButtonLayout{1026, "Last Entered Draw", 10, 390, 300, 40}
                          : ButtonLayout{1026, "Last Entered Draw", 160, 390, 150, 40});
  return buttons;
}

TEST(ScreenFrames, EveryScreenHasItsCaptionButtonsAndBorder) {
  // An id has a meaning only within its window: 1000 opens the frequency screen from the main
  // window but is the save button on the entry screen.
  const std::vector<ScreenLayout> screens{
      {"",
       "Quorvane 'Mirrabel' Analyzer",
       {{1000, "Frequency Analyses", 10, 260, 229, 35},
        {1001, "Regression Analyses", 30, 295, 229, 35},
        {1002, "Conjunction Analyses", 50, 330, 229, 35},
        {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
        {1004, "Frequency Chart", 90, 400, 229, 35},
        {1005, "Patterns", 399, 260, 229, 35},
        {1008, "Skipping Habit Table", 379, 295, 229, 35},
        {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
        {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
        {1009, "Random Generator", 319, 400, 229, 35},
        {1010, "Exit Program", 259, 260, 120, 70}},
       "{\"op\":\"bitmap\",\"name\":\"BITMAP_1\",\"x\":164,\"y\":60}\n"},
      {"button 1000", "Frequency Analyzer", kPeriodRow, kFilledRed},
      {"button 1001",
       "Regression Analyzer",
       {{1015, "Number DOWN", 7, 395, 208, 40},
        {1016, "Number UP", 215, 395, 208, 40},
        {1013, "Exit", 423, 395, 209, 40}},
       kFilledRed},
      {"button 1002", "Conjunction Analyzer", kPeriodRow, kFilledRed},
      {"button 1003", "'OVERDUE' Chart", {{1013, "Exit", 7, 395, 625, 40}}, kFilledRed},
      {"button 1004", "Frequency Chart - Select Date", dateButtons("View Chart", false),
       frameSide("#ff0000")},
      {"button 1005", "Patterns", {{1013, "Exit", 7, 395, 625, 40}}, frameSide("#7f00ff")},
      {"button 1006", "Enter New or Change Old Data - Select Date",
       dateButtons("Enter/Change Data", true), frameSide("#ff0000")},
      {"button 1007", "Archives - Trend Graph Select Date", dateButtons("View Graph", false),
       frameSide("#ff0000")},
      {"button 1008",
       "Skipping Habit Table",
       {{1015, "Number DN", 7, 395, 208, 40},
        {1016, "Number UP", 215, 395, 208, 40},
        {1013, "Exit", 423, 395, 209, 40}},
       frameSide("#ff0000")},
      {"button 1009",
       "Random Numbers Generator",
       {{1019, "Generate New Random Numbers", 7, 386, 410, 50}, {1013, "Exit", 417, 386, 215, 50}},
       frameSide("#ff00ff")},
      {"button 1004\nbutton 1020",
       "Frequency Chart",
       {{1012, "Exit", 433, 396, 200, 40}},
       kFilledRed},
      {"button 1007\nbutton 1020",
       "Trend Graph",
       {{1015, "Number DN", 7, 395, 208, 40},
        {1016, "Number UP", 215, 395, 208, 40},
        {1012, "Exit", 423, 395, 209, 40}},
       kFilledRed},
      {"button 1006\nbutton 1020",
       "Enter New Data",
       {{1000, "Save New Data and Exit", 353, 67, 279, 80},
        {1012, "Exit without Saving", 353, 356, 279, 80}},
       frameSide("#ff0000")},
  };
  // Each row gets a program of its own, so every script starts from the main window.
  for (const ScreenLayout& screen : screens) {
    SCOPED_TRACE(screen.caption);
    ShellProgram program;
    program.run(screen.opening);
    const ui::Window& active = *program.system().activeScreen();
    EXPECT_EQ(active.caption(), screen.caption);
    EXPECT_EQ(active.clientRect().width(), 638);
    EXPECT_EQ(active.clientRect().height(), 440);

    std::vector<ButtonLayout> buttons;
    for (const ui::Button* button : active.buttons()) {
      const gfx::Rect r = button->rect();
      buttons.push_back({button->id(), button->text(), r.left, r.top, r.width(), r.height()});
    }
    EXPECT_EQ(buttons, screen.buttons);

    // Taking the front of an empty log would be undefined, so the test stops here if nothing was
    // painted. Only the first op is compared: the border, or the bitmap on the main window, has to
    // be drawn before anything else.
    const auto& ops = active.drawingLog().ops();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(gfx::toJsonLine(ops.front()), screen.border);
  }
}

}  // namespace
}  // namespace mirrabel::testing
