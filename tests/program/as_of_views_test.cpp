// The screens as of draw N against the same screens on a history of only
// the first N draws: every drawing log must be the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScreenModes.h"
#include "history/DrawHistory.h"
#include "history/HistoryView.h"
#include "screen_fixture.h"

namespace mirrabel::testing {
namespace {

// Each screen with the screen it opens over, beyond the main window.
struct Opening {
  std::vector<ScreenMode> modes;
  std::int16_t period;  // 0 keeps the screen's opening period
};

const Opening kOpenings[] = {
    {{ScreenMode::FrequencyAnalyzer}, 0},
    {{ScreenMode::FrequencyAnalyzer}, 5},
    {{ScreenMode::RegressionAnalyzer}, 0},
    {{ScreenMode::ConjunctionAnalyzer}, 3},
    {{ScreenMode::OverdueChart}, 0},
    {{ScreenMode::FrequencyChartDates, ScreenMode::FrequencyChart}, 0},
    {{ScreenMode::Patterns}, 0},
    {{ScreenMode::EntryDates}, 0},
    {{ScreenMode::TrendGraphDates, ScreenMode::TrendGraph}, 0},
    {{ScreenMode::SkippingHabit}, 0},
    {{ScreenMode::SkippingHabit}, 6},
    {{ScreenMode::Backtest}, 0},
};

std::string logOf(ScreenBench& bench, const Opening& opening) {
  bench.state().testedNumber = 7;
  bench.services().clock = [] { return TimeOfDay{8, 15, 30, 25}; };
  ProgramWindow* screen = nullptr;
  for (ScreenMode mode : opening.modes) screen = &bench.open(mode);
  if (opening.period != 0) {
    bench.state().selectedPeriod = opening.period;
    screen->invalidate();
    bench.system().processPending();
  }
  return screen->drawingLog().toJsonLines();
}

TEST(AsOfViews, AsOfDrawNEveryScreenDrawsWhatAHistoryOfTheFirstNDrawsDraws) {
  // Below the 208 of the two-year table, inside the era of 52 and 53
  // (draws 338..484), after it, and one before the newest.
  for (const DrawIndex n : {150, 400, 950, 1013}) {
    for (const Opening& opening : kOpenings) {
      SCOPED_TRACE("as of draw " + std::to_string(n) + ", mode " +
                   std::to_string(modeNumber(opening.modes.back())));
      ScreenBench lookingBack;
      lookingBack.state().asOf = n;
      ScreenBench cut(historyUpTo(shippedDrawHistory(), n));
      EXPECT_EQ(logOf(lookingBack, opening), logOf(cut, opening));
    }
  }
}

TEST(AsOfViews, TheCutHistoryIsTheFirstDrawsWithTheirRing) {
  const DrawHistory shipped = shippedDrawHistory();
  // 1014 draws: 4 laps of 208 and 182 in the fifth, as the shipped block says.
  ASSERT_EQ(shipped.ringLaps, 4);
  ASSERT_EQ(shipped.ringHead, 182);
  const DrawHistory cut = historyUpTo(shipped, 950);
  // 950 = 4 x 208 + 118.
  EXPECT_EQ(cut.ringLaps, 4);
  EXPECT_EQ(cut.ringHead, 118);
  EXPECT_EQ(cut.archive.size(), 950u);
  EXPECT_TRUE(checkInvariants(cut));
  EXPECT_EQ(TwoYearTable::build(cut).row(208), HistoryView(shipped, 950).table().row(208));
  // 150 draws fill the first 150 slots; the others stay empty.
  const DrawHistory short150 = historyUpTo(shipped, 150);
  EXPECT_EQ(short150.ringLaps, 0);
  EXPECT_EQ(short150.ringHead, 150);
  EXPECT_EQ(short150.ringSlot(150), shipped.draw(150));
  EXPECT_EQ(short150.ringSlot(151), Draw{});
}

}  // namespace
}  // namespace mirrabel::testing
