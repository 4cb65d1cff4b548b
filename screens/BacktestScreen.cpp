#include "screens/BacktestScreen.h"

#include <algorithm>
#include <string>

#include "analysis/Backtest.h"
#include "analysis/FixedDecimal.h"
#include "screens/ChanceMarks.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"
#include "screens/ThreeButtonRow.h"

namespace mirrabel {

namespace {

constexpr int kHeadingX = 12;
constexpr int kHeadingY = 7;
constexpr int kScaleNoteX = 420;

// One row a method, 30 pixels apart; the bars run along the middle of the
// row's text.
constexpr int kFirstRowY = 40;
constexpr int kRowPixels = 30;
constexpr int kTextHalfHeight = 7;
constexpr int kNameX = 12;
constexpr int kValueX = 568;

// Mean matches a draw 0..1.2 across x = 110..560, chance's 0.706 near the
// middle; a longer bar stops at 1.2 and its figure tells the rest.
constexpr int kChartLeft = 110;
constexpr double kPixelsPerMatch = 375.0;
constexpr double kHighestShown = 1.2;
// Pen widths around the row's middle: the 6-pixel bar leaves 5 pixels of the band visible above
// and below it, and the chance mark reaches 10 pixels out, 2 beyond the band's edge.
constexpr int kBandWidth = 16;
constexpr int kBarWidth = 6;
constexpr int kChanceMarkOver = 10;
constexpr int kChanceMarkWidth = 2;

constexpr int kAxisY = 345;
constexpr int kTickLength = 5;
constexpr double kTickStep = 0.1;
constexpr int kAxisLabelY = 352;
constexpr int kAxisLabelOffset = 10;
constexpr int kVerdictY = 372;
// With chance shown the verdict moves up, so that the methods' evidence fits
// under it above the buttons.
constexpr int kChanceVerdictY = 366;
constexpr int kEvidenceY = 380;

// Cuts at the upper end only and drops the fraction of a pixel: 0.706 gives 110 + 264 = 374, and
// 1.2 or more gives 110 + 450 = 560.
int matchX(double meanMatches) {
  return kChartLeft + static_cast<int>(std::min(meanMatches, kHighestShown) * kPixelsPerMatch);
}

// Rows count from 0: row 0 is centred at 47, row 1 at 77. The text starts kTextHalfHeight above
// that.
int rowMiddle(int row) {
  return kFirstRowY + kRowPixels * row + kTextHalfHeight;
}

}  // namespace

BacktestScreen::BacktestScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::Backtest, parent) {
  addThreeButtonRow(*this, {{{cmd::kBacktestTwoYears, "2 Years"},
                             {cmd::kBacktestAllDraws, "All Draws"},
                             {cmd::kExitScreen, "Exit"}}});
}

// The backtest was run by the handler that opened the screen or chose its span.
void BacktestScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  if (!state.backtest) return;
  const Backtest& backtest = *state.backtest;
  const BacktestSpan span = backtest.span;

  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder, kBorderWidth, palette::darkBlue);
  if (span.draws() <= 0) {
    // The first 208 draws only fill the two years that every pick comes from.
    drawText(dc, {kHeadingX, kHeadingY}, "No draw to score yet", palette::darkRed);
    drawText(dc, {kNameX, kVerdictY},
             "The picks start at draw " + std::to_string(kFirstPickedDraw) +
                 ", after two full years of draws",
             palette::darkRed);
    return;
  }
  drawText(dc, {kHeadingX, kHeadingY},
           "Backtest of Draws " + std::to_string(span.from) + ".." + std::to_string(span.to) +
               " - " + std::to_string(span.draws()) + " Draws",
           palette::darkRed);
  drawText(dc, {kScaleNoteX, kHeadingY}, "Mean Matches per Draw", palette::darkBlue);

  for (std::size_t i = 0; i < backtest.scores.size(); ++i) {
    const MethodScore& score = backtest.scores[i];
    const int row = static_cast<int>(i);
    const int y = rowMiddle(row);
    drawText(dc, {kNameX, y - kTextHalfHeight}, pickMethodName(score.method), palette::black);
    // The band first, then chance's mean across it, then the bar over both.
    drawLine(dc, {matchX(score.chanceLow), y}, {matchX(score.chanceHigh), y}, gfx::PenStyle::Solid,
             kBandWidth, palette::cyan);
    const int chanceX = matchX(score.chanceMean);
    drawLine(dc, {chanceX, y - kChanceMarkOver}, {chanceX, y + kChanceMarkOver + 1},
             gfx::PenStyle::Solid, kChanceMarkWidth, palette::darkGreen);
    const bool beats = score.verdict == Verdict::BeatsChance;
    drawLine(dc, {kChartLeft, y}, {matchX(score.meanMatches), y}, gfx::PenStyle::Solid, kBarWidth,
             beats ? palette::red : palette::darkBlue);
    drawText(dc, {kValueX, y - kTextHalfHeight}, fixedDecimal(score.meanMatches, 3),
             beats ? palette::red : palette::darkBlue);
  }

  drawLine(dc, {kChartLeft, kAxisY}, {matchX(kHighestShown) + 1, kAxisY}, gfx::PenStyle::Solid, 1,
           palette::blue);
  // Counted in whole steps, so that no sum of tenths falls short of 1.2.
  const int ticks = static_cast<int>(kHighestShown / kTickStep + 0.5);
  for (int t = 0; t <= ticks; ++t) {
    const int x = matchX(t * kTickStep);
    drawLine(dc, {x, kAxisY}, {x, kAxisY + kTickLength}, gfx::PenStyle::Solid, 1, palette::blue);
    if (t % 2 == 0) {
      drawText(dc, {x - kAxisLabelOffset, kAxisLabelY}, fixedDecimal(t * kTickStep, 1),
               palette::darkBlue);
    }
  }
  drawText(dc, {kNameX, state.chanceShown ? kChanceVerdictY : kVerdictY},
           backtestVerdictLine(backtest), palette::darkRed);
  if (state.chanceShown) {
    drawText(dc, {kNameX, kEvidenceY}, evidenceLine(backtest) + " histories",
             chancemarks::kOneNumber);
  }
}

}  // namespace mirrabel
