#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/driven_program.h"
#include "platform/DrawingLog.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

TEST(CoveredScreens, AHelpDialogClosedOverAScreenLeavesItsPictureAndSelections) {
  struct Case {
    std::string opening;  // opens the screen and changes what it shows
    int help;
    int x, y;  // a text the repaint must draw again
    std::string text;
  };
  const Case cases[] = {
      // The refused click at y 339 must not be applied by the repaint.
      {"button 1005\nclick 3 100\nclick 300 339", 114, 604, 5, "12 "},
      {"button 1008\nmenu 647\nmenu 106", 117, 200, 7, "1014"},
      {"button 1009", 118, 8, 8, "(none)"},
      // 1 selected, 50 selected, 1 deselected: the repaint must not toggle 1 again.
      {"button 1006\nbutton 1022\nbutton 1020\nclick 59 158\nclick 346 177\nclick 59 158", 1152,
       292, 77, " 50 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    DrivenProgram program;
    program.run(c.opening);
    const ui::Window& screen = *program.system().activeScreen();
    const std::vector<gfx::Color> before = clientPixels(screen, screen.clientRect());
    const AppState values = program.state();

    program.run("menu " + std::to_string(c.help));
    ASSERT_NE(program.system().activeDialog(), nullptr);
    program.run("button 1");
    ASSERT_EQ(program.system().activeDialog(), nullptr);

    // Repainted: the log holds the new paint, from its border on.
    const gfx::DrawingLog& log = screen.drawingLog();
    ASSERT_FALSE(log.ops().empty());
    const auto* border = std::get_if<gfx::LineOp>(&log.ops().front());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->pen.width, 3);
    EXPECT_EQ(lastTextAt(log, c.x, c.y), c.text);

    EXPECT_TRUE(clientPixels(screen, screen.clientRect()) == before);
    EXPECT_EQ(program.state().testedNumber, values.testedNumber);
    EXPECT_EQ(program.state().selectedPeriod, values.selectedPeriod);
    EXPECT_EQ(program.state().randomSet, values.randomSet);
  }
}

// The chart and date screens draw their whole picture in every paint: a help
// dialog closed over them, or a second screen closed over a date screen,
// brings back the same pixels and the same selections.
TEST(CoveredScreens, ChartAndDateScreensComeBackTheSameFromAHelpDialog) {
  struct Case {
    std::string opening;
    int help;
    int x, y;  // a text the repaint must draw again
    std::string text;
  };
  const Case cases[] = {
      {"button 1000\nbutton 719", 109, 450, 5, "Past 6 Months - 52 Draws"},
      {"button 1001\nmenu 623", 110, 610, 3, "23"},
      // The click chose 23, which the repaint shows; the period stays.
      {"button 1002\nclick 300 200\nbutton 720", 111, 480, 5, "23"},
      {"button 1003", 112, 18, 17, "10"},
      {"button 1004\nmenu 301\nbutton 1021", 1131, 82, 24,
       std::string(9, ' ') + "January  1996" + std::string(9, ' ')},
      {"button 1007\nbutton 1024", 1161, 342, 168, "  6 "},
      {"button 1006\nbutton 1022", 1151, 342, 168, "  0 "},
      {"button 1004\nbutton 1021\nbutton 1020", 1132, 51, 415,
       "Wednesday December 18, 1996   (1013 Draws)"},
      {"button 1007\nbutton 1020\nbutton 1016", 1162, 610, 5, " 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    DrivenProgram program;
    program.run(c.opening);
    const ui::Window& screen = *program.system().activeScreen();
    const std::vector<gfx::Color> before = clientPixels(screen, screen.clientRect());
    const AppState values = program.state();

    program.run("menu " + std::to_string(c.help) + "\nbutton 1");
    ASSERT_EQ(program.system().activeDialog(), nullptr);

    EXPECT_EQ(lastTextAt(screen.drawingLog(), c.x, c.y), c.text);
    EXPECT_TRUE(clientPixels(screen, screen.clientRect()) == before);
    EXPECT_EQ(program.state().testedNumber, values.testedNumber);
    EXPECT_EQ(program.state().selectedPeriod, values.selectedPeriod);
    EXPECT_EQ(program.state().selectedDraw, values.selectedDraw);
    EXPECT_EQ(program.state().entryRow, values.entryRow);
  }
}

TEST(CoveredScreens, ADateScreenComesBackTheSameFromItsSecondScreen) {
  struct Case {
    std::string opening;
    std::string onSecondScreen;  // then its Exit
  };
  const Case cases[] = {{"button 1004\nmenu 302", ""}, {"button 1007\nmenu 403", "button 1016"}};
  for (const auto& [opening, onSecondScreen] : cases) {
    SCOPED_TRACE(opening);
    DrivenProgram program;
    program.run(opening);
    const ui::Window& screen = *program.system().activeScreen();
    const std::vector<gfx::Color> before = clientPixels(screen, screen.clientRect());
    const DrawIndex selected = program.state().selectedDraw;

    program.run("button 1020\n" + onSecondScreen + "\nbutton 1012");
    ASSERT_EQ(program.system().activeScreen(), &screen);
    // The focus mark moves to the button that opened the second screen;
    // everything the screen draws above the buttons is as it was.
    const std::vector<gfx::Color> after = clientPixels(screen, screen.clientRect());
    const std::ptrdiff_t aboveButtons = std::ptrdiff_t{screen.clientRect().right} * 305;
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + aboveButtons, after.begin()));
    EXPECT_EQ(program.state().selectedDraw, selected);
    EXPECT_NE(lastTextAt(screen.drawingLog(), 320, 96).find(program.state().selectedDateText),
              std::string::npos);
  }
}

}  // namespace
}  // namespace mirrabel::testing
