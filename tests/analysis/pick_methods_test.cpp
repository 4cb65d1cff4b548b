/*
 * Checks PickWalker, which goes through the draws in order and gives each method's six numbers for
 * the draw it stands at. Its picks are compared with a slow reference that rebuilds the table from
 * the earlier draws at every step. Further tests show that a pick uses only draws before its own,
 * that the random picks follow the seeded generator, and that method names can be read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "analysis/OverdueRating.h"
#include "analysis/PeriodCounts.h"
#include "analysis/PickMethods.h"
#include "history/DrawsImport.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

constexpr TimeOfDay kSeed{8, 15, 30, 25};

// The six numbers with the highest keys, ties to the lower number, by a
// full sort: the plain reading of "the six most frequent".
Pick sortedSix(const NumberArray<int>& key) {
  // Starts as 1 to 51 in order. The stable sort keeps that order among equal keys, which is what
  // gives ties to the lower number.
  std::vector<int> numbers(kHighestNumber);
  std::iota(numbers.begin(), numbers.end(), 1);
  std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) { return key[a] > key[b]; });
  Pick pick{};
  for (std::size_t i = 0; i < pick.size(); ++i) pick[i] = static_cast<Number>(numbers[i]);
  // The keys have done their work by now; picks are compared in ascending order of number.
  std::sort(pick.begin(), pick.end());
  return pick;
}

// The picks for draw k as the screens make them: a two-year table built from
// draws 1..k - 1 alone, counted afresh.
struct ScreenPicks {
  std::array<Pick, 5> frequent;
  Pick least;
  Pick overdue;
  Pick skips;
};

ScreenPicks screenPicks(const std::vector<Draw>& draws, DrawIndex k) {
  // Draw k is at index k - 1, so the copy ends just before it and the reference cannot see the
  // draw being picked for.
  const std::vector<Draw> before(draws.begin(), draws.begin() + (k - 1));
  const TwoYearTable table = TwoYearTable::build(historyOfArchive(before, fixtures::kKeptBytes));
  ScreenPicks picks;
  for (int p = 1; p <= 5; ++p) {
    NumberCounts counts;
    periodCounts(table, p, counts);
    NumberArray<int> key{};
    std::copy(counts.begin(), counts.end(), key.begin());
    picks.frequent[static_cast<std::size_t>(p - 1)] = sortedSix(key);
    if (p == 1) {
      // Negated counts turn the same sort into the six least frequent, and ties still go to the
      // lower number.
      for (int& c : key) c = -c;
      picks.least = sortedSix(key);
    }
  }
  const OverdueRating rating = overdueRating(table);
  // Uses the heights and not the finer scores: heights come in steps of four, so numbers with
  // close scores can tie and are then taken by number.
  picks.overdue = sortedSix(rating.barHeight);
  // The open skip: draws since the number was last drawn, counted backwards.
  NumberArray<int> skip{};
  for (int n = 1; n <= kHighestNumber; ++n) {
    // Index k - 2 - s is draw k - 1 - s, so s = 0 looks at the draw just before k. For a number
    // never drawn the count stops at k - 1, the number of earlier draws.
    int s = 0;
    while (s < k - 1 && !contains(draws[static_cast<std::size_t>(k - 2 - s)], n)) ++s;
    skip[n] = s;
  }
  picks.skips = sortedSix(skip);
  return picks;
}

TEST(PickMethodsTest, CarriedCountsPickAsTheScreensDoForEveryShippedDraw) {
  const std::vector<Draw> draws = shippedDrawHistory().archive;
  PickWalker walker(draws, kFirstPickedDraw, kSeed);
  const int last = static_cast<int>(draws.size());
  // Goes one past the last draw, because the picks for the coming draw need only the draws before
  // it.
  for (DrawIndex k = kFirstPickedDraw; k <= last + 1; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(walker.drawPicked(), k);
    const ScreenPicks expected = screenPicks(draws, k);
    EXPECT_EQ(walker.pick(PickMethod::Frequent2Years), expected.frequent[0]);
    EXPECT_EQ(walker.pick(PickMethod::Frequent1Year), expected.frequent[1]);
    EXPECT_EQ(walker.pick(PickMethod::Frequent6Months), expected.frequent[2]);
    EXPECT_EQ(walker.pick(PickMethod::Frequent3Months), expected.frequent[3]);
    EXPECT_EQ(walker.pick(PickMethod::Frequent6Weeks), expected.frequent[4]);
    EXPECT_EQ(walker.pick(PickMethod::Least2Years), expected.least);
    EXPECT_EQ(walker.pick(PickMethod::Overdue), expected.overdue);
    EXPECT_EQ(walker.pick(PickMethod::LongestSkips), expected.skips);
    EXPECT_EQ(walker.pick(PickMethod::SameAgain), draws[static_cast<std::size_t>(k - 2)]);
    // There is no draw last + 1 to take in, so the walker stays where it is after the final round.
    if (k <= last) walker.advance();
  }
}

// Walks to draw k and returns every method's pick for it.
std::vector<Pick> picksFor(const std::vector<Draw>& draws, DrawIndex k) {
  PickWalker walker(draws, kFirstPickedDraw, kSeed);
  while (walker.drawPicked() < k) walker.advance();
  std::vector<Pick> picks;
  for (PickMethod method : kAllPickMethods) picks.push_back(walker.pick(method));
  return picks;
}

TEST(PickMethodsTest, PicksForADrawNeverDependOnIt) {
  const std::vector<Draw> draws = fixtures::historyOfCount(400).archive;
  for (DrawIndex k : {209, 250, 333, 399}) {
    SCOPED_TRACE(k);
    std::vector<Draw> changed = draws;
    // Index k - 1 is draw k itself. Its picks must stay equal, while those for k + 1 must differ.
    changed[static_cast<std::size_t>(k - 1)] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(picksFor(changed, k), picksFor(draws, k));
    // The change reaches the picks of the draw after it.
    EXPECT_NE(picksFor(changed, k + 1), picksFor(draws, k + 1));
  }
}

TEST(PickMethodsTest, RandomPicksAreTheGeneratorsSetsInTurn) {
  const std::vector<Draw> draws = fixtures::historyOfCount(220).archive;
  PickWalker walker(draws, kFirstPickedDraw, kSeed);
  std::mt19937 generator = seededGenerator(kSeed);
  Pick first = generateRandomSet(kSeed);
  sortAscending(first);
  // Asking does not use up the set: the first round of the loop asks again before any advance and
  // expects the same six numbers. Only advance moves on to the generator's next set.
  EXPECT_EQ(walker.pick(PickMethod::Random), first);
  for (int i = 0; i < 5; ++i) {
    Pick expected = drawRandomSet(generator);
    sortAscending(expected);
    EXPECT_EQ(walker.pick(PickMethod::Random), expected);
    walker.advance();
  }
}

TEST(PickMethodsTest, NamesRoundTrip) {
  for (PickMethod method : kAllPickMethods) {
    EXPECT_EQ(pickMethodNamed(pickMethodName(method)), method);
  }
  EXPECT_EQ(pickMethodNamed("frequent-2y"), PickMethod::Frequent2Years);
  // Only a full name counts; anything else gives no method.
  EXPECT_EQ(pickMethodNamed("Frequent"), std::nullopt);
}

}  // namespace
}  // namespace mirrabel
