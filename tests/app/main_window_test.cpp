/*
 * Checks the main window as the program opens it: its caption, the order and places of its
 * buttons, the one picture it paints, and how the keyboard moves between the buttons. The first
 * test reads the window and its drawing log directly, while the second sends keys through scripts
 * and asks the window system which button has the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "driven_program.h"
#include "platform/Button.h"
#include "platform/DrawingLog.h"
#include "screens/button_layout.h"

namespace mirrabel::testing {
namespace {

TEST_F(DrivenProgramTest, MainWindowHasItsButtonsInTabOrderAndPaintsThePicture) {
  const ui::Window& main = *system().mainWindow();
  EXPECT_EQ(main.caption(), "Quorvane 'Mirrabel' Analyzer");
  // Compared as a whole list, so the order counts too: down the left column, down the right one,
  // then Exit Program. Each row is 35 lower, and the columns shift 20 towards each other, which is
  // why 1008, 1007 and 1006 run backwards.
  EXPECT_EQ(buttonsOf(main),
            (std::vector<ButtonLayout>{
                {1000, "Frequency Analyses", Rect::ofSize(10, 260, 229, 35)},
                {1001, "Regression Analyses", Rect::ofSize(30, 295, 229, 35)},
                {1002, "Conjunction Analyses", Rect::ofSize(50, 330, 229, 35)},
                {1003, "'OVERDUE' Chart", Rect::ofSize(70, 365, 229, 35)},
                {1004, "Frequency Chart", Rect::ofSize(90, 400, 229, 35)},
                {1005, "Patterns", Rect::ofSize(399, 260, 229, 35)},
                {1008, "Skipping Habit Table", Rect::ofSize(379, 295, 229, 35)},
                {1007, "Archives and Trend Analyses", Rect::ofSize(359, 330, 229, 35)},
                {1006, "Enter New or Change Old Data", Rect::ofSize(339, 365, 229, 35)},
                {1009, "Random Generator", Rect::ofSize(319, 400, 229, 35)},
                {1010, "Exit Program", Rect::ofSize(259, 260, 120, 70)},
            }));

  const auto& ops = main.drawingLog().ops();
  // Also guards front() below, which must not be called on an empty list.
  ASSERT_EQ(ops.size(), 1u);
  const auto* picture = std::get_if<gfx::BitmapOp>(&ops.front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name, "BITMAP_1");
  EXPECT_EQ(picture->x, 164);
  EXPECT_EQ(picture->y, 60);
}

TEST_F(DrivenProgramTest, ArrowsMoveTheFocusBetweenTheMainButtonsAsTabDoes) {
  // Gives 0 when no button has the focus, so that a lost focus fails the comparison instead of
  // dereferencing null.
  auto focused = [&] {
    const ui::Button* button = system().focusedButton();
    return button != nullptr ? button->id() : 0;
  };
  EXPECT_EQ(focused(), 1000) << "the window opens with its first button focused";
  run("key Right");
  EXPECT_EQ(focused(), 1001);
  run("key Down\nkey Down");
  EXPECT_EQ(focused(), 1003);
  run("key Up");
  EXPECT_EQ(focused(), 1002);
  // From 1002 the three keys go to 1001, to 1000 and round to 1010.
  run("key Left\nkey Left\nkey Left");
  EXPECT_EQ(focused(), 1010) << "back past the first button to the last, Exit Program";
  // Right wraps the other way, from 1010 to 1000, whose screen Enter then opens.
  run("key Right\nkey Enter");
  EXPECT_EQ(caption(), "Frequency Analyzer") << "Enter presses the button the arrows reached";
}

}  // namespace
}  // namespace mirrabel::testing
