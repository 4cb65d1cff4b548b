#pragma once

// The script lines that drive the entry screen like a user, and its slots as
// the drawing log shows them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/DrawingLog.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {

// Main button, then "1 Draw Ahead" to the next draw, then "Enter/Change Data".
inline constexpr std::string_view kOpenNewestDraw = "button 1006\nbutton 1020\n";
inline constexpr std::string_view kOpenNextDraw = "button 1006\nbutton 1022\nbutton 1020\n";
inline constexpr std::string_view kSave = "button 1000\n";

// A click on the centre of number n's cell.
inline std::string clickOn(int number) {
  if (number == 50) return "click 346 177\n";
  if (number == 51) return "click 387 177\n";
  const int column = (number - 1) / 7;
  const int row = (number - 1) % 7;
  return "click " + std::to_string(41 * column + 59) + " " + std::to_string(39 * row + 158) + "\n";
}

// The slot texts, slots 1..6, as the latest refresh drew them.
inline std::vector<std::string> slotTexts(const gfx::DrawingLog& log) {
  std::vector<std::string> texts;
  for (int slot = 1; slot <= 6; ++slot) texts.push_back(lastTextAt(log, 48 * slot + 4, 77));
  return texts;
}

}  // namespace mirrabel::testing
