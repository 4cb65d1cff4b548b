/*
 * Adds one button per table period and then Exit to a screen, laid side by side from a running x.
 */
#include "screens/PeriodButtons.h"

#include <string>

#include "analysis/PeriodCounts.h"

namespace mirrabel {

namespace {

constexpr int kRowY = 395;
constexpr int kRowHeight = 40;
constexpr int kPeriodButtonWidth = 104;
constexpr int kFirstButtonX = 7;
constexpr int kExitWidth = 105;

}  // namespace

void addPeriodButtonRow(AnalysisScreen& screen) {
  int x = kFirstButtonX;
  for (AnalysisPeriod period = kFirstPeriod; period <= kLastTablePeriod; ++period) {
    // With five periods the buttons start at x = 7, 111, 215, 319 and 423, which leaves Exit at
    // 527, ending at 632.
    screen.addButton(cmd::periodButtonOf(period), std::string(periodButtonText(period)),
                     Rect::ofSize(x, kRowY, kPeriodButtonWidth, kRowHeight));
    x += kPeriodButtonWidth;
  }
  screen.addButton(cmd::kExitScreen, "Exit", Rect::ofSize(x, kRowY, kExitWidth, kRowHeight));
}

}  // namespace mirrabel
