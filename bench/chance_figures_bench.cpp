// The costly chance figures of the window, each made from nothing: the
// 10,000 fair tables of the 'OVERDUE' Chart and the fair slopes of the
// Regression Analyzer's five periods, for a table wholly of the 1..51 game
// (argument 485, every table from draw 485 on) and for one reaching back
// into the first game (argument 1).

#include <benchmark/benchmark.h>

#include "analysis/ChanceEnvelopes.h"

namespace {

using namespace mirrabel;

void overdueTables(benchmark::State& state) {
  for (auto _ : state) {
    ChanceEnvelopes envelopes;
    envelopes.makeOverdue(static_cast<DrawIndex>(state.range(0)));
    benchmark::DoNotOptimize(envelopes);
  }
}

void regressionSlopes(benchmark::State& state) {
  for (auto _ : state) {
    ChanceEnvelopes envelopes;
    for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
      envelopes.makeSlopes(k, static_cast<DrawIndex>(state.range(0)));
    }
    benchmark::DoNotOptimize(envelopes);
  }
}

}  // namespace

BENCHMARK(overdueTables)->Arg(485)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(regressionSlopes)->Arg(485)->Arg(1)->Unit(benchmark::kMillisecond);
