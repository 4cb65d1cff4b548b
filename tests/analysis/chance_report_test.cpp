#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/ChanceReport.h"
#include "analysis/ChanceReportText.h"
#include "analysis/DiscreteLaw.h"
#include "analysis/FairDraws.h"
#include "analysis/SkipLawFit.h"
#include "history/DrawHistory.h"
#include "history/GameEras.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// `count` fair draws of the game's eras from a seeded generator; when
// `loaded` is not 0, that number is put into every third draw and taken out
// of every other.
DrawHistory fairHistory(std::uint64_t seed, int loaded = 0, int count = 1014) {
  FairDraws fair(seed);
  std::vector<Draw> draws;
  for (DrawIndex d = 1; d <= count; ++d) {
    const int inPlay = highestNumberDrawnIn(d);
    Draw draw = fair.next(inPlay);
    if (loaded != 0) {
      const bool wanted = d % 3 == 0;
      if (wanted && !contains(draw, loaded)) draw[0] = static_cast<Number>(loaded);
      while (!wanted && contains(draw, loaded)) {
        const Number other =
            static_cast<Number>(fair.below(static_cast<std::uint32_t>(inPlay)) + 1);
        if (!contains(draw, other)) *std::find(draw.begin(), draw.end(), loaded) = other;
      }
    }
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  return fixtures::historyOf(draws);
}

TEST(ExactLawsTest, SmallGamesEnumeratedGiveTheLawsOfSkipsRunsAndPairs) {
  // Every 3 of 6 draws alike (python3, all 20): the skip between the first
  // two drawings is 0, 1, 2, 3 with chance 1/2, 3/10, 3/20, 1/20.
  const std::vector<double> skips = skipLaw(6, 3);
  ASSERT_EQ(skips.size(), 4u);
  const double bySubsets[] = {0.5, 0.3, 0.15, 0.05};
  for (std::size_t s = 0; s < 4; ++s) EXPECT_NEAR(skips[s], bySubsets[s], 1e-15) << s;

  // 2 hits and 3 misses in the 10 orders: 2, 3, 4, 1 of them with 2, 3, 4, 5 runs.
  const DiscreteLaw runs = runsLaw(2, 3);
  EXPECT_EQ(runs.first, 2);
  const double byOrders[] = {0.2, 0.3, 0.4, 0.1};
  for (int r = 2; r <= 5; ++r) EXPECT_NEAR(runs.at(r), byOrders[r - 2], 1e-12) << r;
  EXPECT_NEAR(runs.twoSidedP(2), 0.3, 1e-12);  // 2 runs (0.2) and 5 runs (0.1)

  // A game of six from 1..9, three draws: all 84^3 histories enumerated
  // (python3). Given that 1 and 2 each came twice, both came together once
  // with chance 18/23 and twice with 5/23; given 1 twice and 2 once, never
  // 9/19 and once 10/19: Fisher's noncentral law at odds 5 (9 - 7) / (6 (9 - 6)).
  const double odds = 5.0 * 2.0 / (6.0 * 3.0);
  const DiscreteLaw twice = fisherNoncentralLaw(3, 2, 2, odds);
  EXPECT_NEAR(twice.at(1), 18.0 / 23.0, 1e-12);
  EXPECT_NEAR(twice.at(2), 5.0 / 23.0, 1e-12);
  const DiscreteLaw once = fisherNoncentralLaw(3, 2, 1, odds);
  EXPECT_NEAR(once.at(0), 9.0 / 19.0, 1e-12);
  EXPECT_NEAR(once.at(1), 10.0 / 19.0, 1e-12);
  EXPECT_NEAR(fisherNoncentralLaw(3, 3, 2, odds).at(2), 1.0, 1e-15);
}

TEST(ChanceReportTest, EachEraIsMeasuredAtItsOwnChance) {
  // 51 draws of six in a row, d..d+5 wrapping past 51, hold every number
  // exactly six times; the first then takes 7 for its 1. By hand: counts 5
  // and 7 against 6 give a chi-square of 1/3, times 50/45 = 10/27. The same
  // in draws of 1..53 (53 draws, 52/47 the scale): 52/141.
  std::vector<Draw> draws;
  for (int i = 0; i < 1014; ++i) draws.push_back(fixtures::varyingDraw(i + 1));
  auto wrapped = [&](DrawIndex first, int inPlay) {
    for (int d = 0; d < inPlay; ++d) {
      Draw draw{};
      for (int j = 0; j < 6; ++j) draw[at(j)] = static_cast<Number>((d + j) % inPlay + 1);
      if (d == 0) draw[0] = 7;
      std::sort(draw.begin(), draw.end());
      draws[at(first - 1 + d)] = draw;
    }
  };
  wrapped(501, 51);
  wrapped(401, 53);
  const DrawHistory history = fixtures::historyOf(draws);
  const WindowChance w51 = windowChance(history, 501, 551);
  EXPECT_EQ(w51.numbers[1].count, 5);
  EXPECT_EQ(w51.numbers[7].count, 7);
  EXPECT_NEAR(w51.numbers[1].expected, 6.0, 1e-9);
  EXPECT_NEAR(w51.chiSquare, 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(w51.scaledChiSquare, 10.0 / 27.0, 1e-12);
  EXPECT_EQ(w51.uniformityDegrees, 50);
  const WindowChance w53 = windowChance(history, 401, 453);
  EXPECT_NEAR(w53.scaledChiSquare, 52.0 / 141.0, 1e-12);
  EXPECT_EQ(w53.uniformityDegrees, 52);

  // Over every draw: 337 draws at 6/49, 147 at 6/53 and 530 at 6/51 for
  // 1..49; 50 and 51 only the last two. By hand 41.2653 + 16.6415 + 62.3529.
  const WindowChance all = windowChance(history, 1, 1014);
  EXPECT_NEAR(all.numbers[1].expected, 337 * 6.0 / 49 + 147 * 6.0 / 53 + 530 * 6.0 / 51, 1e-6);
  EXPECT_NEAR(all.numbers[50].expected, 147 * 6.0 / 53 + 530 * 6.0 / 51, 1e-6);
  EXPECT_EQ(all.uniformityDegrees, 48 + 52 + 50);
}

TEST(ChanceReportTest, TheShippedDrawsAgreeWithASeparateReckoning) {
  // python3 over the exported draws with exact binomial coefficients: the
  // eras' scaled spread and its chi-square(150) tail; number 1's count law
  // as the convolution of the three eras' binomials and its runs law as the
  // convolution of each era's count of orders; the pair 1 and 2 from
  // C(a, x) C(n - a, b - x) w^x in each era; the repeats' law as the
  // convolution of every draw's hypergeometric law.
  const WindowChance w = windowChance(shippedDrawHistory(), 1, 1014);
  EXPECT_NEAR(w.scaledChiSquare, 132.86691460599917, 1e-9);
  EXPECT_EQ(w.uniformityDegrees, 150);
  EXPECT_NEAR(w.uniformityP, 0.839080665290292, 1e-9);
  EXPECT_EQ(w.numbers[1].count, 119);
  EXPECT_NEAR(w.numbers[1].p, 0.9612523913437484, 1e-9);
  EXPECT_EQ(w.numbers[1].runs, 205);
  EXPECT_NEAR(w.numbers[1].runsP, 0.2771835645265686, 1e-9);
  const PairChance& pair = w.pairs.front();
  EXPECT_EQ(pair.count, 14);
  EXPECT_NEAR(pair.expected, 11.354509713427433, 1e-9);
  EXPECT_NEAR(pair.p, 0.4087033410942203, 1e-9);
  EXPECT_EQ(w.repeats.repeats, 731);
  EXPECT_NEAR(w.repeats.expected, 720.8238465197422, 1e-9);
  EXPECT_NEAR(w.repeats.p, 0.6829860246451794, 1e-9);
}

TEST(ChanceReportTest, RepeatsFromTheDrawBeforeAgainstTheirExactLaw) {
  // Draws 601..700 each the draw before again: 100 draws sharing all six,
  // where chance expects 36/51 a draw.
  std::vector<Draw> draws;
  for (int i = 0; i < 1014; ++i) draws.push_back(fixtures::varyingDraw(i + 1));
  for (int d = 601; d <= 700; ++d) draws[at(d - 1)] = draws[599];
  const WindowChance w = windowChance(fixtures::historyOf(draws), 601, 700);
  EXPECT_EQ(w.repeats.draws, 100);
  EXPECT_EQ(w.repeats.repeats, 600);
  EXPECT_EQ(w.repeats.drawsWith[6], 100);
  EXPECT_NEAR(w.repeats.expected, 100 * 36.0 / 51.0, 1e-9);
  // C(45, 6) / C(51, 6) = 0.452 of draws share nothing.
  EXPECT_NEAR(w.repeats.chanceDraws[0], 100 * 8145060.0 / 18009460.0, 1e-9);
  EXPECT_LT(w.repeats.p, 1e-30);
}

TEST(ChanceReportTest, ANumberDrawnInEveryThirdDrawIsFlaggedOnItsOwn) {
  const ChanceReport report = chanceReport(fairHistory(11, 17));
  ASSERT_EQ(report.windows.size(), 6u);
  const WindowChance& all = report.windows[0];
  EXPECT_EQ(all.first, 1);
  EXPECT_EQ(all.last, 1014);
  EXPECT_FALSE(all.descriptive);
  EXPECT_TRUE(report.windows[1].descriptive);
  EXPECT_EQ(all.numbers[17].count, 338);  // draws 3, 6, ..., 1014
  EXPECT_LT(all.numbers[17].pHolm, 1e-20);
  // Every skip is 2: no fair placement fits as badly, p is the least
  // placements give, 1/10001, and 51 times that after Holm's adjustment.
  EXPECT_DOUBLE_EQ(all.numbers[17].gapPHolm, 51.0 / 10001);
  EXPECT_LT(all.numbers[17].runsPHolm, 1e-20);  // hit, miss, miss, hit, ...
  const auto flagged = flaggedFigures(report);
  ASSERT_FALSE(flagged.empty());
  for (const FamilyVerdict& v : flagged) {
    const bool ofSeventeen = v.number == 17 || v.second == 17;
    EXPECT_TRUE(ofSeventeen || v.family == ChanceFamily::Repeats || v.number == 0)
        << static_cast<int>(v.family) << " " << v.number << " " << v.second;
  }
  const std::string verdict = chanceVerdictText(report);
  EXPECT_TRUE(verdict.find("of number 17 over every draw differs from chance") != std::string::npos)
      << verdict;
  // Its evidence names it too, however often it was read.
  const std::vector<NamedMember> named = namedNumbers(report.evidence);
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named.front().first, 17);
}

// Over many fair histories, a figure is found at p <= 0.05 about one time in
// twenty before adjustment (the counts, being whole numbers, a little less
// often), and the closing verdict at most one in twenty.
TEST(ChanceReportTest, FairHistoriesRaiseFalseAlarmsAtTheRatesTheyShould) {
  constexpr int kSeeds = 200;
  int uniformity = 0;
  int counts = 0;
  int gaps = 0;
  int gapsDefined = 0;
  int runs = 0;
  int verdicts = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const DrawHistory history = fairHistory(static_cast<std::uint64_t>(seed));
    ChanceReport report;
    report.windows.push_back(windowChance(history, 1, 1014));
    const WindowChance& all = report.windows[0];
    uniformity += all.uniformityP <= 0.05 ? 1 : 0;
    for (int n = 1; n <= 51; ++n) {
      const NumberChance& c = all.numbers[n];
      counts += c.p <= 0.05 ? 1 : 0;
      runs += c.runsP <= 0.05 ? 1 : 0;
      gapsDefined += c.gap.defined() ? 1 : 0;
      gaps += c.gap.defined() && c.gap.p <= 0.05 ? 1 : 0;
    }
    verdicts += flaggedFigures(report).empty() ? 0 : 1;
  }
  // Binomial sd of the rate: 1.5 % over 200 histories, 0.22 % over 10,200
  // numbers.
  EXPECT_NEAR(uniformity / double(kSeeds), 0.05, 0.04);
  EXPECT_NEAR(counts / (51.0 * kSeeds), 0.05, 0.01);
  EXPECT_NEAR(runs / (51.0 * kSeeds), 0.05, 0.01);
  EXPECT_GT(gapsDefined, 51 * kSeeds / 2);
  EXPECT_NEAR(gaps / double(gapsDefined), 0.05, 0.012);
  EXPECT_LE(verdicts / double(kSeeds), 0.05 + 0.035);
}

// Read after every draw, a fair game's evidence reaches 20 in at most one
// history of twenty (Ville's bound): a bettor whose odds were not fair would
// drift up in most of them. (tools/chance_calibration runs 2,000.)
TEST(ChanceReportTest, FairEvidenceReachesTwentyInAtMostOneHistoryOfTwenty) {
  constexpr int kSeeds = 200;
  int reached = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const HistoryEvidence e = historyEvidence(fairHistory(static_cast<std::uint64_t>(seed)));
    reached += e.numberFamily.path.largest >= 20.0 || e.pairFamily.path.largest >= 20.0 ? 1 : 0;
  }
  // At most 2 x 5 % for the two families together, and the binomial spread.
  EXPECT_LE(reached / double(kSeeds), 0.10 + 0.035);
}

TEST(ChanceReportTest, PeriodsEndAtTheNewestDrawAndTheCsvFilesHoldEveryWindow) {
  const ChanceReport report = chanceReport(fairHistory(3));
  const int lengths[] = {1014, 208, 104, 52, 26, 12};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(report.windows[i].draws(), lengths[i]);
    EXPECT_EQ(report.windows[i].last, 1014);
    EXPECT_EQ(report.windows[i].pairs.size(), 1275u);
  }
  // Binomial(208, 6/51) holds 95 % in 16..34 (python3's exact fractions).
  EXPECT_EQ(report.windows[1].numbers[1].band.low, 16);
  EXPECT_EQ(report.windows[1].numbers[1].band.high, 34);
  const std::vector<AnalysisCsv> files = chanceReportCsv(report);
  ASSERT_EQ(files.size(), 5u);
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  EXPECT_EQ(files[0].fileName, "chance-windows.csv");
  EXPECT_EQ(lines(files[0].text), 1 + 6);
  EXPECT_EQ(lines(files[1].text), 1 + 6 * 51);
  EXPECT_EQ(lines(files[2].text), 1 + 6 * 1275);
  EXPECT_EQ(lines(files[3].text), 1 + 6 * 5);
  EXPECT_EQ(files[4].fileName, "chance-evidence.csv");
  EXPECT_EQ(lines(files[4].text), 1 + 1014);
  EXPECT_EQ(files[0].text.substr(files[0].text.find('\n') + 1, 24), "\"Every draw\",1,1014,1014");
  const std::string text = chanceReportText(report);
  EXPECT_NE(text.find("Watching every draw"), std::string::npos);
  EXPECT_NE(text.find("Valid for one look at a draw chosen in advance"), std::string::npos);
  EXPECT_NE(text.find("describing only"), std::string::npos);
}

}  // namespace
}  // namespace mirrabel
