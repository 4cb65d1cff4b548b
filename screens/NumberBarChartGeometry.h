#pragma once

// Where the bar charts of the numbers 1..51 stand, in client pixels (y grows
// downward): the Frequency Analyzer, the Conjunction Analyzer and the
// 'OVERDUE' Chart share this layout.
namespace mirrabel::barchart {

// Bars stand on the baseline; a bar of height 0 is a stub from 355 down to 356.
inline constexpr int kBaselineY = 355;
inline constexpr int kStubBottom = 356;
inline constexpr int kBarWidth = 3;

// The number axis under the bars and the count axis at their left.
inline constexpr int kAxisWidth = 3;
inline constexpr int kNumberAxisLeft = 38;
inline constexpr int kNumberAxisRight = 630;
inline constexpr int kNumberAxisY = 357;
inline constexpr int kCountAxisX = 40;
inline constexpr int kCountAxisTop = 5;
inline constexpr int kCountAxisBottom = 356;

// A number's label stands in two rows under the axis, the tens digit above
// the units digit, four pixels left of its bar.
inline constexpr int kTensY = 363;
inline constexpr int kUnitsY = 376;

constexpr int barX(int number) {
  return 11 * number + 49;
}
constexpr int labelX(int number) {
  return 11 * number + 45;
}

// The top of a bar `height` pixels high; 0 gives the stub.
constexpr int barTop(int height) {
  return height == 0 ? kStubBottom : kBaselineY - height;
}

// The k-th mark of the count axis, `scale` pixels per step; its label is
// written 8 pixels higher.
constexpr int markY(int k, int scale) {
  return kBaselineY - k * scale;
}
constexpr int markLabelY(int k, int scale) {
  return markY(k, scale) - 8;
}

// A click on the Conjunction Analyzer picks a number when it falls on one of
// the 51 columns, 11 pixels wide from x = 55 (x 55..65 picks 1, 605..615
// picks 51), between the top of the chart and the button row. Each column
// holds its number's label and bar.
inline constexpr int kColumnsLeft = 55;
inline constexpr int kColumnsRight = 615;  // inclusive
inline constexpr int kColumnWidth = 11;
inline constexpr int kColumnsTop = 31;
inline constexpr int kColumnsBottom = 392;  // inclusive

constexpr bool isOnColumns(int x, int y) {
  return x >= kColumnsLeft && x <= kColumnsRight && y >= kColumnsTop && y <= kColumnsBottom;
}
// The number of the column at x, for an x on the columns.
constexpr int numberOfColumn(int x) {
  return (x - kColumnsLeft) / kColumnWidth + 1;
}

}  // namespace mirrabel::barchart
