/*
 * Checks the random sets of six numbers, which are made from a time of day, and the reading of
 * such a time from text. The same time always gives the same set, so the tests use made-up
 * readings and a counting clock to get repeatable results.
 */
#include <gtest/gtest.h>

#include <set>

#include "analysis/RandomSet.h"

namespace mirrabel {
namespace {

// Splits a count of hundredths: 370123 is 1 hour, 1 minute, 41 seconds and 23 hundredths.
TimeOfDay timeAt(int hundredthsOfDay) {
  return {hundredthsOfDay / 360000, hundredthsOfDay / 6000 % 60, hundredthsOfDay / 100 % 60,
          hundredthsOfDay % 100};
}

TEST(RandomSetTest, EverySetHoldsSixDistinctNumbersAndEveryNumberComes) {
  constexpr int kReadings = 20000;
  NumberArray<int> seen{};
  std::set<RandomSet> distinctSets;
  // Steps of 4.31 seconds reach 8619569 hundredths, just short of a whole day, so no reading comes
  // twice.
  for (int i = 0; i < kReadings; ++i) {
    // Readings spread over the whole day, hundredths included.
    const RandomSet set = generateRandomSet(timeAt(i * 431 % 8640000));
    // A std::set drops duplicates and sorts, so its size proves six distinct numbers and its two
    // ends give the range.
    std::set<int> numbers(set.begin(), set.end());
    ASSERT_EQ(numbers.size(), 6u) << "reading " << i;
    ASSERT_GE(*numbers.begin(), 1) << "reading " << i;
    ASSERT_LE(*numbers.rbegin(), 51) << "reading " << i;
    for (Number n : set) ++seen[n];
    distinctSets.insert(set);
  }
  // 6 x 20000 / 51 is about 2353 a number; uneven odds would show far off it.
  for (int n = 1; n <= 51; ++n) {
    EXPECT_GT(seen[n], 1900) << n;
    EXPECT_LT(seen[n], 2800) << n;
  }
  // With about 18 million possible sets, chance alone repeats about 11 in 20000; the limit leaves
  // room for 99.
  EXPECT_GT(distinctSets.size(), 19900u);
}

TEST(RandomSetTest, TheClockIsReadBeforeEverySet) {
  int readings = 0;
  // Each call gives the next hundredth after midnight, starting from 0, so the count shows how
  // often the clock was read.
  const TimeOfDayClock clock = [&readings] { return timeAt(readings++); };
  const RandomSet first = generateRandomSet(clock);
  const RandomSet second = generateRandomSet(clock);
  EXPECT_EQ(readings, 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(first, generateRandomSet(timeAt(0)));
  EXPECT_EQ(second, generateRandomSet(TimeOfDay{0, 0, 0, 1}));
}

TEST(RandomSetTest, SortIsAscendingInPlace) {
  RandomSet set{40, 3, 17, 51, 9, 22};
  sortAscending(set);
  EXPECT_EQ(set, (RandomSet{3, 9, 17, 22, 40, 51}));
}

TEST(RandomSetTest, TimeOfDayText) {
  const Result<TimeOfDay> time = parseTimeOfDay("23:59:58.07");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->hours, 23);
  EXPECT_EQ(time->minutes, 59);
  EXPECT_EQ(time->seconds, 58);
  EXPECT_EQ(time->hundredths, 7);
  // Each field needs exactly two digits, its own separator and a value in range.
  for (const char* text : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:02:03.04", "12:34:56,78",
                           "12:34:56.7", "12:34:56.789", "ab:cd:ef.gh", ""}) {
    EXPECT_FALSE(parseTimeOfDay(text)) << text;
  }
  const TimeOfDay now = systemTimeOfDay();
  EXPECT_GE(now.hours, 0);
  EXPECT_LE(now.hours, 23);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
}

}  // namespace
}  // namespace mirrabel
