// The chance report (its evidence, every era's fixed-sample tests and the
// look-back periods) and the backtest of every method with its evidence, on
// the largest history a file can hold: 53,248 fair draws of the game's eras.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "analysis/Backtest.h"
#include "analysis/ChanceReport.h"
#include "analysis/FairDraws.h"
#include "history/GameEras.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

constexpr int kLargest = 53248;

DrawHistory largestHistory() {
  FairDraws fair(53248);
  std::vector<Draw> draws;
  for (DrawIndex d = 1; d <= kLargest; ++d) {
    Draw draw = fair.next(highestNumberDrawnIn(d));
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  return fixtures::historyOf(std::move(draws));
}

void chanceReportOfTheLargest(benchmark::State& state) {
  const DrawHistory history = largestHistory();
  for (auto _ : state) benchmark::DoNotOptimize(chanceReport(history));
}

void evidenceOfTheLargest(benchmark::State& state) {
  const DrawHistory history = largestHistory();
  for (auto _ : state) benchmark::DoNotOptimize(historyEvidence(history));
}

void backtestOfTheLargest(benchmark::State& state) {
  const DrawHistory history = largestHistory();
  const BacktestSpan span{kFirstPickedDraw, kLargest};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        runBacktest(history.archive, span, kAllPickMethods, TimeOfDay{8, 15, 30, 25}));
  }
}

}  // namespace

BENCHMARK(chanceReportOfTheLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(evidenceOfTheLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(backtestOfTheLargest)->Unit(benchmark::kMillisecond);
