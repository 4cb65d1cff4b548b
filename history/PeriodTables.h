#pragma once

#include <array>
#include <cstdint>

namespace mirrabel {

// An analysis period: 1..5 the windows of 208, 104, 52, 26 and 12 draws
// ending at the newest row of the two-year table, 6 every stored draw.
using AnalysisPeriod = int;

inline constexpr AnalysisPeriod kFirstPeriod = 1;
inline constexpr AnalysisPeriod kLastTablePeriod = 5;
inline constexpr AnalysisPeriod kAllDrawsPeriod = 6;

// Indexed by period; element 0 is unused. Element 6 of periodFirstRow, the
// row after the newest draw, closes the fifth slice of the overdue rating.
inline constexpr std::array<std::uint8_t, 7> periodFirstRow{0, 1, 105, 157, 183, 197, 209};
inline constexpr std::array<std::uint8_t, 6> periodLength{0, 208, 104, 52, 26, 12};
// Rows of each slice periodFirstRow[k] .. periodFirstRow[k + 1] - 1.
inline constexpr std::array<std::uint8_t, 6> overdueDivisor{0, 104, 52, 26, 14, 12};

}  // namespace mirrabel
