#pragma once

#include <cstdint>

namespace mirrabel {

// The program-wide mode: which screen is open. The main window alone, an
// analysis screen over it, or a second screen over a date-selection screen.
// Scripts and the state file show a mode by its number, the order below.
// What each mode is lies in the one table of screens (app/ScreenTable.h).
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
  MyTickets,
  NewTicket,
};

constexpr int modeNumber(ScreenMode mode) {
  return static_cast<int>(mode);
}

}  // namespace mirrabel
