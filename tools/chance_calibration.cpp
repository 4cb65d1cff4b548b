// Reads the chance figures of many made-up histories after every draw and
// counts how often each finds something: in fair histories that is a false
// alarm, in loaded ones it is the power to see the load.
//
//   chance_calibration [HISTORIES [DRAWS [THREADS [SCENARIO...]]]]
//   chance_calibration gaps [HISTORIES [THREADS]]
//
// Defaults: 2000 histories of 3000 draws on 6 threads, every scenario.
// `gaps` measures the tail of each number's gap-test p-value instead: how
// often p <= .05, .01 and .001 in fair histories of 3000 and of 1014 draws,
// and in 10 x HISTORIES x 51 fair placements of k drawings in n draws for
// counts where the test has the fewest skips to go on, beside the rates
// the chi-square law of the bins' degrees of freedom alone would give.
// History h of a scenario draws from FairDraws seeded with kSeed + h, so
// every run gives the same table. The histories follow the game's eras:
// draws 1..337 from 1..49, 338..484 from 1..53, then 1..51.
//
// Scenarios: fair; loaded (number 7 at 1.5 times the weight of every other
// number); runs (7 comes after a drawing of 7 with chance 0.25, after a miss
// so that it comes 6 in N draws); regular (7 comes after skips of 4..11
// draws, each as likely); pair (7 and 8 together 1.76 times as often as
// chance, each of them as often as chance).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Backtest.h"
#include "analysis/ChanceBands.h"
#include "analysis/ChanceReport.h"
#include "analysis/FairDraws.h"
#include "analysis/HistoryEvidence.h"
#include "history/GameEras.h"

namespace {

using namespace mirrabel;

constexpr std::uint64_t kSeed = 20270103;
constexpr int kLoaded = 7;
constexpr int kPartner = 8;

DrawHistory historyOf(std::vector<Draw> draws) {
  const int count = static_cast<int>(draws.size());
  DrawHistory history;
  history.ringHead = static_cast<std::uint8_t>((count - 1) % kRingSlots + 1);
  history.ringLaps = static_cast<std::uint8_t>((count - 1) / kRingSlots);
  history.archive = std::move(draws);
  for (DrawIndex n = std::max(1, count - kRingSlots + 1); n <= count; ++n) {
    history.ringSlot((n - 1) % kRingSlots + 1) = history.draw(n);
  }
  return history;
}

// Six of 1..inPlay leaving out `without`, with `with` among them when not 0.
Draw drawWith(FairDraws& fair, int inPlay, int with, std::initializer_list<int> without) {
  Draw draw{};
  std::size_t held = 0;
  if (with != 0) draw[held++] = static_cast<Number>(with);
  while (held < 6) {
    const int n = static_cast<int>(fair.below(static_cast<std::uint32_t>(inPlay))) + 1;
    bool refused = std::find(draw.begin(), draw.begin() + static_cast<long>(held), n) !=
                   draw.begin() + static_cast<long>(held);
    for (int w : without) refused = refused || n == w;
    if (!refused) draw[held++] = static_cast<Number>(n);
  }
  return draw;
}

// Six drawn one at a time with chance in proportion to weight, 7 weighing 1.5.
Draw weightedDraw(FairDraws& fair, int inPlay) {
  Draw draw{};
  std::vector<int> pool;
  for (int n = 1; n <= inPlay; ++n) pool.push_back(n);
  for (std::size_t i = 0; i < 6; ++i) {
    const bool loadedLeft = std::find(pool.begin(), pool.end(), kLoaded) != pool.end();
    // In halves: 7 weighs 3, every other number 2.
    const auto total = static_cast<std::uint32_t>(2 * pool.size() + (loadedLeft ? 1 : 0));
    std::uint32_t r = fair.below(total);
    std::size_t at = 0;
    for (;; ++at) {
      const std::uint32_t w = pool[at] == kLoaded ? 3 : 2;
      if (r < w) break;
      r -= w;
    }
    draw[i] = static_cast<Number>(pool[at]);
    pool.erase(pool.begin() + static_cast<long>(at));
  }
  return draw;
}

bool chance(FairDraws& fair, double p) {
  return fair.below(1u << 30) < static_cast<std::uint32_t>(p * double(1u << 30));
}

std::vector<Draw> madeUp(const std::string& scenario, std::uint64_t seed, int draws) {
  FairDraws fair(seed);
  std::vector<Draw> out;
  bool last = false;
  int nextAt = 0;
  for (DrawIndex d = 1; d <= draws; ++d) {
    const int inPlay = highestNumberDrawnIn(d);
    const double p = 6.0 / inPlay;
    Draw draw{};
    if (scenario == "loaded") {
      draw = weightedDraw(fair, inPlay);
    } else if (scenario == "runs") {
      const double after = last ? 0.25 : 0.75 * p / (1.0 - p);
      last = chance(fair, after);
      draw = drawWith(fair, inPlay, last ? kLoaded : 0, {kLoaded});
    } else if (scenario == "regular") {
      if (nextAt == 0) nextAt = d + static_cast<int>(fair.below(8));
      const bool comes = d == nextAt;
      if (comes) nextAt = d + 5 + static_cast<int>(fair.below(8));
      draw = drawWith(fair, inPlay, comes ? kLoaded : 0, {kLoaded});
    } else if (scenario == "pair") {
      const double both = 1.76 * 30.0 / (inPlay * (inPlay - 1.0));
      const double u = fair.below(1u << 30) / double(1u << 30);
      if (u < both) {
        draw = drawWith(fair, inPlay, kLoaded, {kLoaded, kPartner});
        draw[5] = kPartner;  // in place of one of the five others
      } else if (u < p) {
        draw = drawWith(fair, inPlay, kLoaded, {kLoaded, kPartner});
      } else if (u < 2 * p - both) {
        draw = drawWith(fair, inPlay, kPartner, {kLoaded, kPartner});
      } else {
        draw = drawWith(fair, inPlay, 0, {kLoaded, kPartner});
      }
    } else {
      draw = fair.next(inPlay);
    }
    std::sort(draw.begin(), draw.end());
    out.push_back(draw);
  }
  return out;
}

// What one history's figures found.
enum Finding {
  kNumbersEvidence,  // the numbers' evidence reached 20 at some draw
  kPairsEvidence,
  kNumberNamed,  // some number's own evidence reached 51 x 20
  kSevenNamed,
  kPairWithSevenNamed,
  kMethodsEvidence,  // the backtest's methods' evidence reached 20
  kMethodNamed,
  kVerdict,  // the closing fixed-sample verdict found something
  kCountsFamily,
  kGapsFamily,  // the family's own smallest Holm p <= 0.05
  kRunsFamily,
  kPairsFamily,
  kRepeatsFamily,
  kSevenFound,          // the verdict named a figure of 7 alone
  kSevenGapsNamed,      // the verdict named 7's skips
  kPairWithSevenFound,  // the verdict named a pair with 7
  kSpread,              // the spread of the counts alone, p <= 0.05
  kUnscaledSpread,      // the same, its chi-square not scaled
  kSpreadWatched,       // the spread's p <= 0.05 after some draw from the 100th on
  kFindings
};
constexpr const char* kFindingNames[kFindings] = {"numbers' evidence ever >= 20",
                                                  "pairs' evidence ever >= 20",
                                                  "a number named by evidence",
                                                  "7 named by evidence",
                                                  "a pair with 7 named by evidence",
                                                  "methods' evidence ever >= 20",
                                                  "a method named by evidence",
                                                  "closing verdict finds anything",
                                                  "counts family p <= .05",
                                                  "gaps family p <= .05",
                                                  "runs family p <= .05",
                                                  "pairs family p <= .05",
                                                  "repeats p <= .05",
                                                  "verdict names a figure of 7",
                                                  "verdict names 7's skips",
                                                  "verdict names a pair with 7",
                                                  "spread of the counts p <= .05",
                                                  "the same unscaled p <= .05",
                                                  "spread p <= .05 at some draw"};

// The spread's fixed-sample test read after every draw from the 100th on,
// as a user reading the report every week would read it.
bool spreadEverDeparts(const DrawHistory& history) {
  const std::vector<EraSpan> eras = eraSpans(1, history.lastDrawIndex());
  std::vector<std::array<int, kHighestStoredNumber + 1>> counts(eras.size());
  std::size_t era = 0;
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    if (d > eras[era].last) ++era;
    for (Number n : history.draw(d)) ++counts[era][n];
    if (d < 100) continue;
    double scaled = 0.0;
    int degrees = 0;
    for (std::size_t e = 0; e <= era; ++e) {
      const int pool = eras[e].inPlay;
      const double expected = (std::min(d, eras[e].last) - eras[e].first + 1) * 6.0 / pool;
      double chi = 0.0;
      for (int n = 1; n <= pool; ++n) {
        const double dev = counts[e][static_cast<std::size_t>(n)] - expected;
        chi += dev * dev / expected;
      }
      scaled += chi * (pool - 1.0) / (pool - 6.0);
      degrees += pool - 1;
    }
    if (chiSquareUpperTail(scaled, degrees) <= kChanceLevel) return true;
  }
  return false;
}

std::array<bool, kFindings> findings(const std::string& scenario, std::uint64_t seed, int draws,
                                     bool backtest) {
  const DrawHistory history = historyOf(madeUp(scenario, seed, draws));
  const HistoryView view(history);
  std::array<bool, kFindings> f{};
  ChanceReport report;
  report.lastDraw = draws;
  report.evidence = historyEvidence(view);
  const HistoryEvidence& e = report.evidence;
  f[kNumbersEvidence] = e.numberFamily.path.largest >= kEvidenceLevel;
  f[kPairsEvidence] = e.pairFamily.path.largest >= kEvidenceLevel;
  for (const NamedMember& m : namedNumbers(e)) {
    f[kNumberNamed] = true;
    f[kSevenNamed] = f[kSevenNamed] || m.first == kLoaded;
  }
  for (const NamedMember& m : namedPairs(e)) {
    f[kPairWithSevenNamed] = f[kPairWithSevenNamed] || m.first == kLoaded || m.second == kLoaded;
  }
  if (backtest) {
    const Backtest b = runBacktest(history.archive, {kFirstPickedDraw, draws}, kAllPickMethods,
                                   TimeOfDay{12, 0, 0, static_cast<int>(seed % 100)});
    f[kMethodsEvidence] = b.evidence.largest >= kEvidenceLevel;
    for (const MethodScore& s : b.scores) f[kMethodNamed] = f[kMethodNamed] || s.named;
  }
  report.windows.push_back(windowChance(view, 1, draws));
  const WindowChance& whole = report.windows.front();
  const ChanceFamily families[] = {ChanceFamily::Counts, ChanceFamily::Gaps, ChanceFamily::Runs,
                                   ChanceFamily::Pairs, ChanceFamily::Repeats};
  for (int i = 0; i < 5; ++i) {
    f[static_cast<std::size_t>(kCountsFamily + i)] =
        whole.verdicts[static_cast<std::size_t>(families[i])].pFamily <= kChanceLevel;
  }
  f[kSpread] = whole.uniformityP <= kChanceLevel;
  f[kSpreadWatched] = spreadEverDeparts(history);
  f[kUnscaledSpread] = chiSquareUpperTail(whole.chiSquare, whole.uniformityDegrees) <= kChanceLevel;
  for (const FamilyVerdict& v : flaggedFigures(report)) {
    f[kVerdict] = true;
    if (v.family == ChanceFamily::Pairs) {
      f[kPairWithSevenFound] = f[kPairWithSevenFound] || v.number == kLoaded || v.second == kLoaded;
    } else if (v.number == kLoaded) {
      f[kSevenFound] = true;
      f[kSevenGapsNamed] = f[kSevenGapsNamed] || v.family == ChanceFamily::Gaps;
    }
  }
  return f;
}

// How often the gap test's p-value fell at or below each level: as the
// program finds it (by placements) and as the chi-square law of the bins'
// degrees of freedom alone would give it.
struct GapTail {
  static constexpr double kLevels[] = {0.05, 0.01, 0.001};
  long tests = 0;
  std::array<long, 3> placed{};
  std::array<long, 3> law{};
  void add(const SkipLawFit& fit) {
    if (!fit.defined()) return;
    ++tests;
    const double lawP = chiSquareUpperTail(fit.chiSquare, fit.degrees);
    for (std::size_t i = 0; i < 3; ++i) {
      placed[i] += fit.p <= kLevels[i] ? 1 : 0;
      law[i] += lawP <= kLevels[i] ? 1 : 0;
    }
  }
  void add(const GapTail& other) {
    tests += other.tests;
    for (std::size_t i = 0; i < 3; ++i) {
      placed[i] += other.placed[i];
      law[i] += other.law[i];
    }
  }
};

// The Wilson score interval that holds a rate with 95 % confidence.
std::pair<double, double> wilson(long hits, long tries) {
  const double z = 1.959963984540054;
  const double n = static_cast<double>(tries);
  const double p = static_cast<double>(hits) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {centre - half, centre + half};
}

void printTail(const std::string& shape, const GapTail& tail) {
  for (const auto* rates : {&tail.placed, &tail.law}) {
    std::printf("  %-29s %-9s %7ld", rates == &tail.placed ? shape.c_str() : "",
                rates == &tail.placed ? "placed" : "chi-sq", tail.tests);
    for (std::size_t i = 0; i < 3; ++i) {
      const long hits = (*rates)[i];
      const auto [low, high] = wilson(hits, tail.tests);
      const double level = GapTail::kLevels[i];
      const double rate = static_cast<double>(hits) / static_cast<double>(tail.tests);
      std::printf("   %5.2f (%4.2f-%4.2f)", rate / level, low / level, high / level);
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

// Runs job(t, h) for h = 0..count - 1 on `threads` threads, t the thread's
// number.
template <typename Job>
void shared(int count, int threads, Job job) {
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int h = next++; h < count; h = next++) job(static_cast<std::size_t>(t), h);
    });
  }
  for (std::thread& w : workers) w.join();
}

// Every number's gap test over the whole of each fair history.
GapTail fairGapTail(int histories, int draws, int threads) {
  std::vector<GapTail> tails(static_cast<std::size_t>(threads));
  shared(histories, threads, [&](std::size_t t, int h) {
    const DrawHistory history =
        historyOf(madeUp("fair", kSeed + static_cast<std::uint64_t>(h), draws));
    const HistoryView view(history);
    for (int n = 1; n <= kHighestNumber; ++n)
      tails[t].add(periodSkipLawFit(view, n, kAllDrawsPeriod));
  });
  GapTail all;
  for (const GapTail& t : tails) all.add(t);
  return all;
}

// `placements` fair placements of k drawings in n draws of one era,
// placement i drawn from FairDraws seeded with kSeed + i.
GapTail placedGapTail(int n, int k, int placements, int threads) {
  std::vector<GapTail> tails(static_cast<std::size_t>(threads));
  shared(placements, threads, [&](std::size_t t, int i) {
    FairDraws fair(kSeed + static_cast<std::uint64_t>(i));
    std::vector<int> draws(static_cast<std::size_t>(n));
    for (int d = 0; d < n; ++d) draws[static_cast<std::size_t>(d)] = d;
    for (int d = 0; d < k; ++d) {
      const int j = d + static_cast<int>(fair.below(static_cast<std::uint32_t>(n - d)));
      std::swap(draws[static_cast<std::size_t>(d)], draws[static_cast<std::size_t>(j)]);
    }
    EraDrawings era{n, {draws.begin(), draws.begin() + k}};
    std::sort(era.at.begin(), era.at.end());
    tails[t].add(skipLawFit(std::span(&era, 1)));
  });
  GapTail all;
  for (const GapTail& t : tails) all.add(t);
  return all;
}

// The fewest drawings in n draws whose skips the test takes: whether it
// does depends on the count alone, not on where the drawings fell.
int fewestTested(int n) {
  for (int k = 2;; ++k) {
    EraDrawings era{n, {}};
    for (int i = 0; i < k; ++i) era.at.push_back(i);
    if (skipLawFit(std::span(&era, 1)).defined()) return k;
  }
}

int gapTails(int histories, int threads) {
  std::printf(
      "gap-test p-values; histories and placements seeded with %llu + 0, 1, ...; each "
      "rate over its level, with its 95 %% interval\n",
      static_cast<unsigned long long>(kSeed));
  std::printf("  %-29s %-9s %7s   %-18s   %-18s   %-18s\n", "shape", "p by", "tests", "p <= .05",
              "p <= .01", "p <= .001");
  for (int draws : {3000, 1014}) {
    printTail(std::to_string(histories) + " x " + std::to_string(draws) + " fair draws",
              fairGapTail(histories, draws, threads));
  }
  // The fewest drawings that make three bins in the 1..53 era's 147 draws,
  // a look-back of 208 draws, the 1..49 era's 337 and the shipped 530 of
  // 1..51; then the counts chance makes on average in the 1..49 era and the
  // shipped 1..51 era; then eras past the most skips placed, whose part is
  // the chi-square law's: just past, at 3000 draws, at 9000 and at 53,248.
  std::vector<std::pair<int, int>> shapes;
  for (int n : {147, 208, 337, 530}) shapes.emplace_back(n, fewestTested(n));
  for (const auto& shape :
       {std::pair{337, 41}, {530, 62}, {850, 102}, {2516, 296}, {8500, 1000}, {52764, 6207}})
    shapes.push_back(shape);
  for (const auto& [n, k] : shapes) {
    printTail(std::to_string(k) + " drawings in " + std::to_string(n) + " draws",
              placedGapTail(n, k, 10 * histories * kHighestNumber, threads));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "gaps") {
    return gapTails(argc > 2 ? std::atoi(argv[2]) : 2000,
                    std::clamp(argc > 3 ? std::atoi(argv[3]) : 6, 1, 6));
  }
  const int histories = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int draws = argc > 2 ? std::atoi(argv[2]) : 3000;
  const int threads = std::clamp(argc > 3 ? std::atoi(argv[3]) : 6, 1, 6);
  std::vector<std::string> scenarios;
  for (int i = 4; i < argc; ++i) scenarios.emplace_back(argv[i]);
  if (scenarios.empty()) scenarios = {"fair", "loaded", "runs", "regular", "pair"};

  std::printf("%d histories of %d draws, seeds %llu + 0..%d\n", histories, draws,
              static_cast<unsigned long long>(kSeed), histories - 1);
  for (const std::string& scenario : scenarios) {
    const bool backtest = scenario == "fair";
    std::vector<std::array<int, kFindings>> counts(static_cast<std::size_t>(threads));
    shared(histories, threads, [&](std::size_t t, int h) {
      const auto f = findings(scenario, kSeed + static_cast<std::uint64_t>(h), draws, backtest);
      for (std::size_t i = 0; i < kFindings; ++i) counts[t][i] += f[i] ? 1 : 0;
    });
    std::printf("\n%s\n", scenario.c_str());
    for (int i = 0; i < kFindings; ++i) {
      if (!backtest && (i == kMethodsEvidence || i == kMethodNamed)) continue;
      int total = 0;
      for (const auto& c : counts) total += c[static_cast<std::size_t>(i)];
      std::printf("  %-34s %5d  %6.2f %%\n", kFindingNames[i], total, 100.0 * total / histories);
    }
    std::fflush(stdout);
  }
  return 0;
}
