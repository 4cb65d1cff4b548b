/*
 * Checks how often numbers occur in row ranges and periods of the two-year table, how often they
 * occur together with a chosen number, and the texts that name the periods. Most count tests share
 * a table whose last 12 rows differ from all earlier ones, so expected counts follow from how many
 * rows of each kind a window covers. Counters are often filled with junk beforehand, because the
 * counting functions must clear them. Sums of all counters catch stray counts that checks of
 * single numbers would miss.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "analysis/PeriodCounts.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

// Includes counter 0, so a blank wrongly counted as a number would raise the sum too.
int sumOf(const NumberCounts& counts) {
  return std::accumulate(counts.begin(), counts.end(), 0);
}

// Rows 1..196 hold 1 2 3 4 5 6; rows 197..208 (the 12 draws of period 5)
// all hold 7, 50 and 51, and row k of them also 8 + k, 20 + k and 32 + k.
TwoYearTable sevenInTheLastTwelve() {
  std::vector<Draw> newest;
  // k runs from 0 to 11, so the three moving numbers cover 8..19, 20..31 and 32..43 without
  // overlap, and each of these is drawn exactly once.
  for (int k = 0; k < 12; ++k) {
    newest.push_back({7, static_cast<Number>(8 + k), static_cast<Number>(20 + k),
                      static_cast<Number>(32 + k), 50, 51});
  }
  return TwoYearTable::build(fixtures::historyEndingWith(newest));
}

TEST(PeriodCountsTest, CountRowsClearsAndCountsInclusiveRanges) {
  const TwoYearTable table = sevenInTheLastTwelve();
  NumberCounts counts;
  counts.fill(99);
  // The first row lies after the last, which is an empty range: the 99s must still be cleared.
  countRows(table, 100, 99, counts);
  EXPECT_EQ(counts, NumberCounts{});

  // Row 196 is the last with 1 to 6; rows 197 and 198 bring 7 twice and 8 and 9 once each. Three
  // rows of six numbers make 18.
  countRows(table, 196, 198, counts);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[6], 1);
  EXPECT_EQ(counts[7], 2);
  EXPECT_EQ(counts[8], 1);
  EXPECT_EQ(counts[9], 1);
  // 10 first comes in row 199, just past the end of the range.
  EXPECT_EQ(counts[10], 0);
  EXPECT_EQ(counts[50], 2);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(sumOf(counts), 18);

  // Row 208 is k = 11, hence 8 + 11 = 19, 20 + 11 = 31 and 32 + 11 = 43. The sum of 6 shows that
  // the counts of the previous call are gone.
  countRows(table, 208, 208, counts);
  EXPECT_EQ(counts[19], 1);
  EXPECT_EQ(counts[31], 1);
  EXPECT_EQ(counts[43], 1);
  EXPECT_EQ(sumOf(counts), 6);
}

TEST(PeriodCountsTest, PeriodCountsCoverTheirWindows) {
  const TwoYearTable table = sevenInTheLastTwelve();
  struct Case {
    AnalysisPeriod period;
    int ofOne;    // rows of the window that hold 1 .. 6
    int ofSeven;  // rows that hold 7, 50 and 51
  };
  // The windows end at row 208 and hold 208, 104, 52, 26 and 12 rows. Less the 12 special rows,
  // that leaves 196, 92, 40, 14 and 0 rows with 1 to 6.
  const Case cases[] = {{1, 196, 12}, {2, 92, 12}, {3, 40, 12}, {4, 14, 12}, {5, 0, 12}};
  for (const Case& c : cases) {
    NumberCounts counts;
    periodCounts(table, c.period, counts);
    EXPECT_EQ(sumOf(counts), 6 * periodLength[static_cast<std::size_t>(c.period)])
        << "period " << c.period;
    EXPECT_EQ(counts[1], c.ofOne) << "period " << c.period;
    EXPECT_EQ(counts[6], c.ofOne) << "period " << c.period;
    EXPECT_EQ(counts[7], c.ofSeven) << "period " << c.period;
    EXPECT_EQ(counts[51], c.ofSeven) << "period " << c.period;
    // 8 is drawn only in row 197, the first row of the shortest window, so a window that began one
    // row late would miss it.
    EXPECT_EQ(counts[8], 1) << "period " << c.period;
    EXPECT_EQ(counts[44], 0) << "period " << c.period;
    EXPECT_EQ(counts[0], 0) << "period " << c.period;
  }
  NumberCounts counts;
  counts.fill(5);
  // This period has no window in the table: the counters come back cleared rather than left at 5.
  periodCounts(table, kAllDrawsPeriod, counts);
  EXPECT_EQ(counts, NumberCounts{});
}

TEST(PeriodCountsTest, ConjunctionCountsOfChosenNumbers) {
  const TwoYearTable table = sevenInTheLastTwelve();
  NumberCounts counts;

  // In every draw of the window of 12.
  EXPECT_EQ(conjunctionCounts(table, 5, 7, counts), 12);
  // The chosen number's own counter stays 0; how often it was drawn is the return value.
  EXPECT_EQ(counts[7], 0);
  EXPECT_EQ(counts[50], 12);
  EXPECT_EQ(counts[51], 12);
  EXPECT_EQ(counts[8], 1);
  EXPECT_EQ(counts[43], 1);
  EXPECT_EQ(counts[44], 0);
  EXPECT_EQ(counts[1], 0);
  // Each of the 12 draws adds the five other numbers: 12 * 5 = 60.
  EXPECT_EQ(sumOf(counts), 60);

  // 7 was never drawn before row 197, so the longest window finds the same.
  EXPECT_EQ(conjunctionCounts(table, 1, 7, counts), 12);
  EXPECT_EQ(sumOf(counts), 60);

  // 1 is absent from the last 12 rows.
  counts.fill(3);
  EXPECT_EQ(conjunctionCounts(table, 5, 1, counts), 0);
  EXPECT_EQ(counts, NumberCounts{});

  // The window of 26 covers rows 183 to 208, and 1 is in rows 183 to 196, which are 14. Their five
  // companions make 14 * 5 = 70.
  EXPECT_EQ(conjunctionCounts(table, 4, 1, counts), 14);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[2], 14);
  EXPECT_EQ(counts[6], 14);
  EXPECT_EQ(counts[7], 0);
  EXPECT_EQ(sumOf(counts), 70);

  counts.fill(3);
  EXPECT_EQ(conjunctionCounts(table, kAllDrawsPeriod, 7, counts), 0);
  EXPECT_EQ(counts, NumberCounts{});
}

TEST(PeriodCountsTest, CompanionsSumToFiveTimesTheDrawnCount) {
  const TwoYearTable table = TwoYearTable::build(fixtures::historyOfCount(1014));
  for (AnalysisPeriod period = kFirstPeriod; period <= kLastTablePeriod; ++period) {
    NumberCounts frequencies;
    periodCounts(table, period, frequencies);
    for (int tested = 1; tested <= kHighestNumber; ++tested) {
      NumberCounts counts;
      const int drawn = conjunctionCounts(table, period, tested, counts);
      // Ties the two functions together: the draws found with the tested number must equal its
      // plain frequency in the same period.
      ASSERT_EQ(drawn, frequencies[tested]) << "period " << period << " number " << tested;
      ASSERT_EQ(counts[tested], 0);
      ASSERT_EQ(sumOf(counts), 5 * drawn) << "period " << period << " number " << tested;
    }
  }
}

// Room after the counters, so that a count that ran past counter 51 shows.
struct GuardedCounts {
  NumberCounts counts;
  // Has to stay declared after the counters, since only an overrun past their end lands here.
  std::array<std::int16_t, 4> guard{};
};

TEST(PeriodCountsTest, NumbersOutsideTheCountersAreNotCounted) {
  // Numbers 52 and 53 of the old era, and the empty row of the next draw.
  const TwoYearTable table = TwoYearTable::build(
      fixtures::historyEndingWith({{1, 2, 3, 4, 52, 53}, {10, 20, 30, 40, 50, 53}}));
  GuardedCounts guarded;
  countRows(table, 207, kNextDrawRow, guarded.counts);
  EXPECT_EQ(guarded.guard, (std::array<std::int16_t, 4>{}));
  EXPECT_EQ(guarded.counts[0], 0);
  EXPECT_EQ(guarded.counts[1], 1);
  EXPECT_EQ(guarded.counts[50], 1);
  // Row 207 gives 4 countable numbers and row 208 gives 5; 52, 53 and the zeros of the empty row
  // add nothing.
  EXPECT_EQ(sumOf(guarded.counts), 9);

  // 4 is in rows 197 to 206 and in row 207, which makes 11. Row 207 has no 5 or 6, so these stay
  // at 10.
  EXPECT_EQ(conjunctionCounts(table, 5, 4, guarded.counts), 11);
  EXPECT_EQ(guarded.guard, (std::array<std::int16_t, 4>{}));
  EXPECT_EQ(guarded.counts[1], 11);
  EXPECT_EQ(guarded.counts[5], 10);
  EXPECT_EQ(guarded.counts[6], 10);

  guarded.counts.fill(3);
  // Both of the last two rows hold 53, yet a chosen number without a counter finds no draws.
  EXPECT_EQ(conjunctionCounts(table, 5, 53, guarded.counts), 0);
  EXPECT_EQ(guarded.guard, (std::array<std::int16_t, 4>{}));
  EXPECT_EQ(guarded.counts, NumberCounts{});
}

TEST(PeriodCountsTest, PeriodTextsKeepTheirBlanks) {
  struct Case {
    AnalysisPeriod period;
    const char* button;
    const char* shortText;
    const char* heading;
    std::size_t headingLength;
    const char* padded;
    std::size_t paddedLength;
  };
  // The blanks differ by period: period 2 has 5 before and 10 after its heading, periods 1, 3, 4
  // and 5 have 2 and 8. The lengths repeat this as numbers, so a blank lost in editing an expected
  // text shows up.
  const Case cases[] = {
      {1, "2 Years", "Past 2 Years", "Past 2 Years - 208 Draws", 24,
       "  Past 2 Years - 208 Draws        ", 34},
      {2, "1 Year", "Past Year", "Past Year - 104 Draws", 21,
       "     Past Year - 104 Draws          ", 36},
      {3, "6 Months", "Past 6 Months", "Past 6 Months - 52 Draws", 24,
       "  Past 6 Months - 52 Draws        ", 34},
      {4, "3 Months", "Past 3 Months", "Past 3 Months - 26 Draws", 24,
       "  Past 3 Months - 26 Draws        ", 34},
      {5, "6 Weeks", "Past 6 Weeks", "Past 6 Weeks - 12 Draws", 23,
       "  Past 6 Weeks - 12 Draws        ", 33},
      {6, "", "Since October 18, 1986", "", 0, "  Draws since October 18, 1986", 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(periodButtonText(c.period), c.button) << "period " << c.period;
    EXPECT_EQ(periodShortText(c.period), c.shortText) << "period " << c.period;
    EXPECT_EQ(periodHeadingText(c.period), c.heading) << "period " << c.period;
    EXPECT_EQ(periodHeadingText(c.period).size(), c.headingLength) << "period " << c.period;
    EXPECT_EQ(periodPaddedHeadingText(c.period), c.padded) << "period " << c.period;
    EXPECT_EQ(periodPaddedHeadingText(c.period).size(), c.paddedLength) << "period " << c.period;
  }
}

// As of an early draw a period may reach back before the first draw: its
// heading counts the draws it holds.
TEST(PeriodTexts, AHeadingCountsOnlyTheDrawsTheHistoryHolds) {
  const struct {
    AnalysisPeriod period;
    int drawsThere;
    std::string heading;
    std::string padded;
  } cases[] = {
      {1, 1014, "Past 2 Years - 208 Draws", "  Past 2 Years - 208 Draws        "},
      {1, 208, "Past 2 Years - 208 Draws", "  Past 2 Years - 208 Draws        "},
      {1, 207, "Past 2 Years - 207 Draws", "  Past 2 Years - 207 Draws        "},
      {1, 100, "Past 2 Years - 100 Draws", "  Past 2 Years - 100 Draws        "},
      {2, 100, "Past Year - 100 Draws", "     Past Year - 100 Draws          "},
      {3, 100, "Past 6 Months - 52 Draws", "  Past 6 Months - 52 Draws        "},
      {1, 9, "Past 2 Years - 9 Draws", "  Past 2 Years - 9 Draws" + std::string(10, ' ')},
      {5, 1, "Past 6 Weeks - 1 Draw", "  Past 6 Weeks - 1 Draw" + std::string(10, ' ')},
      {6, 1, "", "  Draws since October 18, 1986"},
  };
  // The heading shows the smaller of the period's length and the draws there: 100 draws stay 100
  // against a window of 104 but become 52 against one of 52. Trailing blanks make up for a shorter
  // heading, so the padded width stays the same: 2 + 22 + 10 = 34 for 9 draws, as 2 + 24 + 8 = 34
  // for 208.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " over " << c.drawsThere);
    EXPECT_EQ(periodHeadingText(c.period, c.drawsThere), c.heading);
    EXPECT_EQ(periodPaddedHeadingText(c.period, c.drawsThere), c.padded);
  }
}

}  // namespace
}  // namespace mirrabel
