#include <gtest/gtest.h>

#include "analysis/DrawDateCheck.h"

namespace mirrabel {
namespace {

using namespace std::chrono;

TEST(DrawDateCheck, ADrawIsTooFarAheadBeyondOneDrawInterval) {
  struct Case {
    DrawIndex draw;
    sys_days today;
    bool beyond;
  };
  const Case cases[] = {
      // Draw 1015, Wednesday December 25, 1996: four days after draw 1014.
      {1015, sys_days{1996y / December / 21}, false},
      {1015, sys_days{1996y / December / 20}, true},
      {1015, sys_days{1996y / December / 26}, false},
      // Draw 1016, Saturday December 28, 1996: three days after draw 1015.
      {1016, sys_days{1996y / December / 25}, false},
      {1016, sys_days{1996y / December / 24}, true},
      // Draw 50 was weekly: September 26, 1987, seven days after draw 49.
      {50, sys_days{1987y / September / 19}, false},
      {50, sys_days{1987y / September / 18}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    SCOPED_TRACE(static_cast<int>(year_month_day{c.today}.day().operator unsigned()));
    EXPECT_EQ(isBeyondNextDraw(c.draw, c.today), c.beyond);
  }
}

}  // namespace
}  // namespace mirrabel
