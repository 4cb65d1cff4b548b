#pragma once

#include <string>

#include "analysis/ChanceBands.h"
#include "analysis/HistoryEvidence.h"
#include "platform/DrawContext.h"
#include "screens/Palette.h"

namespace mirrabel {

// How the screens draw what chance alone would show: in blue what one number
// does (its expected count solid, the band of 95 % of its counts dotted), in
// orange the band that holds all the charted numbers together in 95 % of fair
// histories, in dark green the fair walk's band and the skips' expected
// counts. The marks are drawn before the bars, so that the bars stay whole.
namespace chancemarks {
inline constexpr gfx::Color kOneNumber = palette::blue;
inline constexpr gfx::Color kAllNumbers = palette::orange;
inline constexpr gfx::Color kFair = palette::darkGreen;
// Words in the same colours, darkened until they stand out from the light
// grey face at a contrast of 4.5 to 1 or more (blue does already).
inline constexpr gfx::Color kAllNumbersText{136, 48, 0};
inline constexpr gfx::Color kFairText{0, 90, 0};
}  // namespace chancemarks

// A bar chart's count axis: the count `smallest` stands on `baseline`, each
// further count `pixelsPerCount` higher. Marks above `top` or below the
// baseline are left out: they would fall outside the chart.
struct ChartCountScale {
  double smallest = 0.0;
  double pixelsPerCount = 1.0;
  int baseline = 355;
  int top = 5;
  int yOf(double count) const {
    return baseline - static_cast<int>((count - smallest) * pixelsPerCount);
  }
};

// The expected counts and both bands over the columns of the charted
// numbers (`skipped`, when not 0, has no column), as level lines that step
// where neighbouring numbers' laws differ.
void drawChartBands(gfx::DrawContext& dc, const ChartBands& bands, const ChartCountScale& scale,
                    int skipped = 0);

// One line at (x, y): how many charted numbers lie outside each band, and how
// many chance alone puts there on average.
void drawBandsSummary(gfx::DrawContext& dc, int x, int y, const ChartBands& bands, int charted);

// The numbers' evidence against chance over every draw, and its level, in
// one line: "Evidence 0.30 (largest 1.3 at draw 45); fair: 20 in 1 of 20".
std::string numbersEvidenceText(const EvidenceFamily& numbers);

// "0.05", "2.4", "31": one decimal from 1 up, two below.
std::string averageText(double value);

// A share in three characters at most: "41%", " 9%", "<1%", or "all".
std::string shareText(double share);

}  // namespace mirrabel
