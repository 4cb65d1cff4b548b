#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/Button.h"
#include "platform/DrawingLog.h"
#include "shell_fixture.h"

namespace mirrabel::testing {
namespace {

struct ButtonLayout {
  int id;
  std::string text;
  int x, y, width, height;
  friend bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};

void PrintTo(const ButtonLayout& b, std::ostream* out) {
  *out << b.id << " \"" << b.text << "\" " << b.x << "," << b.y << " " << b.width << "x"
       << b.height;
}

TEST_F(ShellTest, MainWindowHasItsButtonsInTabOrderAndPaintsThePicture) {
  const ui::Window& main = *system().mainWindow();
  EXPECT_EQ(main.caption(), "Quorvane 'Mirrabel' Analyzer");
  std::vector<ButtonLayout> buttons;
  for (const ui::Button* button : main.buttons()) {
    const gfx::Rect r = button->rect();
    buttons.push_back({button->id(), button->text(), r.left, r.top, r.width(), r.height()});
  }
  EXPECT_EQ(buttons, (std::vector<ButtonLayout>{
                         {1000, "Frequency Analyses", 10, 260, 229, 35},
                         {1001, "Regression Analyses", 30, 295, 229, 35},
                         {1002, "Conjunction Analyses", 50, 330, 229, 35},
                         {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
                         {1004, "Frequency Chart", 90, 400, 229, 35},
                         {1005, "Patterns", 399, 260, 229, 35},
                         {1008, "Skipping Habit Table", 379, 295, 229, 35},
                         {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
                         {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
                         {1009, "Random Generator", 319, 400, 229, 35},
                         {1010, "Exit Program", 259, 260, 120, 70},
                     }));

  const auto& ops = main.drawingLog().ops();
  ASSERT_EQ(ops.size(), 1u);
  const auto* picture = std::get_if<gfx::BitmapOp>(&ops.front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name, "BITMAP_1");
  EXPECT_EQ(picture->x, 164);
  EXPECT_EQ(picture->y, 60);
}

TEST_F(ShellTest, ArrowsMoveTheFocusBetweenTheMainButtonsAsTabDoes) {
  auto focused = [&] {
    const ui::Button* button = system().focusedButton();
    return button != nullptr ? button->id() : 0;
  };
  run("key Right");
  EXPECT_EQ(focused(), 1000) << "the first arrow, like the first Tab, focuses the first button";
  run("key Down\nkey Down");
  EXPECT_EQ(focused(), 1002);
  run("key Up");
  EXPECT_EQ(focused(), 1001);
  run("key Left\nkey Left");
  EXPECT_EQ(focused(), 1010) << "back past the first button to the last, Exit Program";
  run("key Right\nkey Enter");
  EXPECT_EQ(caption(), "Frequency Analyzer") << "Enter presses the button the arrows reached";
}

}  // namespace
}  // namespace mirrabel::testing
