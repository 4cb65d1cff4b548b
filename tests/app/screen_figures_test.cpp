#include <gtest/gtest.h>

#include "analysis/RandomSet.h"
#include "driven_program.h"

namespace mirrabel::testing {
namespace {

bool operator==(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
         a.hundredths == b.hundredths;
}

// The Backtest screen's backtest is made by the handlers that change what it
// depends on, and its paints only read it.
TEST_F(DrivenProgramTest, TheBacktestIsMadeWhenItsScreenOpensOrItsSpanChangesAndGoesWithIt) {
  EXPECT_FALSE(state().backtest.has_value());
  run("key T");
  ASSERT_TRUE(state().backtest.has_value());
  EXPECT_EQ(state().backtest->span.from, 807);
  EXPECT_EQ(state().backtest->span.to, 1014);
  EXPECT_TRUE(state().backtest->seed == (TimeOfDay{12, 34, 56, 78}));

  // The seed stays as the screen opened, whatever the clock reads now.
  app().handlers().services().clock = [] { return TimeOfDay{9, 0, 0, 0}; };
  run("button 1032");
  ASSERT_TRUE(state().backtest.has_value());
  EXPECT_EQ(state().backtest->span.from, 209);
  EXPECT_EQ(state().backtest->span.to, 1014);
  EXPECT_TRUE(state().backtest->seed == (TimeOfDay{12, 34, 56, 78}));

  run("button 1013");
  EXPECT_FALSE(state().backtest.has_value());
}

}  // namespace
}  // namespace mirrabel::testing
