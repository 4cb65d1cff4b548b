// The figures that the screens show for the built-in draws, checked on the
// draws themselves so that a regenerated block cannot drift from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/PeriodCounts.h"
#include "history/DrawBlock.h"
#include "history/DrawHistory.h"
#include "history/PeriodTables.h"
#include "history/TwoYearTable.h"

namespace mirrabel {
namespace {

// The highest and lowest count among numbers 1..51 other than `skipped`, and
// the numbers that have them.
struct CountExtremes {
  // Starts below any count, and lowest starts far above, so that the first number read replaces
  // both, even with a count of 0.
  int highest = -1;
  std::vector<int> highestNumbers;
  int lowest = 1 << 30;
  std::vector<int> lowestNumbers;
};

// Finds both extremes in one pass. The numbers begin at 1, so the default of 0 for skipped leaves
// none out.
template <typename Counts>
CountExtremes extremesOf(const Counts& counts, int skipped = 0) {
  CountExtremes extremes;
  for (int n = 1; n <= kHighestNumber; ++n) {
    if (n == skipped) continue;
    // Counts of 1..53 or of 1..51 alike, read at the number's place.
    const int count = counts[static_cast<std::size_t>(n)];
    // A new record clears the list before highest is raised, as the test needs the old value; a
    // tie only appends. Counts 3, 5, 5 of the numbers 1, 2, 3 list 1, then 2, then 2 and 3.
    if (count > extremes.highest) extremes.highestNumbers.clear();
    if (count >= extremes.highest) {
      extremes.highest = count;
      extremes.highestNumbers.push_back(n);
    }
    if (count < extremes.lowest) extremes.lowestNumbers.clear();
    if (count <= extremes.lowest) {
      extremes.lowest = count;
      extremes.lowestNumbers.push_back(n);
    }
  }
  return extremes;
}

// A number's weighted share in the overdue rating, over the denominator 2184
// of the five slice weights p / overdueDivisor(p).
NumberArray<int> overdueShares(const TwoYearTable& table) {
  NumberArray<int> shares{};
  NumberCounts counts{};
  for (std::size_t p = 1; p <= 5; ++p) {
    // Slice p ends one row before slice p + 1 begins, so the fifth needs an entry at
    // periodFirstRow[6].
    countRows(table, periodFirstRow[p], periodFirstRow[p + 1] - 1, counts);
    // Multiplied before dividing, because p / overdueDivisor[p] in whole numbers would lose its
    // fraction.
    const int weight = 2184 * static_cast<int>(p) / overdueDivisor[p];
    for (int n = 1; n <= kHighestNumber; ++n) shares[n] += weight * counts[n];
  }
  return shares;
}

bool holdsEither(const Draw& draw, int one, int other) {
  return contains(draw, one) || contains(draw, other);
}

class ShippedDrawsTest : public ::testing::Test {
 protected:
  const DrawHistory history = shippedDrawHistory();
  // Built from history, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  const TwoYearTable table = TwoYearTable::build(history);
};

TEST_F(ShippedDrawsTest, BlockHeadRingAndKeptBytes) {
  // The figures bear each other out: 4 laps of 208 slots and 182 draws more are 1014.
  EXPECT_EQ(history.ringHead, 182);
  EXPECT_EQ(history.ringLaps, 4);
  EXPECT_EQ(history.lastDrawIndex(), 1014);
  EXPECT_EQ(history.archive.size(), 1014u);
  EXPECT_EQ(history.keptBytes, (std::array<std::uint8_t, 4>{0x26, 0xFF, 0x77, 0x34}));

  // Reading the block and writing it again must give back the same bytes, so a field that is
  // parsed but not written in its place fails here.
  const std::vector<std::uint8_t> block(embedded::draw_history_bin.begin(),
                                        embedded::draw_history_bin.end());
  EXPECT_EQ(block.size(), 7338u);
  EXPECT_EQ(serializeDrawHistory(history), block);
}

TEST_F(ShippedDrawsTest, NamedDrawsAndWhereTheRingHoldsThem) {
  struct Case {
    DrawIndex index;
    Draw draw;
    int ringSlot;  // 0 for a draw kept in the archive only
    int tableRow;
  };
  // The newest draw, 1014, lies at the ring's head, slot 182, and in the last table row, 208. The
  // oldest of the 208 in the ring, 1014 - 207 = 807, lies one slot past the head and in row 1.
  const Case cases[] = {
      {1, {4, 9, 33, 36, 39, 47}, 0, 0},
      {807, {1, 2, 17, 18, 34, 47}, 183, 1},
      {1014, {11, 14, 15, 28, 29, 47}, 182, 208},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("draw " + std::to_string(c.index));
    EXPECT_EQ(history.draw(c.index), c.draw);
    if (c.ringSlot == 0) continue;
    EXPECT_EQ(history.ringSlot(c.ringSlot), c.draw);
    // Cells count their columns from 1, the draw its places from 0.
    for (int j = 1; j <= 6; ++j) {
      EXPECT_EQ(table.cell(c.tableRow, j), c.draw[static_cast<std::size_t>(j - 1)]);
    }
  }
}

TEST_F(ShippedDrawsTest, EachEraDrawsFromItsOwnRange) {
  struct Case {
    DrawIndex first;
    DrawIndex last;
    int highest;
  };
  const Case cases[] = {{1, 337, 49}, {338, 484, 53}, {485, 1014, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE("draws " + std::to_string(c.first) + ".." + std::to_string(c.last));
    int highestUsed = 0;
    for (DrawIndex d = c.first; d <= c.last; ++d) {
      // The sixth number stands for the highest, which relies on the draw being in ascending
      // order.
      highestUsed = std::max<int>(highestUsed, history.draw(d)[5]);
    }
    EXPECT_EQ(highestUsed, c.highest);
  }

  int with52Or53 = 0;
  for (DrawIndex d = 338; d <= 484; ++d) {
    if (holdsEither(history.draw(d), 52, 53)) ++with52Or53;
  }
  EXPECT_EQ(with52Or53, 31);

  // The bound keeps the search inside the history: without a 50 or 51 it would stop at 1014 and
  // fail below. The era of 1..53 begins at 338, so its first eight draws hold neither.
  DrawIndex first50Or51 = 1;
  while (first50Or51 < 1014 && !holdsEither(history.draw(first50Or51), 50, 51)) ++first50Or51;
  EXPECT_EQ(first50Or51, 346);
}

TEST_F(ShippedDrawsTest, NoDrawRepeatsTheOneBefore) {
  // Starts at 2, since draw 1 has none before it. Equal draws further apart would pass.
  for (DrawIndex d = 2; d <= history.lastDrawIndex(); ++d) {
    EXPECT_NE(history.draw(d), history.draw(d - 1)) << "draw " << d;
  }
}

TEST_F(ShippedDrawsTest, PeriodExtremes) {
  struct Case {
    AnalysisPeriod period;
    int highest;
    std::vector<int> highestNumbers;
    int lowest;
    std::vector<int> lowestNumbers;  // empty where no number is named
  };
  const Case cases[] = {
      {1, 38, {15}, 17, {49}},
      {5, 5, {14, 16}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("period " + std::to_string(c.period));
    NumberCounts counts{};
    periodCounts(table, c.period, counts);
    const CountExtremes extremes = extremesOf(counts);
    EXPECT_EQ(extremes.highest, c.highest);
    EXPECT_EQ(extremes.highestNumbers, c.highestNumbers);
    EXPECT_EQ(extremes.lowest, c.lowest);
    if (!c.lowestNumbers.empty()) {
      EXPECT_EQ(extremes.lowestNumbers, c.lowestNumbers);
    }
  }
}

TEST_F(ShippedDrawsTest, CompanionsOfNumberOneOverTwoYears) {
  NumberCounts counts{};
  EXPECT_EQ(conjunctionCounts(table, 1, 1, counts), 20);
  int sum = 0;
  // The sum takes in number 1 itself. 20 draws with 5 companions each make 100, so 1 is not
  // counted as its own companion; that would give 120.
  for (int n = 1; n <= kHighestNumber; ++n) sum += counts[n];
  EXPECT_EQ(sum, 100);
  // Number 1 is left out, or its own place could supply the lowest count of 0.
  const CountExtremes extremes = extremesOf(counts, 1);
  EXPECT_EQ(extremes.highest, 4);
  EXPECT_EQ(extremes.lowest, 0);
}

TEST_F(ShippedDrawsTest, ExtremesOverEveryDraw) {
  // Sized for the highest stored number, because draws 338..484 also hold 52 and 53. Those are
  // counted, but extremesOf reads no further than 51.
  std::array<int, kHighestStoredNumber + 1> counts{};
  for (const Draw& draw : history.archive) {
    for (Number n : draw) ++counts[n];
  }
  const CountExtremes extremes = extremesOf(counts);
  EXPECT_EQ(extremes.highest, 146);
  EXPECT_EQ(extremes.highestNumbers, std::vector<int>{28});
  EXPECT_EQ(extremes.lowest, 63);
  EXPECT_EQ(extremes.lowestNumbers, std::vector<int>{51});
}

// The shares that put 14 alone at rating 0, 21 alone at the tallest bar, and
// 28 and 16 at their bar heights.
TEST_F(ShippedDrawsTest, OverdueShares) {
  const NumberArray<int> shares = overdueShares(table);
  struct Range {
    int low;
    int high;
  };
  NumberArray<Range> wanted;
  // Fills every entry first; the four named numbers then replace theirs. The common range ends one
  // below 14's share and starts 20 above 21's, so passing it proves that no other number ties with
  // either.
  wanted.fill({1511, 7849});
  wanted[14] = {7850, 7850};
  wanted[21] = {1491, 1491};
  wanted[28] = {7387, 7463};
  wanted[16] = {6923, 6999};
  for (int n = 1; n <= kHighestNumber; ++n) {
    EXPECT_GE(shares[n], wanted[n].low) << "number " << n;
    EXPECT_LE(shares[n], wanted[n].high) << "number " << n;
  }

  NumberCounts counts{};
  // Row r holds draw 806 + r, so these 14 rows are draws 989..1002 and the 12 rows after them are
  // 1003..1014, the newest.
  countRows(table, 183, 196, counts);
  EXPECT_EQ(counts[14], 3);
  EXPECT_EQ(counts[21], 0);
  countRows(table, 197, 208, counts);
  EXPECT_EQ(counts[14], 5);
  EXPECT_EQ(counts[21], 0);
}

}  // namespace
}  // namespace mirrabel
