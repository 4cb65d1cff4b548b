#pragma once

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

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

// The same text parseTimeOfDay reads: "08:15:30.25".
std::string timeOfDayText(const TimeOfDay& now);

// The generator that a time of day seeds; every hundredth of the day gives
// a seed of its own.
std::mt19937 seededGenerator(const TimeOfDay& now);

// Draws 1..51 six times, drawing again whenever a number repeats one
// already chosen.
RandomSet drawRandomSet(std::mt19937& generator);

// One set from a generator seeded with the time of day.
RandomSet generateRandomSet(const TimeOfDay& now);
RandomSet generateRandomSet(const TimeOfDayClock& clock);

}  // namespace mirrabel
