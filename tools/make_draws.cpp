// Makes history/draw_history.bin, the 1014 draws the program ships with.
//
//   make_draws history/draw_history.bin
//
// The draws are made up: each era is drawn at random, then a local search
// changes single numbers inside draws until the history shows every figure
// that the screens are known to display for the shipped data. The tool checks
// those figures again through the program's own history and counting code,
// prints them with a chi-square test per era, and writes the block only when
// all of them hold. The same seed gives the same block on every platform: the
// generator is std::mt19937 and every distribution is written out here.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "analysis/OverdueRating.h"
#include "analysis/PeriodCounts.h"
#include "history/Calendar.h"
#include "history/DrawHistory.h"
#include "history/PeriodTables.h"
#include "history/TwoYearTable.h"

namespace mirrabel {
namespace {

constexpr int kDrawCount = 1014;
constexpr std::uint8_t kRingHead = 182;
constexpr std::uint8_t kRingLaps = 4;
constexpr std::array<std::uint8_t, 4> kKeptBytes{0x26, 0xFF, 0x77, 0x34};
constexpr DrawIndex kFirstTableDraw = kDrawCount - kTableRows + 1;  // 807
constexpr std::uint32_t kSeed = 19861018;
constexpr long kMaxSearchSteps = 5'000'000;

struct FixedDraw {
  DrawIndex index;
  Draw draw;
};
constexpr std::array<FixedDraw, 3> kFixedDraws{{
    {1, {4, 9, 33, 36, 39, 47}},
    {807, {1, 2, 17, 18, 34, 47}},
    {1014, {11, 14, 15, 28, 29, 47}},
}};

struct Era {
  DrawIndex first;
  DrawIndex last;
  int highest;
};
constexpr std::array<Era, 3> kEras{{{1, 337, 49}, {338, 484, 53}, {485, kDrawCount, 51}}};
constexpr int kDrawsWith52Or53 = 31;
constexpr DrawIndex kFirstDrawWith50Or51 = 346;

// A range of counts, both ends included.
struct Span {
  int low;
  int high;
  int distance(int value) const {
    if (value < low) return low - value;
    if (value > high) return value - high;
    return 0;
  }
};

// The one number with the highest count and the one with the lowest; every
// other number's count lies strictly between the two.
struct Extremes {
  int highNumber;
  int highCount;
  int lowNumber;
  int lowCount;
};
constexpr Extremes kAllDrawsExtremes{28, 146, 51, 63};
constexpr Extremes kTwoYearExtremes{15, 38, 49, 17};
constexpr std::array<int, 2> kSixWeekLeaders{14, 16};
constexpr int kSixWeekLeaderCount = 5;
constexpr int kSixWeekFirstRow = periodFirstRow[5];
constexpr int kMostDrawsTogether = 2;  // any two numbers, in the last 12 draws
constexpr int kCompanionTested = 1;
constexpr int kCompanionTestedCount = 20;
constexpr int kHighestCompanionCount = 4;

// The overdue rating weighs slice p by p over its overdueDivisor(p) rows; over
// the common denominator 2184 each number's weighted share is the integer
// K = sum of sliceWeight(p) * count in slice p.
constexpr int kShareDenominator = 2184;
constexpr int sliceWeight(int p) {
  return kShareDenominator * p / overdueDivisor[static_cast<std::size_t>(p)];
}
constexpr int kHottestNumber = 14;  // scores 0 after the shift
constexpr int kHottestShare = 7850;
constexpr int kColdestNumber = 21;  // the tallest bar
constexpr int kColdestShare = 1491;
constexpr Span kShareOf28{7387, 7463};
constexpr Span kShareOf16{6923, 6999};
constexpr Span kOtherShares{1511, 7849};
// With 14 in 5 of the last 12 draws, 3 in slice 4 is the only count that
// gives 14 its share; 21 reaches its share only outside slices 4 and 5.
constexpr int kHottestInSlice4 = 3;

int highestOf(DrawIndex d) {
  for (const Era& era : kEras) {
    if (d >= era.first && d <= era.last) return era.highest;
  }
  return 0;
}

bool mayHold(DrawIndex d, int number) {
  if (number < kLowestNumber || number > highestOf(d)) return false;
  return d >= kFirstDrawWith50Or51 || (number != 50 && number != 51);
}

bool isFixed(DrawIndex d) {
  return std::any_of(kFixedDraws.begin(), kFixedDraws.end(),
                     [d](const FixedDraw& fixed) { return fixed.index == d; });
}

int sliceOfRow(int row) {
  for (int p = 1; p <= 5; ++p) {
    if (row < periodFirstRow[static_cast<std::size_t>(p + 1)]) return p;
  }
  return 0;
}

// Uniform integers from std::mt19937 by rejection, the same everywhere.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  // 0 .. bound - 1, bound > 0.
  int below(int bound) {
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % static_cast<std::uint64_t>(bound);
    std::uint64_t value;
    do {
      value = engine_();
    } while (value >= limit);
    return static_cast<int>(value % static_cast<std::uint64_t>(bound));
  }

 private:
  std::mt19937 engine_;
};

// A number that draw d may hold and that `draw` does not hold yet.
int freshNumber(Random& random, DrawIndex d, const Draw& draw) {
  for (;;) {
    const int number = 1 + random.below(highestOf(d));
    if (mayHold(d, number) && !contains(draw, number)) return number;
  }
}

Draw randomDraw(Random& random, DrawIndex d) {
  Draw draw{};
  for (std::size_t k = 0; k < draw.size(); ++k) {
    draw[k] = static_cast<Number>(freshNumber(random, d, draw));
  }
  std::sort(draw.begin(), draw.end());
  return draw;
}

bool holds52Or53(const Draw& draw) {
  return contains(draw, 52) || contains(draw, 53);
}

bool holds50Or51(const Draw& draw) {
  return contains(draw, 50) || contains(draw, 51);
}

// The counts the constraints look at, kept up to date draw by draw so that a
// search step costs a few hundred operations.
class Tally {
 public:
  explicit Tally(const std::vector<Draw>& draws) : draws_(draws) {
    for (DrawIndex d = 1; d <= kDrawCount; ++d) add(d, 1);
  }

  void add(DrawIndex d, int sign) {
    const Draw& draw = at(d);
    for (Number n : draw) all_[n] += sign;
    if (d >= kEras[1].first && d <= kEras[1].last && holds52Or53(draw)) with52Or53_ += sign;
    if (d >= kFirstTableDraw) {
      auto& slice = slices_[static_cast<std::size_t>(sliceOfRow(d - kFirstTableDraw + 1))];
      for (Number n : draw) slice[n] += sign;
      if (contains(draw, kCompanionTested)) {
        for (Number n : draw) companions_[n] += sign;
      }
      if (d >= kFirstTableDraw + kSixWeekFirstRow - 1) countPairs(draw, sign);
    }
    if (d > 1 && at(d - 1) == draw) repeats_ += sign;
    if (d < kDrawCount && at(d + 1) == draw) repeats_ += sign;
  }

  // How far the history is from every figure; 0 when all hold.
  long cost() const {
    constexpr long kRepeatWeight = 10;
    constexpr long kSliceWeight = 50;
    long cost = kRepeatWeight * repeats_;
    cost += std::abs(with52Or53_ - kDrawsWith52Or53);
    cost += holds50Or51(at(kFirstDrawWith50Or51)) ? 0 : 1;
    cost += extremesCost(all_, kAllDrawsExtremes);

    std::array<int, 54> twoYears{};
    std::array<int, 54> shares{};
    for (int p = 1; p <= 5; ++p) {
      for (int n = 1; n <= kHighestNumber; ++n) {
        const int count = slices_[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)];
        twoYears[static_cast<std::size_t>(n)] += count;
        shares[static_cast<std::size_t>(n)] += sliceWeight(p) * count;
      }
    }
    cost += extremesCost(twoYears, kTwoYearExtremes);
    cost += std::abs(twoYears[kCompanionTested] - kCompanionTestedCount);

    // The slice counts that the shares cannot do without come first: the
    // shares alone would rather reach their values through the heavy slices.
    const auto& sixWeeks = slices_[5];
    bool someZero = false;
    for (int n = 1; n <= kHighestNumber; ++n) {
      const int count = sixWeeks[static_cast<std::size_t>(n)];
      someZero = someZero || count == 0;
      const bool leader =
          std::find(kSixWeekLeaders.begin(), kSixWeekLeaders.end(), n) != kSixWeekLeaders.end();
      cost += kSliceWeight * (leader ? std::abs(count - kSixWeekLeaderCount)
                                     : Span{0, kSixWeekLeaderCount - 1}.distance(count));
    }
    cost += someZero ? 0 : 1;
    cost += crowdedPairs_;
    cost += kSliceWeight * std::abs(slices_[4][kHottestNumber] - kHottestInSlice4);
    cost += kSliceWeight * (slices_[4][kColdestNumber] + slices_[5][kColdestNumber]);

    int highestCompanion = 0;
    int lowestCompanion = 1000;
    for (int n = 1; n <= kHighestNumber; ++n) {
      if (n == kCompanionTested) continue;
      const int count = companions_[static_cast<std::size_t>(n)];
      highestCompanion = std::max(highestCompanion, count);
      lowestCompanion = std::min(lowestCompanion, count);
      cost += Span{0, kHighestCompanionCount}.distance(count);
    }
    cost += std::max(0, kHighestCompanionCount - highestCompanion) + lowestCompanion;

    for (int n = 1; n <= kHighestNumber; ++n) {
      const int share = shares[static_cast<std::size_t>(n)];
      Span wanted = kOtherShares;
      if (n == kHottestNumber) wanted = {kHottestShare, kHottestShare};
      if (n == kColdestNumber) wanted = {kColdestShare, kColdestShare};
      if (n == 28) wanted = kShareOf28;
      if (n == 16) wanted = kShareOf16;
      cost += (wanted.distance(share) + sliceWeight(1) - 1) / sliceWeight(1);
    }
    return cost;
  }

 private:
  const Draw& at(DrawIndex d) const { return draws_[static_cast<std::size_t>(d - 1)]; }

  // Two leaders in 5 of 12 draws each would otherwise tend to share draws.
  void countPairs(const Draw& draw, int sign) {
    for (std::size_t i = 0; i < draw.size(); ++i) {
      for (std::size_t j = i + 1; j < draw.size(); ++j) {
        int& together = pairs_[draw[i]][draw[j]];
        if (sign < 0 && together > kMostDrawsTogether) --crowdedPairs_;
        together += sign;
        if (sign > 0 && together > kMostDrawsTogether) ++crowdedPairs_;
      }
    }
  }

  // The named numbers at their counts, every other number strictly between.
  static long extremesCost(const std::array<int, 54>& counts, const Extremes& wanted) {
    long cost = 0;
    for (int n = 1; n <= kHighestNumber; ++n) {
      const int count = counts[static_cast<std::size_t>(n)];
      if (n == wanted.highNumber) {
        cost += std::abs(count - wanted.highCount);
      } else if (n == wanted.lowNumber) {
        cost += std::abs(count - wanted.lowCount);
      } else {
        cost += Span{wanted.lowCount + 1, wanted.highCount - 1}.distance(count);
      }
    }
    return cost;
  }

  const std::vector<Draw>& draws_;
  std::array<int, 54> all_{};
  int with52Or53_ = 0;
  std::array<std::array<int, 54>, 6> slices_{};
  std::array<int, 54> companions_{};
  std::array<std::array<int, 54>, 54> pairs_{};  // over the last 12 draws
  int crowdedPairs_ = 0;
  int repeats_ = 0;
};

DrawIndex freeDraw(Random& random) {
  DrawIndex d;
  do {
    d = 1 + random.below(kDrawCount);
  } while (isFixed(d));
  return d;
}

// One step of the search: the draws it changes, with what they hold before
// and after it; size 0 when the step found nothing to change.
struct Change {
  std::array<DrawIndex, 2> draws{};
  std::array<Draw, 2> before{};
  std::array<Draw, 2> after{};
  int size = 0;
};

// A number of a free draw replaced by one it lacks.
Change replaceNumber(Random& random, const std::vector<Draw>& draws) {
  const DrawIndex d = freeDraw(random);
  const Draw& before = draws[static_cast<std::size_t>(d - 1)];
  Draw after = before;
  after[static_cast<std::size_t>(random.below(6))] =
      static_cast<Number>(freshNumber(random, d, before));
  std::sort(after.begin(), after.end());
  return {{d, 0}, {before, Draw{}}, {after, Draw{}}, 1};
}

// Two draws a few apart trade one number each, which moves a number between
// draws without changing how often it was drawn.
Change tradeNumbers(Random& random, const std::vector<Draw>& draws) {
  constexpr int kReach = 6;
  const DrawIndex first = freeDraw(random);
  const DrawIndex second = first + random.below(2 * kReach + 1) - kReach;
  if (second == first || second < 1 || second > kDrawCount || isFixed(second)) return {};
  Change change{
      {first, second},
      {draws[static_cast<std::size_t>(first - 1)], draws[static_cast<std::size_t>(second - 1)]},
      {},
      2};
  change.after = change.before;
  Number& given = change.after[0][static_cast<std::size_t>(random.below(6))];
  Number& taken = change.after[1][static_cast<std::size_t>(random.below(6))];
  if (contains(change.before[1], given) || contains(change.before[0], taken) ||
      !mayHold(second, given) || !mayHold(first, taken)) {
    return {};
  }
  std::swap(given, taken);
  for (Draw& draw : change.after) std::sort(draw.begin(), draw.end());
  return change;
}

// The tally counts the draws as they are, so each changed draw is taken out
// with its old numbers and put back with its new ones.
void place(Tally& tally, std::vector<Draw>& draws, const Change& change,
           const std::array<Draw, 2>& contents) {
  const auto changed = static_cast<std::size_t>(change.size);
  for (std::size_t k = 0; k < changed; ++k) tally.add(change.draws[k], -1);
  for (std::size_t k = 0; k < changed; ++k) {
    draws[static_cast<std::size_t>(change.draws[k] - 1)] = contents[k];
  }
  for (std::size_t k = 0; k < changed; ++k) tally.add(change.draws[k], 1);
}

// Changes free draws step by step, keeping a change when the history comes
// no further from the figures. Changes that cost nothing are kept too, so the
// free draws stay as random as the constraints allow.
bool repair(Random& random, std::vector<Draw>& draws, long& steps) {
  Tally tally(draws);
  long cost = tally.cost();
  for (steps = 0; cost > 0 && steps < kMaxSearchSteps; ++steps) {
    const Change change =
        random.below(2) == 0 ? replaceNumber(random, draws) : tradeNumbers(random, draws);
    if (change.size == 0) continue;
    place(tally, draws, change, change.after);
    const long changed = tally.cost();
    if (changed <= cost) {
      cost = changed;
    } else {
      place(tally, draws, change, change.before);
    }
  }
  return cost == 0;
}

DrawHistory historyOf(const std::vector<Draw>& draws) {
  DrawHistory history;
  history.ringHead = kRingHead;
  history.ringLaps = kRingLaps;
  history.keptBytes = kKeptBytes;
  history.archive = draws;
  for (DrawIndex n = kFirstTableDraw; n <= kDrawCount; ++n) {
    history.ringSlot((n - 1) % kRingSlots + 1) = history.draw(n);
  }
  return history;
}

// ---- Checking and printing the figures -------------------------------------

std::string numbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(n);
  }
  return text;
}

class Report {
 public:
  void check(const std::string& figure, const std::string& observed, bool holds) {
    std::printf("  %-6s %-58s %s\n", holds ? "ok" : "FAILED", figure.c_str(), observed.c_str());
    allHold_ = allHold_ && holds;
  }
  bool allHold() const { return allHold_; }

 private:
  bool allHold_ = true;
};

// Highest and lowest count among numbers 1..highestNumber (leaving out
// `skipped`) and the numbers that have them.
struct CountRange {
  int highest = -1;
  std::vector<int> highestNumbers;
  int lowest = 1 << 30;
  std::vector<int> lowestNumbers;

  template <typename Counts>
  static CountRange of(const Counts& counts, int skipped = 0, int highestNumber = kHighestNumber) {
    CountRange range;
    for (int n = 1; n <= highestNumber; ++n) {
      if (n == skipped) continue;
      const int count = counts[static_cast<std::size_t>(n)];
      if (count > range.highest) range.highestNumbers.clear();
      if (count >= range.highest) {
        range.highest = count;
        range.highestNumbers.push_back(n);
      }
      if (count < range.lowest) range.lowestNumbers.clear();
      if (count <= range.lowest) {
        range.lowest = count;
        range.lowestNumbers.push_back(n);
      }
    }
    return range;
  }

  std::string text() const {
    return "highest " + std::to_string(highest) + " (" + numbersText(highestNumbers) +
           "), lowest " + std::to_string(lowest) + " (" + numbersText(lowestNumbers) + ")";
  }
  bool is(const Extremes& wanted) const {
    return highest == wanted.highCount && highestNumbers == std::vector<int>{wanted.highNumber} &&
           lowest == wanted.lowCount && lowestNumbers == std::vector<int>{wanted.lowNumber};
  }
};

// Pixels per count of a bar chart, truncated and at least 1 as the screens
// make it.
int barScale(int pixels, int range) {
  return std::max(1, range > 0 ? pixels / range : 0);
}

void checkBlock(const std::vector<std::uint8_t>& bytes, const DrawHistory& history,
                Report& report) {
  report.check("block of 7338 bytes", std::to_string(bytes.size()), bytes.size() == 7338);
  report.check("ring head 182, laps 4, 1014 draws",
               std::to_string(history.ringHead) + ", " + std::to_string(history.ringLaps) + ", " +
                   std::to_string(history.lastDrawIndex()),
               history.ringHead == 182 && history.ringLaps == 4 && history.lastDrawIndex() == 1014);
  char kept[16];
  std::snprintf(kept, sizeof kept, "%02X %02X %02X %02X", history.keptBytes[0],
                history.keptBytes[1], history.keptBytes[2], history.keptBytes[3]);
  report.check("kept bytes 26 FF 77 34", kept, history.keptBytes == kKeptBytes);
  for (const FixedDraw& fixed : kFixedDraws) {
    report.check("draw " + std::to_string(fixed.index) + " is " + drawText(fixed.draw),
                 drawText(history.draw(fixed.index)) + ", " + dateText(fixed.index),
                 history.draw(fixed.index) == fixed.draw);
  }
  report.check(
      "ring slot 183 holds draw 807, slot 182 draw 1014",
      drawText(history.ringSlot(183)) + " / " + drawText(history.ringSlot(182)),
      history.ringSlot(183) == history.draw(807) && history.ringSlot(182) == history.draw(1014));
}

void checkEras(const DrawHistory& history, Report& report) {
  for (const Era& era : kEras) {
    int highestUsed = 0;
    for (DrawIndex d = era.first; d <= era.last; ++d) {
      highestUsed = std::max<int>(highestUsed, history.draw(d)[5]);
    }
    report.check("draws " + std::to_string(era.first) + ".." + std::to_string(era.last) +
                     " use 1.." + std::to_string(era.highest),
                 "highest " + std::to_string(highestUsed) + "; " + dateText(era.first) + " to " +
                     dateText(era.last),
                 highestUsed == era.highest);
  }
  int with52Or53 = 0;
  for (DrawIndex d = kEras[1].first; d <= kEras[1].last; ++d) {
    if (holds52Or53(history.draw(d))) ++with52Or53;
  }
  report.check("31 draws of 338..484 hold 52 or 53", std::to_string(with52Or53),
               with52Or53 == kDrawsWith52Or53);
  DrawIndex first50Or51 = 0;
  for (DrawIndex d = 1; d <= kDrawCount && first50Or51 == 0; ++d) {
    if (holds50Or51(history.draw(d))) first50Or51 = d;
  }
  report.check("first draw holding 50 or 51 is 346", std::to_string(first50Or51),
               first50Or51 == kFirstDrawWith50Or51);
  int repeats = 0;
  for (DrawIndex d = 2; d <= kDrawCount; ++d) {
    if (history.draw(d) == history.draw(d - 1)) ++repeats;
  }
  report.check("no draw repeats the one before it", std::to_string(repeats) + " repeats",
               repeats == 0);
}

void checkTableCounts(const TwoYearTable& table, Report& report) {
  NumberCounts counts{};
  periodCounts(table, 1, counts);
  const CountRange twoYears = CountRange::of(counts);
  const int twoYearScale = barScale(331, twoYears.highest - twoYears.lowest);
  report.check("last 208 draws: 15 alone highest 38, 49 alone lowest 17",
               twoYears.text() + "; scale " + std::to_string(twoYearScale) + ", step " +
                   std::to_string(16 / twoYearScale + 1) + ", bar of 15 to y " +
                   std::to_string(355 - (counts[15] - twoYears.lowest) * twoYearScale),
               twoYears.is(kTwoYearExtremes));

  periodCounts(table, 5, counts);
  const CountRange sixWeeks = CountRange::of(counts);
  report.check("last 12 draws: 14 and 16 alone highest 5, lowest 0",
               sixWeeks.text() + "; scale " +
                   std::to_string(barScale(331, sixWeeks.highest - sixWeeks.lowest)),
               sixWeeks.highest == kSixWeekLeaderCount &&
                   sixWeeks.highestNumbers ==
                       std::vector<int>(kSixWeekLeaders.begin(), kSixWeekLeaders.end()) &&
                   sixWeeks.lowest == 0);

  const int drawn = conjunctionCounts(table, 1, kCompanionTested, counts);
  int companionSum = 0;
  for (int n = 1; n <= kHighestNumber; ++n) companionSum += counts[static_cast<std::size_t>(n)];
  const CountRange companions = CountRange::of(counts, kCompanionTested);
  report.check("number 1: drawn 20, companions sum 100, highest 4, lowest 0",
               "drawn " + std::to_string(drawn) + ", sum " + std::to_string(companionSum) +
                   ", highest " + std::to_string(companions.highest) + ", lowest " +
                   std::to_string(companions.lowest) + "; scale " +
                   std::to_string(barScale(317, companions.highest - companions.lowest)),
               drawn == kCompanionTestedCount && companionSum == 100 &&
                   companions.highest == kHighestCompanionCount && companions.lowest == 0);
}

// The weighted shares of the rating's five slices, oldest first with weight
// 1: what the search aims the coldest and hottest numbers at.
NumberArray<int> weightedShares(const TwoYearTable& table) {
  NumberArray<int> share{};
  NumberCounts counts{};
  for (int p = 1; p <= 5; ++p) {
    const auto k = static_cast<std::size_t>(p);
    countRows(table, periodFirstRow[k], periodFirstRow[k + 1] - 1, counts);
    for (std::size_t n = 1; n <= kHighestNumber; ++n) share[n] += sliceWeight(p) * counts[n];
  }
  return share;
}

std::string fixed4(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

void checkOverdue(const TwoYearTable& table, Report& report) {
  // The rating as the 'OVERDUE' chart computes it.
  const OverdueRating rating = overdueRating(table);
  const double score14 = rating.unshiftedScore[kHottestNumber];
  const double score21 = rating.unshiftedScore[kColdestNumber];
  bool allNegative = true;
  for (int n = 1; n <= kHighestNumber; ++n) {
    allNegative = allNegative && rating.unshiftedScore[static_cast<std::size_t>(n)] < 0;
  }
  const double range = rating.highest - rating.lowest;
  std::vector<int> atZero;
  std::vector<int> tallest;
  int tallestHeight = -1;
  for (int n = 1; n <= kHighestNumber; ++n) {
    const int height = rating.barHeight[static_cast<std::size_t>(n)];
    if (rating.overdueScore[static_cast<std::size_t>(n)] == 0) atZero.push_back(n);
    if (height > tallestHeight) tallest.clear();
    if (height >= tallestHeight) {
      tallestHeight = height;
      tallest.push_back(n);
    }
  }
  report.check("overdue: every score negative before the shift",
               allNegative ? "all negative" : "some not negative", allNegative);
  report.check(
      "overdue: lowest about -3.5647 (14 alone)",
      fixed4(rating.unshiftedLowest) + " (" + numbersText(atZero) + "), 14 at " + fixed4(score14),
      fixed4(rating.unshiftedLowest) == "-3.5647" && atZero == std::vector<int>{kHottestNumber});
  report.check("overdue: highest about -0.6530 (21)",
               fixed4(rating.unshiftedHighest) + ", 21 at " + fixed4(score21),
               fixed4(rating.unshiftedHighest) == "-0.6530" && score21 == rating.unshiftedHighest);
  report.check("overdue: range about 2.9116, scale 113, factor 28.25",
               fixed4(range) + ", " + std::to_string(rating.scale) + ", " + fixed4(rating.factor),
               fixed4(range) == "2.9116" && rating.scale == 113 && rating.factor == 28.25);
  const std::array<std::array<int, 2>, 4> heights{{{14, 0}, {21, 328}, {28, 20}, {16, 44}}};
  std::string observed;
  bool heightsHold = true;
  for (const auto& [n, wanted] : heights) {
    const int height = rating.barHeight[static_cast<std::size_t>(n)];
    observed += std::to_string(n) + ":" + std::to_string(height) + " ";
    heightsHold = heightsHold && height == wanted;
  }
  report.check("overdue bars: 14:0 21:328 28:20 16:44, 21 alone tallest",
               observed + "tallest " + numbersText(tallest),
               heightsHold && tallest == std::vector<int>{kColdestNumber});
  const NumberArray<int> share = weightedShares(table);
  std::string shares;
  for (int n : {14, 21, 28, 16}) {
    shares += std::to_string(n) + ":" + std::to_string(share[static_cast<std::size_t>(n)]) + " ";
  }
  std::printf("         weighted shares K (over 2184): %s\n", shares.c_str());
}

void checkAllDraws(const DrawHistory& history, Report& report) {
  std::array<int, 54> counts{};
  bool everyPrefixHasRange = true;
  for (DrawIndex d = 1; d <= kDrawCount; ++d) {
    for (Number n : history.draw(d)) ++counts[n];
    const CountRange prefix = CountRange::of(counts);
    everyPrefixHasRange = everyPrefixHasRange && prefix.highest != prefix.lowest;
  }
  const CountRange all = CountRange::of(counts);
  const double scale = 331.0 / (all.highest - all.lowest);
  report.check("all draws: 28 alone highest 146, 51 alone lowest 63",
               all.text() + "; step " + std::to_string(static_cast<int>(16 / scale) + 1) +
                   ", bar of 28 to y " +
                   std::to_string(355 - static_cast<int>((counts[28] - all.lowest) * scale)),
               all.is(kAllDrawsExtremes));
  report.check("no prefix of the draws has all 51 counts equal",
               everyPrefixHasRange ? "none" : "some", everyPrefixHasRange);
}

// Pearson's statistic over an era, every number's count against its share
// of the draws that could hold it. A draw holds six distinct numbers, which
// lowers each count's variance by (N - 6) / (N - 1) against six independent
// picks; the statistic is scaled back so that it follows chi-square with
// N - 1 degrees of freedom, and Wilson and Hilferty's cube root makes it
// normal. The era is plausible when neither the statistic nor any single
// count lies far out.
bool printChiSquare(const DrawHistory& history, const Era& era) {
  std::array<double, 54> expected{};
  std::array<int, 54> observed{};
  for (DrawIndex d = era.first; d <= era.last; ++d) {
    int allowed = 0;
    for (int n = 1; n <= era.highest; ++n) allowed += mayHold(d, n) ? 1 : 0;
    for (int n = 1; n <= era.highest; ++n) {
      if (mayHold(d, n)) expected[static_cast<std::size_t>(n)] += 6.0 / allowed;
    }
    for (Number n : history.draw(d)) ++observed[n];
  }
  const double numbers = era.highest;
  const double drawn = 6.0 / numbers;
  double pearson = 0;
  double farthest = 0;
  int farthestNumber = 0;
  for (std::size_t n = 1; n <= static_cast<std::size_t>(era.highest); ++n) {
    const double difference = observed[n] - expected[n];
    pearson += difference * difference / expected[n];
    const double deviation = difference / std::sqrt(expected[n] * (1 - drawn));
    if (std::abs(deviation) > std::abs(farthest)) {
      farthest = deviation;
      farthestNumber = static_cast<int>(n);
    }
  }
  const double statistic = pearson * (numbers - 1) / (numbers - 6);
  const double freedom = numbers - 1;
  const double spread = 2.0 / (9.0 * freedom);
  const double z = (std::cbrt(statistic / freedom) - (1 - spread)) / std::sqrt(spread);
  const double upperTail = 0.5 * std::erfc(z / std::sqrt(2.0));
  std::printf(
      "  draws %4d..%4d (1..%d): chi-square %6.2f on %2.0f degrees of freedom, z %+5.2f, "
      "p %.3f; farthest %d, drawn %d times (%+.2f sd)\n",
      era.first, era.last, era.highest, statistic, freedom, z, upperTail, farthestNumber,
      observed[static_cast<std::size_t>(farthestNumber)], farthest);
  return std::abs(z) < 3.0 && std::abs(farthest) < 3.5;
}

bool writeBlock(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int run(const std::string& path) {
  Random random(kSeed);
  std::vector<Draw> draws;
  draws.reserve(kDrawCount);
  for (DrawIndex d = 1; d <= kDrawCount; ++d) draws.push_back(randomDraw(random, d));
  for (const FixedDraw& fixed : kFixedDraws) {
    draws[static_cast<std::size_t>(fixed.index - 1)] = fixed.draw;
  }
  long steps = 0;
  const bool repaired = repair(random, draws, steps);
  std::printf("search: %ld steps, %s\n", steps, repaired ? "every constraint met" : "GAVE UP");

  const std::vector<std::uint8_t> bytes = serializeDrawHistory(historyOf(draws));
  const Result<DrawHistory> parsed = parseDrawHistory(bytes);
  if (!parsed) {
    std::fprintf(stderr, "make_draws: the block breaks an invariant: %s\n",
                 parsed.error().message().c_str());
    return 1;
  }
  const DrawHistory& history = *parsed;
  const TwoYearTable table = TwoYearTable::build(history);

  std::printf("figures:\n");
  Report report;
  checkBlock(bytes, history, report);
  checkEras(history, report);
  checkTableCounts(table, report);
  checkOverdue(table, report);
  checkAllDraws(history, report);

  std::printf("uniformity within each era:\n");
  bool plausible = true;
  for (const Era& era : kEras) plausible = printChiSquare(history, era) && plausible;

  if (!repaired || !report.allHold() || !plausible) {
    std::fprintf(stderr, "make_draws: the draws miss a figure; %s not written\n", path.c_str());
    return 1;
  }
  if (!writeBlock(path, bytes)) {
    std::fprintf(stderr, "make_draws: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
  return 0;
}

}  // namespace
}  // namespace mirrabel

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_draws OUTPUT.bin\n");
    return 2;
  }
  return mirrabel::run(argv[1]);
}
