#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawingLog.h"
#include "screens/drawing_log_queries.h"
#include "shell/shell_fixture.h"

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
    ShellProgram program;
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

}  // namespace
}  // namespace mirrabel::testing
