#include "analysis/Backtest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "analysis/HolmAdjustment.h"
#include "base/Parallel.h"
#include "history/GameEras.h"

namespace mirrabel {

namespace {

// The point of the standard normal law below which 80 % of it lies.
constexpr double kNormal80 = 0.8416212335729143;
// The share cut off at each end, which leaves the central 95 % between chanceLow and chanceHigh.
constexpr double kBandTail = 0.025;

// The numbers of a draw as bits 1..53 of a word.
std::uint64_t bitsOf(const Draw& drawn) {
  std::uint64_t bits = 0;
  for (Number v : drawn) bits |= std::uint64_t{1} << v;
  return bits;
}

int matchesOf(const Pick& pick, std::uint64_t drawn) {
  int matches = 0;
  for (Number v : pick) matches += static_cast<int>((drawn >> v) & 1);
  return matches;
}

// Numbers of the pick that the draw's era can draw at all.
int inPlay(const Pick& pick, DrawIndex draw) {
  const int highest = highestNumberDrawnIn(draw);
  // A pick is ascending: most often its highest number is in play, and so all six.
  if (pick.back() <= highest) return kPickSize;
  return static_cast<int>(
      std::count_if(pick.begin(), pick.end(), [&](Number v) { return v <= highest; }));
}

// How many draws of the run share each law: by era and by numbers in play.
std::vector<DrawLawCount> lawCounts(const MethodRun& run, BacktestSpan span) {
  std::vector<DrawLawCount> counts;
  std::size_t last = 0;
  for (std::size_t i = 0; i < run.picks.size(); ++i) {
    const DrawIndex drawn = span.from + static_cast<int>(i);
    const DrawLawCount law{highestNumberDrawnIn(drawn), inPlay(run.picks[i], drawn), 1};
    // Most draws share the law of the draw before.
    if (last < counts.size() && counts[last].drawnFrom == law.drawnFrom &&
        counts[last].inPlay == law.inPlay) {
      ++counts[last].draws;
      continue;
    }
    auto same = std::find_if(counts.begin(), counts.end(), [&](const DrawLawCount& c) {
      return c.drawnFrom == law.drawnFrom && c.inPlay == law.inPlay;
    });
    if (same == counts.end()) {
      last = counts.size();
      counts.push_back(law);
    } else {
      last = static_cast<std::size_t>(same - counts.begin());
      ++same->draws;
    }
  }
  return counts;
}

MethodScore scoreOf(const MethodRun& run, BacktestSpan span, int methodsRun,
                    MatchSumLaws& chanceLaws) {
  MethodScore score;
  score.method = run.method;
  score.draws = static_cast<int>(run.matches.size());
  for (int m : run.matches) {
    score.totalMatches += m;
    ++score.drawsWithMatches[static_cast<std::size_t>(m)];
  }
  const std::vector<DrawLawCount> laws = lawCounts(run, span);
  for (const DrawLawCount& law : laws) {
    const std::array<double, kPickSize + 1> one = drawMatchLaw(law.drawnFrom, law.inPlay);
    for (std::size_t m = 0; m < one.size(); ++m) score.chanceDraws[m] += law.draws * one[m];
  }
  const MatchSumLaw& chance = chanceLaws.of(laws);
  if (score.draws == 0) return score;
  const double draws = score.draws;
  score.meanMatches = score.totalMatches / draws;
  score.chanceMean = chance.mean() / draws;
  score.chanceLow = chance.quantile(kBandTail) / draws;
  score.chanceHigh = chance.quantile(1.0 - kBandTail) / draws;
  score.pValue = chance.atLeast(score.totalMatches);
  // A lone method beating chance after the adjustment must reach the level
  // divided by the methods run; past that total, a gain whose mean puts 80 %
  // of the (normal, chance-wide) spread beyond it is found four times in five.
  const int critical = chance.criticalValue(kVerdictLevel / methodsRun);
  const double needed = critical - 0.5 + kNormal80 * chance.standardDeviation();
  score.smallestGain = std::max(0.0, (needed - chance.mean()) / draws);
  return score;
}

// The factors of a draw's bets for each era's numbers, numbers of the pick
// in play and matches, made once.
class DrawFactors {
 public:
  DrawFactors() {
    for (std::size_t era = 0; era < kEras.size(); ++era) {
      for (int in = 0; in <= kPickSize; ++in) {
        // The mean matches that chance gives a pick with `in` numbers in play.
        const double mean = in * double(kPickSize) / kEras[era];
        for (int m = 0; m <= kPickSize; ++m)
          factors_[era][index(in, m)] = MatchEvidence::factorsOf({m, mean});
      }
    }
  }
  const MatchEvidence::Factors& of(int drawnFrom, int inPlay, int matches) const {
    const std::size_t era = drawnFrom == kEras[0] ? 0 : drawnFrom == kEras[1] ? 1 : 2;
    return factors_[era][index(inPlay, matches)];
  }

 private:
  static constexpr std::array<int, 3> kEras{49, 53, kHighestNumber};
  static constexpr std::size_t kLaws = (kPickSize + 1) * (kPickSize + 1);
  static std::size_t index(int inPlay, int matches) {
    return static_cast<std::size_t>(inPlay * (kPickSize + 1) + matches);
  }
  std::array<std::array<MatchEvidence::Factors, kLaws>, kEras.size()> factors_{};
};

// The fewest draws a part of the span is picked for on a thread of its
// own (a walker's start counts a table's worth of draws), and the most parts.
constexpr int kDrawsAPart = 2048;
constexpr int kMostParts = 8;

// Every method's pick and matches for each draw of the span. A pick comes
// from the draws before it alone, so the span is picked for in parts side
// by side, each by a walker of its own from the part's first draw; the
// random picks, one set a draw from the seed in turn, are drawn beside them.
void pickEveryDraw(std::span<const Draw> draws, BacktestSpan span, const TimeOfDay& seed,
                   std::vector<MethodRun>& runs) {
  const auto count = static_cast<std::size_t>(span.draws());
  std::vector<std::size_t> carried;
  std::vector<std::size_t> random;
  for (std::size_t m = 0; m < runs.size(); ++m) {
    runs[m].picks.resize(count);
    runs[m].matches.resize(count);
    (runs[m].method == PickMethod::Random ? random : carried).push_back(m);
  }
  const int parts =
      carried.empty() ? 0 : std::clamp(span.draws() / kDrawsAPart, 1, parallelParts(kMostParts));
  inParallel(parts + (random.empty() ? 0 : 1), [&](int part) {
    if (part == parts) {
      RandomPicks picks(seed);
      for (DrawIndex k = span.from; k <= span.to; ++k) {
        const auto i = static_cast<std::size_t>(k - span.from);
        const Pick pick = picks.pick();
        const int matches = matchesOf(pick, bitsOf(draws[static_cast<std::size_t>(k - 1)]));
        for (std::size_t m : random) {
          runs[m].picks[i] = pick;
          runs[m].matches[i] = matches;
        }
        if (k < span.to) picks.next();
      }
      return;
    }
    const DrawIndex from = span.from + part * span.draws() / parts;
    const DrawIndex to = span.from + (part + 1) * span.draws() / parts - 1;
    PickWalker walker(draws, from);
    for (DrawIndex k = from; k <= to; ++k) {
      const auto i = static_cast<std::size_t>(k - span.from);
      const std::uint64_t drawn = bitsOf(draws[static_cast<std::size_t>(k - 1)]);
      for (std::size_t m : carried) {
        const Pick pick = walker.pick(runs[m].method);
        runs[m].picks[i] = pick;
        runs[m].matches[i] = matchesOf(pick, drawn);
      }
      if (k < to) walker.advance();
    }
  });
}

// The methods scored and their evidence walked in parts side by side, a
// method's figures its own; methods of one part share their laws of chance.
void scoreEveryMethod(Backtest& backtest) {
  const std::size_t methods = backtest.runs.size();
  const int methodsRun = static_cast<int>(methods);
  backtest.scores.resize(methods);
  std::vector<std::vector<double>> wealth(methods);
  const DrawFactors factors;
  const int parts = std::min(methodsRun, parallelParts(kMostParts));
  inParallel(parts, [&](int part) {
    MatchSumLaws chanceLaws;
    for (std::size_t m = static_cast<std::size_t>(part); m < methods;
         m += static_cast<std::size_t>(parts)) {
      const MethodRun& run = backtest.runs[m];
      MethodScore& score = backtest.scores[m];
      score = scoreOf(run, backtest.span, methodsRun, chanceLaws);
      // Its bets draw by draw, and its wealth after each for the family's.
      MatchEvidence evidence(backtest.span.from);
      wealth[m].resize(run.matches.size());
      for (std::size_t i = 0; i < run.matches.size(); ++i) {
        const DrawIndex drawn = backtest.span.from + static_cast<int>(i);
        evidence.addFactors(
            factors.of(highestNumberDrawnIn(drawn), inPlay(run.picks[i], drawn), run.matches[i]));
        wealth[m][i] = evidence.path().now;
      }
      score.evidence = evidence.path();
      score.named = evidence.path().largest >= memberLevel(methodsRun);
    }
  });
  // The family's evidence is the mean of its members', summed in their order.
  const std::size_t draws = methods == 0
                                ? static_cast<std::size_t>(std::max(0, backtest.span.draws()))
                                : wealth[0].size();
  for (std::size_t i = 0; i < draws; ++i) {
    double sum = 0.0;
    for (std::size_t m = 0; m < methods; ++m) sum += wealth[m][i];
    backtest.evidence.reach(sum / static_cast<double>(methods),
                            backtest.span.from + static_cast<int>(i));
  }
}

}  // namespace

Backtest runBacktest(std::span<const Draw> draws, BacktestSpan span,
                     std::span<const PickMethod> methods, const TimeOfDay& seed) {
  Backtest backtest;
  backtest.span = span;
  backtest.seed = seed;
  for (PickMethod method : methods) backtest.runs.push_back({method, {}, {}});
  // A history of two years or less has no draw to score, and too few draws
  // before the first one to pick from.
  if (span.draws() > 0 && span.to <= static_cast<DrawIndex>(draws.size())) {
    pickEveryDraw(draws, span, seed, backtest.runs);
  }
  scoreEveryMethod(backtest);

  std::vector<double> pValues;
  for (const MethodScore& score : backtest.scores) pValues.push_back(score.pValue);
  const std::vector<double> adjusted = holmAdjusted(pValues);
  for (std::size_t i = 0; i < backtest.scores.size(); ++i) {
    MethodScore& score = backtest.scores[i];
    score.adjustedPValue = adjusted[i];
    if (printedPValue(score.adjustedPValue) <= kVerdictLevel) {
      score.verdict = Verdict::BeatsChance;
    } else if (printedPValue(score.pValue) <= kVerdictLevel) {
      score.verdict = Verdict::BeatsChanceAlone;
    }
  }
  return backtest;
}

BacktestSpan backtestSpan(BacktestReach reach, DrawIndex newest) {
  if (reach == BacktestReach::AllDraws) return {kFirstPickedDraw, newest};
  // The + 1 makes both ends count: with 208 rows and newest 1000, the span is 793..1000. When
  // newest comes before kFirstPickedDraw the ends cross and the span has no draws.
  return {std::max(kFirstPickedDraw, newest - kTableRows + 1), newest};
}

std::string pValueText(double p) {
  if (p < MatchSumLaw::kSmallestTail) return "< 1e-30";
  char text[32];
  std::snprintf(text, sizeof text, p >= 1e-4 ? "%#.3g" : "%.2e", p);
  return text;
}

double printedPValue(double p) {
  return p < MatchSumLaw::kSmallestTail ? 0.0 : std::strtod(pValueText(p).c_str(), nullptr);
}

std::string evidenceLine(const Backtest& backtest) {
  const EvidencePath& e = backtest.evidence;
  char text[160];
  std::snprintf(text, sizeof text,
                "Evidence %.3g (largest %.3g at draw %d); a fair game reaches 20 in 1 of 20", e.now,
                e.largest, e.largestAt);
  return text;
}

namespace {

// "p = 0.03", or "p < 1e-30" below what the law can tell.
std::string pIs(const std::string& name, double p) {
  const std::string text = pValueText(p);
  return name + (text.front() == '<' ? " " : " = ") + text;
}

}  // namespace

std::string backtestVerdictLine(const Backtest& backtest) {
  const int methodsRun = static_cast<int>(backtest.scores.size());
  const std::string over = std::to_string(methodsRun) + (methodsRun == 1 ? " method" : " methods");
  // Points into the scores of the backtest passed in, so the pointers hold only while that object
  // lives unchanged.
  std::vector<const MethodScore*> winners;
  double smallest = 1.0;
  for (const MethodScore& score : backtest.scores) {
    if (score.verdict == Verdict::BeatsChance) winners.push_back(&score);
    smallest = std::min(smallest, score.adjustedPValue);
  }
  if (winners.empty()) {
    return "No method beats chance over " + over + " (smallest " + pIs("Holm p", smallest) + ")";
  }
  // The first winner in the order of the methods, which need not be the one with the smallest p.
  const std::string first(pickMethodName(winners.front()->method));
  if (winners.size() == 1) {
    return first + " beats chance: " + pIs("Holm p", winners.front()->adjustedPValue) + " over " +
           over;
  }
  return std::to_string(winners.size()) + " methods beat chance over " + over + ", " + first +
         " first";
}

// Each verdict shows the p-value that decided it: the adjusted one for a win, both for a win that
// the adjustment took away, and the plain one otherwise. A single method has nothing to adjust
// for, so that wording is dropped.
std::string verdictText(const MethodScore& score, int methodsRun) {
  const std::string adjusting =
      methodsRun == 1 ? std::string()
                      : " after adjusting for " + std::to_string(methodsRun) + " methods";
  switch (score.verdict) {
    case Verdict::BeatsChance:
      return "beats chance, " + pIs("p", score.adjustedPValue) + adjusting;
    case Verdict::BeatsChanceAlone:
      return "no better than chance: " + pIs("p", score.pValue) + " alone, " +
             pValueText(score.adjustedPValue) + adjusting;
    case Verdict::LikeChance:
      break;
  }
  return "no better than chance, " + pIs("p", score.pValue);
}

}  // namespace mirrabel
