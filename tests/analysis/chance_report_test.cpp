#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/ChanceReport.h"
#include "analysis/ChanceReportText.h"
#include "analysis/FairDraws.h"
#include "analysis/GapTest.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

constexpr double kOneNumber = 6.0 / 51.0;

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

bool holds(const Draw& draw, int number) {
  return std::find(draw.begin(), draw.end(), number) != draw.end();
}

// 1014 fair draws from a seeded generator; when `loaded` is not 0, that
// number is put into every third draw and taken out of every other.
DrawHistory fairHistory(std::uint64_t seed, int loaded = 0) {
  FairDraws fair(seed);
  std::vector<Draw> draws;
  for (DrawIndex d = 1; d <= 1014; ++d) {
    Draw draw = fair.next();
    if (loaded != 0) {
      const bool wanted = d % 3 == 0;
      if (wanted && !holds(draw, loaded)) draw[0] = static_cast<Number>(loaded);
      while (!wanted && holds(draw, loaded)) {
        const Number other = static_cast<Number>(fair.below(51) + 1);
        if (!holds(draw, other)) *std::find(draw.begin(), draw.end(), loaded) = other;
      }
    }
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  return fixtures::historyOf(draws);
}

TEST(GapTestTest, BinsExpectAtLeastFiveAndTheTailIsLumped) {
  // By hand for 100 skips: 100 (45/51)^s 6/51 is 11.76, 10.38, 9.16, 8.08,
  // 7.13, 6.29, 5.55 for s = 0..6, then 4.90 < 5, so skips of 7 or more share
  // a bin expecting 100 (45/51)^7 = 41.64. The chi-square of the counts
  // below, 1.0144 on 7 degrees, has the tail 0.99459 (python3, Simpson's rule
  // over the density).
  std::vector<int> counts(100, 0);
  const int exact[] = {14, 9, 10, 7, 8, 6, 5};
  for (int s = 0; s < 7; ++s) counts[at(s)] = exact[s];
  counts[10] = 30;
  counts[99] = 11;
  const GapTest test = gapTest(counts, kOneNumber);
  ASSERT_EQ(test.bins.size(), 8u);
  const double expected[] = {11.7647, 10.3806, 9.1594, 8.0818, 7.1310, 6.2921, 5.5518, 41.6386};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(test.bins[i].expected, expected[i], 1e-4) << i;
  EXPECT_EQ(test.bins[7].first, 7);
  EXPECT_EQ(test.bins[7].last, -1);
  EXPECT_EQ(test.bins[7].observed, 41);
  EXPECT_EQ(test.skips, 100);
  EXPECT_EQ(test.degrees, 7);
  EXPECT_NEAR(test.chiSquare, 1.0143820949538183, 1e-9);
  EXPECT_NEAR(test.p, 0.99459, 1e-5);

  // 40 skips expect 4.7 of length 0: no bin can be made.
  std::vector<int> few(100, 0);
  few[3] = 40;
  EXPECT_FALSE(gapTest(few, kOneNumber).defined());
}

TEST(ChanceReportTest, TheCountsChiSquareIsScaledByFiftyOverFortyFive) {
  // 51 draws each of six numbers in a row, d..d+5 wrapping past 51, hold every
  // number exactly six times; the first of them then takes 7 for its 1. By
  // hand: counts 5 (number 1) and 7 (number 7) against 6 give a chi-square of
  // 1/6 + 1/6 = 1/3, times 50/45 = 10/27.
  std::vector<Draw> draws;
  for (int i = 0; i < 600; ++i) draws.push_back(fixtures::varyingDraw(i + 1));
  for (int d = 0; d < 51; ++d) {
    Draw draw{};
    for (int j = 0; j < 6; ++j) draw[at(j)] = static_cast<Number>((d + j) % 51 + 1);
    if (d == 0) draw[0] = 7;
    std::sort(draw.begin(), draw.end());
    draws[at(500 + d)] = draw;
  }
  const WindowChance w = windowChance(fixtures::historyOf(draws), 501, 551);
  EXPECT_EQ(w.numbers[1].count, 5);
  EXPECT_EQ(w.numbers[7].count, 7);
  EXPECT_DOUBLE_EQ(w.expectedCount, 6.0);
  EXPECT_NEAR(w.chiSquare, 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(w.scaledChiSquare, 10.0 / 27.0, 1e-12);
  EXPECT_GT(w.uniformityP, 0.999999);
}

TEST(ChanceReportTest, ANumberDrawnInEveryThirdDrawIsFlaggedAfterHolm) {
  const ChanceReport report = chanceReport(fairHistory(11, 17));
  ASSERT_EQ(report.windows.size(), 6u);
  const WindowChance& all = report.windows[0];
  EXPECT_EQ(all.first, 485);
  EXPECT_EQ(all.last, 1014);
  EXPECT_EQ(all.numbers[17].count, 177);  // draws 486, 489, ..., 1014
  EXPECT_LT(all.numbers[17].pHolm, 1e-20);
  EXPECT_LT(all.numbers[17].gapPHolm, 1e-20);   // every skip is 2
  EXPECT_LT(all.numbers[17].runsPHolm, 1e-20);  // hit, miss, miss, hit, ...
  const auto flagged = flaggedFigures(report);
  ASSERT_FALSE(flagged.empty());
  for (const auto& [window, verdict] : flagged) {
    const bool ofSeventeen = verdict.number == 17 || verdict.second == 17;
    EXPECT_TRUE(ofSeventeen || verdict.family == ChanceFamily::Uniformity) << window->name;
  }
  const std::string verdict = chanceVerdictText(report);
  EXPECT_EQ(
      verdict.rfind("The gap test of number 17 over every draw of 1..51 (530 draws) differs from "
                    "chance more than chance alone makes figures differ",
                    0),
      0u)
      << verdict;
}

// Over many fair histories, a figure is found at p <= 0.05 about one time in
// twenty before adjustment (the counts, being whole numbers, a little less
// often), and the report's adjusted verdict flags at most one in twenty.
TEST(ChanceReportTest, FairHistoriesRaiseFalseAlarmsAtTheRatesTheyShould) {
  constexpr int kSeeds = 300;
  int uniformity = 0;
  int counts = 0;
  int runs = 0;
  int verdicts = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const ChanceReport report = chanceReport(fairHistory(static_cast<std::uint64_t>(seed)));
    const WindowChance& all = report.windows[0];
    uniformity += all.uniformityP <= 0.05 ? 1 : 0;
    for (int n = 1; n <= 51; ++n) {
      counts += all.numbers[at(n)].p <= 0.05 ? 1 : 0;
      runs += all.numbers[at(n)].runsP <= 0.05 ? 1 : 0;
    }
    verdicts += flaggedFigures(report).empty() ? 0 : 1;
  }
  // Binomial sd of the rate: 1.26 % over 300 histories, 0.18 % over 15,300
  // numbers.
  EXPECT_NEAR(uniformity / double(kSeeds), 0.05, 0.035);
  EXPECT_NEAR(counts / (51.0 * kSeeds), 0.05, 0.008);
  EXPECT_NEAR(runs / (51.0 * kSeeds), 0.05, 0.01);
  EXPECT_LE(verdicts / double(kSeeds), 0.05 + 0.025);
  EXPECT_EQ(chanceVerdictText(chanceReport(fairHistory(5))).rfind("Nothing here differs", 0), 0u);
}

TEST(ChanceReportTest, AHistoryBeforeThe51GameHasNothingToMeasure) {
  std::vector<Draw> draws;
  for (int i = 0; i < 300; ++i) draws.push_back(fixtures::varyingDraw(i + 1));
  const ChanceReport report = chanceReport(fixtures::historyOf(draws));
  EXPECT_TRUE(report.windows.empty());
  EXPECT_EQ(chanceVerdictText(report).rfind("There is nothing to measure", 0), 0u);
}

TEST(ChanceReportTest, PeriodsEndAtTheNewestDrawAndTheCsvFilesHoldEveryWindow) {
  const ChanceReport report = chanceReport(fairHistory(3));
  const int lengths[] = {530, 208, 104, 52, 26, 12};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(report.windows[i].draws(), lengths[i]);
    EXPECT_EQ(report.windows[i].last, 1014);
    EXPECT_EQ(report.windows[i].pairs.size(), 1275u);
  }
  // Binomial(208, 6/51) holds 95 % in 16..34 (python3's exact fractions).
  EXPECT_EQ(report.windows[1].bandLow, 16);
  EXPECT_EQ(report.windows[1].bandHigh, 34);
  const std::vector<AnalysisCsv> files = chanceReportCsv(report);
  ASSERT_EQ(files.size(), 4u);
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  EXPECT_EQ(files[0].fileName, "chance-windows.csv");
  EXPECT_EQ(lines(files[0].text), 1 + 6);
  EXPECT_EQ(lines(files[1].text), 1 + 6 * 51);
  EXPECT_EQ(lines(files[2].text), 1 + 6 * 1275);
  EXPECT_EQ(lines(files[3].text), 1 + 6 * 5);
  EXPECT_EQ(files[0].text.substr(files[0].text.find('\n') + 1, 34),
            "\"Every draw of 1..51\",485,1014,530");
}

}  // namespace
}  // namespace mirrabel
