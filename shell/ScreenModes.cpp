/*
 * Holds the fixed table of screen modes and the lookups that read it. One lookup goes from a mode
 * to its row, and the other two search for the mode that a command opens over a given screen. Both
 * searches give kNoMode when no row fits.
 */
#include "shell/ScreenModes.h"

#include <array>

namespace mirrabel {

namespace {

// Each row's position must equal its mode, because screenModeEntry uses the mode as the index.
constexpr std::array<ScreenModeEntry, 14> kModes{{
    {0, "Quorvane 'Mirrabel' Analyzer", "MENUM", 0, kNoMode, 1010},
    {1, "Frequency Analyzer", "MENU1", 1000, 0, 1013},
    {2, "Regression Analyzer", "MENU2", 1001, 0, 1013},
    {3, "Conjunction Analyzer", "MENU3", 1002, 0, 1013},
    {4, "'OVERDUE' Chart", "MENU4", 1003, 0, 1013},
    {5, "Frequency Chart - Select Date", "MENU5", 1004, 0, 1013},
    {6, "Patterns", "MENU6", 1005, 0, 1013},
    {7, "Enter New or Change Old Data - Select Date", "MENU7", 1006, 0, 1013},
    {8, "Archives - Trend Graph Select Date", "MENU8", 1007, 0, 1013},
    {9, "Skipping Habit Table", "MENU9", 1008, 0, 1013},
    {10, "Random Numbers Generator", "MENU0", 1009, 0, 1013},
    {11, "Frequency Chart", "MENU_1", 1020, 5, 1012},
    {12, "Trend Graph", "MENU_2", 1020, 8, 1012},
    {13, "Enter New Data", "MENU_3", 1020, 7, 1012},
}};

}  // namespace

const ScreenModeEntry& screenModeEntry(ScreenMode mode) {
  // The range is checked by at(): kNoMode turns into a huge index and throws std::out_of_range.
  return kModes.at(static_cast<std::size_t>(mode));
}

ScreenMode modeOpenedByMainButton(int command) {
  for (const ScreenModeEntry& entry : kModes) {
    if (entry.liesOver == kMainMode && entry.openedBy == command) return entry.mode;
  }
  return kNoMode;
}

ScreenMode secondScreenOver(ScreenMode dateMode) {
  for (const ScreenModeEntry& entry : kModes) {
    // Command 1020 opens three of the modes, so liesOver decides between them: dateMode 7 gives
    // 13.
    if (entry.openedBy == 1020 && entry.liesOver == dateMode) return entry.mode;
  }
  return kNoMode;
}

}  // namespace mirrabel
