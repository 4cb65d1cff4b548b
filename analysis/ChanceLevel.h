#pragma once

namespace mirrabel {

// What chance alone would show is judged at one level throughout: a band
// holds 95 % of what a fair game gives, a figure departs at p <= 0.05.
inline constexpr double kChanceLevel = 0.05;

}  // namespace mirrabel
