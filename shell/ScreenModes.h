#pragma once

#include <cstdint>
#include <string_view>

namespace mirrabel {

// The program-wide number of the open screen: 0 the main window alone, 1..10
// an analysis screen over it, 11..13 a second screen over a date-selection
// screen.
using ScreenMode = std::int16_t;

inline constexpr ScreenMode kMainMode = 0;
inline constexpr ScreenMode kFirstSecondScreenMode = 11;
inline constexpr ScreenMode kNoMode = -1;

struct ScreenModeEntry {
  ScreenMode mode;
  std::string_view caption;
  std::string_view menu;  // menu resource name
  int openedBy;           // command that opens it; 0 for the main window (start-up)
  ScreenMode liesOver;    // kNoMode for the main window
  int closedBy;           // command that closes it
};

// Modes 0..13 in order.
const ScreenModeEntry& screenModeEntry(ScreenMode mode);

// The mode that the main button `command` (1000..1009) opens, or kNoMode.
ScreenMode modeOpenedByMainButton(int command);

// The second screen that button 1020 opens over the date-selection screen of
// `dateMode` (5, 7, 8), or kNoMode for any other mode.
ScreenMode secondScreenOver(ScreenMode dateMode);

inline bool isSecondScreenMode(ScreenMode mode) {
  return mode >= kFirstSecondScreenMode;
}
inline bool isDateSelectionMode(ScreenMode mode) {
  return mode == 5 || mode == 7 || mode == 8;
}

}  // namespace mirrabel
