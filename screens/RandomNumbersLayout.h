#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Geometry.h"

namespace mirrabel {

// The block font of the generator screen: seven rows of three cells per
// digit, '#' a cell that is on.
using DigitGlyph = std::array<std::string_view, 7>;
inline constexpr std::array<DigitGlyph, 10> digitGlyphs{{
    {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"},
    {".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."},
    {"###", "#.#", "..#", ".#.", "#..", "#..", "###"},
    {"###", "#.#", "..#", ".##", "..#", "#.#", "###"},
    {"#..", "#.#", "#.#", "###", "..#", "..#", "..#"},
    {"###", "#..", "#..", "###", "..#", "#.#", "###"},
    {"###", "#.#", "#..", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#.", "#..", "#.."},
    {"###", "#.#", "###", ".#.", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "..#", "#.#", "###"},
}};

// Where the q-th smallest number (q = 1..6) of the random set is drawn: odd
// positions in the top row, even ones 198 pixels lower, so that the boxes
// alternate between the rows from left to right.
struct RandomNumberBox {
  // The filled rectangle of the box.
  Rect box;
  // The left column of each digit: tens at 37, units at 80 from the box's
  // pitch; a number below 10 has only the units digit.
  std::vector<int> digitX;
  // One on-cell of a digit each, 10 x 20 pixels: drawn as one-pixel vertical
  // lines at x = left .. right - 1, each from top to bottom (end excluded).
  std::vector<Rect> blocks;
};

RandomNumberBox randomNumberBox(int position, int value);

}  // namespace mirrabel
