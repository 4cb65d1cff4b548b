#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/driven_program.h"
#include "entry_screen_script.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using namespace std::chrono;

const std::string kWarning = "Warning: date lies beyond the next draw";

class EntryDateWarningTest : public ::testing::Test {
 protected:
  // No history file: the shipped draws, whose next draw 1015 falls on
  // Wednesday December 25, 1996, four days after draw 1014.
  void openOn(sys_days today, std::string_view open) {
    program_.app().handlers().services().today = [today] { return today; };
    program_.run(open);
    ASSERT_EQ(program_.caption(), "Enter New Data");
  }
  std::vector<gfx::TextOp> warnings() { return textsAt(program_.activeLog(), 290, 33); }

  DrivenProgram program_;
};

TEST_F(EntryDateWarningTest, ANewDrawMoreThanADrawAheadIsWarnedOfBesideItsDate) {
  openOn(sys_days{1996y / December / 20}, kOpenNextDraw);
  const std::vector<gfx::TextOp> shown = warnings();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kWarning);
  EXPECT_EQ(shown[0].color, palette::red);
  EXPECT_EQ(shown[0].background, palette::lightGrey);
  // On the date's line, right of the longest date text, left of the frame.
  EXPECT_GT(290, 80 + 7 * static_cast<int>(std::string("Wednesday September 30, 1987").size()));
  EXPECT_LT(290 + 7 * static_cast<int>(kWarning.size()), 636);
  // The message line keeps its text.
  EXPECT_EQ(textsAt(program_.activeLog(), 65, 114).at(0).text,
            "Data is INVALID and CAN'T be Saved");

  // It is a warning: the draw is saved all the same.
  std::string clicks;
  for (int number : {3, 9, 17, 26, 38, 44}) clicks += clickOn(number);
  program_.run(clicks + std::string(kSave));
  EXPECT_EQ(program_.state().store.lastDrawIndex(), 1015);
  EXPECT_EQ(program_.state().store.history().draw(1015), (Draw{3, 9, 17, 26, 38, 44}));
}

TEST_F(EntryDateWarningTest, NoWarningWithinOneDrawOrForAStoredDraw) {
  struct Case {
    const char* name;
    sys_days today;
    std::string_view open;
  };
  const Case cases[] = {
      {"the day of the draw before", sys_days{1996y / December / 21}, kOpenNextDraw},
      {"the day of the draw", sys_days{1996y / December / 25}, kOpenNextDraw},
      {"long after", sys_days{2026y / December / 24}, kOpenNextDraw},
      {"a stored draw long before its date", sys_days{1990y / January / 1}, kOpenNewestDraw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openOn(c.today, c.open);
    EXPECT_TRUE(warnings().empty());
    program_.run("button 1012\nbutton 1013\n");
  }
}

}  // namespace
}  // namespace mirrabel::testing
