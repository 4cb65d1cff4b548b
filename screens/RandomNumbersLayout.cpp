/*
 * Works out the geometry of one number of the random set without drawing: its box, then its
 * decimal digits, then a rectangle for each '#' of their glyphs.
 */
#include "screens/RandomNumbersLayout.h"

namespace mirrabel {

namespace {

constexpr int kBoxPitch = 100;
constexpr int kLowerRowOffset = 198;
constexpr int kTensDigitX = 37;
constexpr int kUnitsDigitX = 80;
constexpr int kCellWidth = 10;
constexpr int kRowPitch = 19;
// A block reaches 3 pixels left and 6 right of its cell's x, and 10 above
// and below its row's middle.
constexpr int kBlockLeft = -3;
// One past the last column: -3 to 7 is 10 pixels, the cell width, so neighbouring blocks in a row
// touch without a gap.
constexpr int kBlockRight = 7;
constexpr int kBlockHalfHeight = 10;

}  // namespace

RandomNumberBox randomNumberBox(int position, int value) {
  const int p = position - 1;
  const int o = position % 2 == 1 ? 0 : kLowerRowOffset;
  RandomNumberBox layout;
  // Position 2 gives p = 1 and o = 198, so its box is x 108 to 230, y 208 to 378.
  layout.box = {kBoxPitch * p + 8, o + 10, kBoxPitch * p + 130, o + 180};

  std::vector<int> digits;
  // The quotient is used as an index into ten glyphs, so value must lie in 0..99; 40 gives the
  // digits 4 and 0, 7 the units digit alone.
  if (value >= 10) {
    digits.push_back(value / 10);
    layout.digitX.push_back(kBoxPitch * p + kTensDigitX);
  }
  digits.push_back(value % 10);
  layout.digitX.push_back(kBoxPitch * p + kUnitsDigitX);

  for (std::size_t i = 0; i < digits.size(); ++i) {
    const DigitGlyph& glyph = digitGlyphs[static_cast<std::size_t>(digits[i])];
    const int x = layout.digitX[i];
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 3; ++c) {
        if (glyph[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#') continue;
        // In the top row r = 0 has its middle at 38 and covers 28 to 48, r = 1 covers 47 to 67:
        // blocks one above the other share a pixel row, leaving no seam.
        const int middle = kRowPitch * (r + 2) + o;
        layout.blocks.push_back({x + kCellWidth * c + kBlockLeft, middle - kBlockHalfHeight,
                                 x + kCellWidth * c + kBlockRight, middle + kBlockHalfHeight});
      }
    }
  }
  return layout;
}

}  // namespace mirrabel
