#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/PixelGeometry.h"
#include "base/Result.h"
#include "history/Draw.h"

namespace mirrabel {

// Six distinct numbers 1..51, stored in the order drawn.
using RandomSet = std::array<Number, 6>;

struct TimeOfDay {
  int hours = 0;       // 0..23
  int minutes = 0;     // 0..59
  int seconds = 0;     // 0..59
  int hundredths = 0;  // 0..99
};

// Read before every set; tests and --time-of-day fix it.
using TimeOfDayClock = std::function<TimeOfDay()>;

// The local time of day of the system clock.
TimeOfDay systemTimeOfDay();

// "HH:MM:SS.hh", each field in range; any other text is an error.
Result<TimeOfDay> parseTimeOfDay(std::string_view text);

// A generator seeded from the time of day draws 1..51 six times, drawing
// again whenever a number repeats one already chosen.
RandomSet generateRandomSet(const TimeOfDay& now);
RandomSet generateRandomSet(const TimeOfDayClock& clock);

// The block font: seven rows of three cells per digit, '#' a cell that is on.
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

// One on-cell of a digit: ten one-pixel vertical lines at x = left ..
// right - 1, each from y = top to bottom (end point excluded).
using DigitBlock = PixelRect;

// Where the q-th smallest number (q = 1..6) of the set is drawn: odd
// positions in the top row, even ones 198 pixels lower.
struct RandomSetPosition {
  int position = 0;
  int value = 0;
  PixelRect box;            // the filled rectangle of the box
  std::vector<int> digitX;  // left column of each digit; a number below 10 has one
  std::vector<DigitBlock> blocks;
};

RandomSetPosition randomSetPosition(int position, int value);

}  // namespace mirrabel
