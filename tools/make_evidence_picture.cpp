// Draws the evidence against chance over the draws, as the chance report's
// chance-evidence.csv gives it, against the level of 20, and writes it as
// a PNG for docs/chance.md:
//
//   make_evidence_picture chance-evidence.csv chance-evidence.png
//
// The evidence runs on a scale of tenfold steps from 0.01 to 1000, so that
// a fall to a tenth and a rise tenfold look alike; tools/make_guide_pictures.sh
// runs it on the built-in draws.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DrawContext.h"
#include "platform/Font.h"
#include "platform/Surface.h"
#include "platform/png/Png.h"

namespace {

using namespace mirrabel;
using gfx::Color;

// Reads the rows of the CSV into two parallel series, then paints a log-scale chart in layers:
// grid and labels, the level line, the two curves, the base line and its captions. yOf and xOf
// turn a value and a row index into pixels, and everything placed by value goes through yOf, so
// grid, level and curves agree. One drawing context carries pen, position and text colour from
// call to call, so a later layer covers an earlier one.
constexpr int kWidth = 640;
constexpr int kHeight = 320;
constexpr int kLeft = 56;
constexpr int kRight = 620;
constexpr int kTop = 36;
constexpr int kBottom = 286;
// The grid loop and its six labels in main assume these five steps; change them together.
constexpr double kLowestTen = -2.0;  // 0.01
constexpr double kHighestTen = 3.0;  // 1000
// The caption in main spells this 20 out in words of its own.
constexpr double kLevel = 20.0;

constexpr Color kFace{192, 192, 192};
constexpr Color kInk{0, 0, 0};
constexpr Color kGrid{127, 127, 127};
constexpr Color kLevelColor{127, 0, 0};
constexpr Color kNumbers{0, 0, 255};
constexpr Color kPairs{0, 90, 0};

// Pixel rows grow downwards, so the share of the height is taken off kBottom. Evidence 1 has ten =
// 0, 2/5 of 250 is 100, giving row 186; 20 gives row 121. The floor of 1e-300 keeps zero and
// negative values out of log10, and the clamp pins what is off the scale to an edge.
int yOf(double evidence) {
  const double ten = std::clamp(std::log10(std::max(evidence, 1e-300)), kLowestTen, kHighestTen);
  return kBottom -
         static_cast<int>((ten - kLowestTen) / (kHighestTen - kLowestTen) * (kBottom - kTop));
}

// Spreads the rows evenly from kLeft to kRight: of 5 rows, index 1 lands at 56 + 564 / 4 = 197.
// The max avoids dividing by zero for a single row.
int xOf(std::size_t i, std::size_t count) {
  return kLeft + static_cast<int>(static_cast<double>(i) * (kRight - kLeft) /
                                  static_cast<double>(std::max<std::size_t>(count - 1, 1)));
}

void line(gfx::DrawContext& dc, Point from, Point to, gfx::Pen pen) {
  dc.selectPen(pen);
  dc.moveTo(from);
  dc.lineTo(to);
}

void text(gfx::DrawContext& dc, Point at, const std::string& words, Color color) {
  dc.setTextColor(color);
  dc.textOut(at, words);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_evidence_picture chance-evidence.csv PICTURE.png\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::string row;
  std::getline(in, row);  // draw,numbers,pairs
  std::vector<double> numbers;
  std::vector<double> pairs;
  while (std::getline(in, row)) {
    std::istringstream fields(row);
    std::string draw, n, p;
    // Read only to step past the first column; a point's place comes from its row order.
    std::getline(fields, draw, ',');
    std::getline(fields, n, ',');
    std::getline(fields, p, ',');
    numbers.push_back(std::stod(n));
    pairs.push_back(std::stod(p));
  }
  // A file that cannot be opened ends here too. The curves below need a first value.
  if (numbers.empty()) {
    std::cerr << "make_evidence_picture: '" << argv[1] << "' holds no draw\n";
    return 2;
  }

  gfx::Surface picture(kWidth, kHeight, kFace);
  gfx::DrawContext dc(picture, nullptr);
  dc.setBackgroundColor(kFace);
  text(dc, {kLeft, 8},
       "Evidence against chance after each draw 1.." + std::to_string(numbers.size()), kInk);
  // Tenfold steps, labelled.
  const char* labels[] = {"0.01", "0.1", "1", "10", "100", "1000"};
  for (int t = 0; t <= 5; ++t) {
    const int y = yOf(std::pow(10.0, kLowestTen + t));
    line(dc, {kLeft, y}, {kRight, y}, {gfx::PenStyle::Dot, 1, kGrid});
    // Right-aligned, ending 6 pixels left of the grid.
    text(dc, {kLeft - 6 - gfx::textWidth(labels[t]), y - 7}, labels[t], kInk);
  }
  const int levelY = yOf(kLevel);
  line(dc, {kLeft, levelY}, {kRight, levelY}, {gfx::PenStyle::Solid, 2, kLevelColor});
  text(dc,
       {kRight - gfx::textWidth("20: a fair game reaches it in 1 of 20 histories"), levelY - 16},
       "20: a fair game reaches it in 1 of 20 histories", kLevelColor);
  // Pairs go first, so the numbers' curve stays on top where they meet.
  for (const auto& [values, color] : {std::pair{&pairs, kPairs}, std::pair{&numbers, kNumbers}}) {
    dc.selectPen({gfx::PenStyle::Solid, 1, color});
    dc.moveTo({xOf(0, values->size()), yOf((*values)[0])});
    for (std::size_t i = 1; i < values->size(); ++i)
      dc.lineTo({xOf(i, values->size()), yOf((*values)[i])});
  }
  // One row below the lowest yOf can return, so a curve at the bottom edge stays visible.
  line(dc, {kLeft, kBottom + 1}, {kRight + 1, kBottom + 1}, {gfx::PenStyle::Solid, 1, kInk});
  text(dc, {kLeft, kBottom + 8}, "draw 1", kInk);
  const std::string last = "draw " + std::to_string(numbers.size());
  text(dc, {kRight - gfx::textWidth(last), kBottom + 8}, last, kInk);
  text(dc, {kLeft + 120, kBottom + 8}, "the 51 numbers", kNumbers);
  text(dc, {kLeft + 260, kBottom + 8}, "the 1275 pairs", kPairs);
  // Exit code 1 means a failed write, 2 bad usage or no rows.
  if (Result<void> written = gfx::writePng(picture, argv[2]); !written) {
    std::cerr << "make_evidence_picture: " << written.error().message() << "\n";
    return 1;
  }
  return 0;
}
