/*
 * Draws sets of six distinct numbers from a generator seeded with a time of day, and reads, parses
 * and prints such times. The time is turned into hundredths since midnight, which is the entire
 * seed, so the same time gives the same set again. drawRandomSet advances the generator it is
 * given, so repeated calls on one generator continue its sequence, while generateRandomSet starts
 * a new one.
 */
#include "analysis/RandomSet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

namespace mirrabel {

namespace {

// A field of exactly two digits, 0..most.
std::optional<int> twoDigits(std::string_view text, std::size_t at, int most) {
  if (at + 2 > text.size()) return std::nullopt;
  const char high = text[at];
  const char low = text[at + 1];
  // Testing both characters as digits also refuses signs and blanks.
  if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
  const int value = 10 * (high - '0') + (low - '0');
  if (value > most) return std::nullopt;
  return value;
}

}  // namespace

TimeOfDay systemTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The library may round to_time_t instead of truncating, which would make this remainder
  // negative; the clamp below keeps the field within 0..99.
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond) / 10;
  return {local.tm_hour, local.tm_min, local.tm_sec,
          static_cast<int>(std::clamp<long long>(hundredths.count(), 0, 99))};
}

Result<TimeOfDay> parseTimeOfDay(std::string_view text) {
  const Error malformed("'" + std::string(text) + "' is not a time of day HH:MM:SS.hh");
  // The length and separators are checked first, so the fields can be read at the fixed positions
  // 0, 3, 6 and 9.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return malformed;
  const std::optional<int> hours = twoDigits(text, 0, 23);
  const std::optional<int> minutes = twoDigits(text, 3, 59);
  const std::optional<int> seconds = twoDigits(text, 6, 59);
  const std::optional<int> hundredths = twoDigits(text, 9, 99);
  if (!hours || !minutes || !seconds || !hundredths) return malformed;
  return TimeOfDay{*hours, *minutes, *seconds, *hundredths};
}

std::string timeOfDayText(const TimeOfDay& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", now.hours, now.minutes, now.seconds,
                now.hundredths);
  return text;
}

std::mt19937 seededGenerator(const TimeOfDay& now) {
  // 08:15:30.25 gives 29730 seconds and so 2973025; the last time of the day gives 8639999, which
  // fits the 32-bit seed.
  const long long hundredths =
      ((now.hours * 60LL + now.minutes) * 60LL + now.seconds) * 100LL + now.hundredths;
  return std::mt19937(static_cast<std::mt19937::result_type>(hundredths));
}

RandomSet drawRandomSet(std::mt19937& generator) {
  std::uniform_int_distribution<int> draw(0, kHighestNumber - 1);
  RandomSet set{};
  // The index moves on only when a number is stored: after 7, another 7 is refused and the second
  // place is tried again. The search covers just the places filled so far.
  for (std::size_t i = 0; i < set.size();) {
    const int v = draw(generator) + 1;
    if (std::find(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(i), v) !=
        set.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    set[i++] = static_cast<Number>(v);
  }
  return set;
}

RandomSet generateRandomSet(const TimeOfDay& now) {
  std::mt19937 generator = seededGenerator(now);
  return drawRandomSet(generator);
}

RandomSet generateRandomSet(const TimeOfDayClock& clock) {
  return generateRandomSet(clock());
}

}  // namespace mirrabel
