#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mirrabel {

// The program-wide mode: which screen is open. The main window alone, an
// analysis screen over it, or a second screen over a date-selection screen.
// Scripts and the state file show a mode by its number, the order below.
enum class ScreenMode : std::int16_t {
  Main,
  FrequencyAnalyzer,
  RegressionAnalyzer,
  ConjunctionAnalyzer,
  OverdueChart,
  FrequencyChartDates,
  Patterns,
  EntryDates,
  TrendGraphDates,
  SkippingHabit,
  RandomNumbers,
  FrequencyChart,
  TrendGraph,
  DrawEntry,
  Backtest,
};

inline constexpr int kScreenModeCount = 15;

constexpr int modeNumber(ScreenMode mode) {
  return static_cast<int>(mode);
}

struct ScreenModeEntry {
  ScreenMode mode;
  std::string_view caption;
  std::string_view menu;               // menu resource name
  int openedBy;                        // command that opens it; 0 for the main window (start-up)
  std::optional<ScreenMode> liesOver;  // none for the main window
  int closedBy;                        // command that closes it
  int helpItem;  // its own help item in its menu; 0 for the main window, which has them all
};

// What each mode is: its caption, menu, opener, the window it lies over, its exit.
const ScreenModeEntry& screenModeEntry(ScreenMode mode);

// The mode that the main button `command` opens, or none.
std::optional<ScreenMode> modeOpenedByMainButton(int command);

// The second screen that "View Chart" (or "View Graph", "Enter/Change Data")
// opens over the date-selection screen of `dateMode`; none over any other.
std::optional<ScreenMode> secondScreenOver(ScreenMode dateMode);

}  // namespace mirrabel
