// The backtest of each pick method alone, picks and exact verdict, from draw
// 209 to the newest: on the shipped draws (argument 0) and on 30,000 draws
// (argument 1); then every method at once as --backtest runs them, and the
// whole paint of the Backtest screen over the two years and over every draw.

#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/Backtest.h"
#include "bench/open_screen.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

constexpr int kLargeHistory = 30000;
constexpr TimeOfDay kSeed{8, 15, 30, 25};

std::vector<Draw> drawsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? shippedDrawHistory().archive
                             : fixtures::historyOfCount(kLargeHistory).archive;
}

void oneMethod(benchmark::State& state) {
  const std::vector<Draw> draws = drawsOf(state);
  const PickMethod method = kAllPickMethods[static_cast<std::size_t>(state.range(1))];
  const BacktestSpan span{kFirstPickedDraw, static_cast<int>(draws.size())};
  for (auto _ : state) {
    benchmark::DoNotOptimize(runBacktest(draws, span, {&method, 1}, kSeed));
  }
  state.SetLabel(std::string(pickMethodName(method)));
}

void everyMethod(benchmark::State& state) {
  const std::vector<Draw> draws = drawsOf(state);
  const BacktestSpan span{kFirstPickedDraw, static_cast<int>(draws.size())};
  for (auto _ : state) benchmark::DoNotOptimize(runBacktest(draws, span, kAllPickMethods, kSeed));
}

void screenPaint(benchmark::State& state, std::vector<int> commands) {
  commands.insert(commands.begin(), cmd::kOpenBacktest);
  bench::OpenScreen open(bench::drawsOfArgument(state.range(0)), commands);
  bench::repaintEach(state, open);
}

void backtestPaintTwoYears(benchmark::State& state) {
  screenPaint(state, {});
}

void backtestPaintAllDraws(benchmark::State& state) {
  screenPaint(state, {cmd::kBacktestAllDraws});
}

void methodArguments(benchmark::internal::Benchmark* bench) {
  for (int size = 0; size <= 1; ++size) {
    for (int m = 0; m < static_cast<int>(kAllPickMethods.size()); ++m) bench->Args({size, m});
  }
}

}  // namespace

BENCHMARK(oneMethod)->Apply(methodArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(everyMethod)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(backtestPaintTwoYears)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(backtestPaintAllDraws)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
