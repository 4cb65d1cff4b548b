/*
 * Checks the fixed frame of the program's screens against a table: caption, client size, buttons
 * and border. For each entry a new ScreenBench opens the listed screens one over the other, and
 * the last one opened is compared with the entry. The buttons are read from the window itself,
 * while the border is read from the start of its drawing log. Screens with the same button
 * arrangement share the helpers that build the expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/Button.h"
#include "platform/DrawingLog.h"
#include "screen_fixture.h"
#include "screens/Palette.h"
#include "screens/button_layout.h"

namespace mirrabel::testing {
namespace {

using enum ScreenMode;

// Tells which drawing operations to expect: Filled is a single rectangle that also paints the
// background, Framed is four separate lines.
enum class Border { Filled, Framed };

// What one screen must look like, with the way to reach it. The opening list must not be empty,
// since its last element is read as the expected mode.
struct ScreenLayout {
  std::vector<ScreenMode> opening;  // the last one is the screen under test
  std::string caption;
  std::vector<ButtonLayout> buttons;  // in creation order, the Tab order
  Border border;
  gfx::Color borderColor;
};

// Five buttons of 104 pixels run from x 7 to 527, and Exit is 105 wide so that the row ends at
// 632, like the other full-width button rows.
const std::vector<ButtonLayout> kPeriodRow{
    {717, "2 Years", Rect::ofSize(7, 395, 104, 40)},
    {718, "1 Year", Rect::ofSize(111, 395, 104, 40)},
    {719, "6 Months", Rect::ofSize(215, 395, 104, 40)},
    {720, "3 Months", Rect::ofSize(319, 395, 104, 40)},
    {721, "6 Weeks", Rect::ofSize(423, 395, 104, 40)},
    {1013, "Exit", Rect::ofSize(527, 395, 105, 40)},
};

// Expected buttons of the three screens that select a date; only the text of the first button and
// the entry variant differ. The push order matters, because the list is compared element by
// element.
std::vector<ButtonLayout> dateButtons(const std::string& openText, bool entry) {
  std::vector<ButtonLayout> buttons{{1020, openText, Rect::ofSize(318, 310, 310, 60)},
                                    {1013, "Exit", Rect::ofSize(318, 370, 310, 60)},
                                    {1021, "1 Draw Back", Rect::ofSize(10, 310, 150, 40)},
                                    {1023, "8 Draws Back", Rect::ofSize(10, 350, 150, 40)}};
  // Belongs between the back and the ahead buttons. Appending it at the end would describe a
  // different Tab order.
  if (!entry) buttons.push_back({1025, "First Entered Draw", Rect::ofSize(10, 390, 150, 40)});
  buttons.push_back({1022, "1 Draw Ahead", Rect::ofSize(160, 310, 150, 40)});
  buttons.push_back({1024, "8 Draws Ahead", Rect::ofSize(160, 350, 150, 40)});
  // Without the First Entered Draw button, this one takes over its place as well: 300 pixels wide
  // from x 10 instead of 150 from x 160, ending at 310 either way.
  buttons.push_back(entry
                        ? ButtonLayout{1026, "Last Entered Draw", Rect::ofSize(10, 390, 300, 40)}
                        : ButtonLayout{1026, "Last Entered Draw", Rect::ofSize(160, 390, 150, 40)});
  return buttons;
}

// The paint begins with the border, 3 pixels wide: the filled rectangle
// (1, 1)-(637, 439), or the frame (1, 1)-(636, 438) drawn side by side.
void expectBorderFirst(const std::vector<gfx::DrawOp>& ops, Border border, gfx::Color color) {
  if (border == Border::Filled) {
    // A fatal assertion leaves only this helper, not the calling test, so the loop over the
    // screens goes on with the next one.
    ASSERT_FALSE(ops.empty());
    const auto* rect = std::get_if<gfx::RectOp>(&ops.front());
    ASSERT_NE(rect, nullptr) << gfx::toJsonLine(ops.front());
    // Comparing the coordinates as vectors shows all four of them in a single failure message.
    EXPECT_EQ((std::vector<int>{rect->left, rect->top, rect->right, rect->bottom}),
              (std::vector<int>{1, 1, 637, 439}));
    EXPECT_EQ(rect->pen.width, 3);
    EXPECT_EQ(rect->pen.color, color);
    EXPECT_EQ(rect->fill, palette::lightGrey);
    return;
  }
  // Clockwise from the top left corner, each side starting where the one before ended. Both the
  // order and the direction of the lines are checked.
  const std::vector<std::vector<int>> sides{
      {1, 1, 636, 1}, {636, 1, 636, 438}, {636, 438, 1, 438}, {1, 438, 1, 1}};
  // At least four, not exactly four: the rest of the screen's picture follows the border. The
  // check also keeps ops[k] within bounds.
  ASSERT_GE(ops.size(), sides.size());
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const auto* line = std::get_if<gfx::LineOp>(&ops[k]);
    ASSERT_NE(line, nullptr) << gfx::toJsonLine(ops[k]);
    EXPECT_EQ((std::vector<int>{line->x1, line->y1, line->x2, line->y2}), sides[k]);
    EXPECT_EQ(line->pen.width, 3);
    EXPECT_EQ(line->pen.style, gfx::PenStyle::Solid);
    EXPECT_EQ(line->pen.color, color);
  }
}

TEST(ScreenFrames, EveryScreenHasItsCaptionButtonsAndBorder) {
  // Entries with two modes are screens that open over a date selection, and their Exit is command
  // 1012 where the screens opened directly use 1013. Similar rows are spelled out because their
  // texts differ, such as "Number DOWN" and "Number DN".
  const std::vector<ScreenLayout> screens{
      {{FrequencyAnalyzer}, "Frequency Analyzer", kPeriodRow, Border::Filled, palette::red},
      {{RegressionAnalyzer},
       "Regression Analyzer",
       {{1015, "Number DOWN", Rect::ofSize(7, 395, 208, 40)},
        {1016, "Number UP", Rect::ofSize(215, 395, 208, 40)},
        {1013, "Exit", Rect::ofSize(423, 395, 209, 40)}},
       Border::Filled,
       palette::red},
      {{ConjunctionAnalyzer}, "Conjunction Analyzer", kPeriodRow, Border::Filled, palette::red},
      {{OverdueChart},
       "'OVERDUE' Chart",
       {{1013, "Exit", Rect::ofSize(7, 395, 625, 40)}},
       Border::Filled,
       palette::red},
      {{FrequencyChartDates},
       "Frequency Chart - Select Date",
       dateButtons("View Chart", false),
       Border::Framed,
       palette::red},
      {{Patterns},
       "Patterns",
       {{1013, "Exit", Rect::ofSize(7, 395, 625, 40)}},
       Border::Framed,
       palette::violet},
      {{EntryDates},
       "Enter New or Change Old Data - Select Date",
       dateButtons("Enter/Change Data", true),
       Border::Framed,
       palette::red},
      {{TrendGraphDates},
       "Archives - Trend Graph Select Date",
       dateButtons("View Graph", false),
       Border::Framed,
       palette::red},
      {{SkippingHabit},
       "Skipping Habit Table",
       {{1015, "Number DN", Rect::ofSize(7, 395, 208, 40)},
        {1016, "Number UP", Rect::ofSize(215, 395, 208, 40)},
        {1013, "Exit", Rect::ofSize(423, 395, 209, 40)}},
       Border::Framed,
       palette::red},
      {{RandomNumbers},
       "Random Numbers Generator",
       {{1019, "Generate New Random Numbers", Rect::ofSize(7, 386, 410, 50)},
        {1013, "Exit", Rect::ofSize(417, 386, 215, 50)}},
       Border::Framed,
       palette::magenta},
      {{FrequencyChartDates, FrequencyChart},
       "Frequency Chart",
       {{1012, "Exit", Rect::ofSize(433, 396, 200, 40)}},
       Border::Filled,
       palette::red},
      {{TrendGraphDates, TrendGraph},
       "Trend Graph",
       {{1015, "Number DN", Rect::ofSize(7, 395, 208, 40)},
        {1016, "Number UP", Rect::ofSize(215, 395, 208, 40)},
        {1012, "Exit", Rect::ofSize(423, 395, 209, 40)}},
       Border::Filled,
       palette::red},
      {{EntryDates, DrawEntry},
       "Enter New Data",
       {{1000, "Save New Data and Exit", Rect::ofSize(353, 67, 279, 80)},
        {1012, "Exit without Saving", Rect::ofSize(353, 356, 279, 80)}},
       Border::Framed,
       palette::red},
  };
  for (const ScreenLayout& screen : screens) {
    SCOPED_TRACE(screen.caption);
    // Built anew for each entry, so that no window or working value of one screen carries over to
    // the next.
    ScreenBench bench;
    ProgramWindow* opened = nullptr;
    // Each call opens its screen over the one before, and the pointer ends up at the last, the
    // screen under test.
    for (ScreenMode mode : screen.opening) opened = &bench.open(mode);
    // Fatal for the whole test, because everything below reads through this pointer.
    ASSERT_EQ(opened, bench.system().activeScreen());
    EXPECT_EQ(bench.state().screenMode, screen.opening.back());
    EXPECT_EQ(opened->caption(), screen.caption);
    EXPECT_EQ(opened->clientRect().width(), 638);
    EXPECT_EQ(opened->clientRect().height(), 440);

    // Compares command, text and place of each button and also their order, so swapping two
    // buttons fails even if both stay where they are.
    EXPECT_EQ(buttonsOf(*opened), screen.buttons);
    expectBorderFirst(opened->drawingLog().ops(), screen.border, screen.borderColor);
  }
}

}  // namespace
}  // namespace mirrabel::testing
