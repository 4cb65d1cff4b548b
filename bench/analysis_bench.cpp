// Every analysis for one number and period, and the whole export, on the
// shipped draws (argument 0) and on 30,000 draws (144 laps of the ring and 48
// draws more; argument 1). The counts and the skips are also timed over a
// range of history sizes to show that they grow linearly.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "analysis/AnalysesExport.h"
#include "analysis/BarChartScale.h"
#include "analysis/CumulativeCounts.h"
#include "analysis/EntryDraft.h"
#include "analysis/FixedDecimal.h"
#include "analysis/OverdueRating.h"
#include "analysis/RandomSet.h"
#include "analysis/Regression.h"
#include "analysis/SkipHistogram.h"
#include "analysis/TrendSeries.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

// With 208 ring slots this is 144 * 208 + 48 = 30,000; the extra 48 leave the newest draw partway
// through a lap.
constexpr int kLargeHistory = 144 * kRingSlots + 48;

// Built before each benchmark's timed loop.
DrawStore storeOfSize(int draws) {
  // Zero cannot ask for an empty history: it selects the shipped draws, and any other value is the
  // number of draws to generate.
  return DrawStore(draws == 0 ? shippedDrawHistory() : fixtures::historyOfCount(draws));
}

// Reads the benchmark's first argument, so a benchmark that calls this must be registered with an
// Arg.
DrawStore storeOf(const benchmark::State& state) {
  return storeOfSize(state.range(0) == 0 ? 0 : kLargeHistory);
}

void frequencyChart(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) {
    // Declared inside the loop, so each pass fills a fresh object and its construction is part of
    // the time measured.
    NumberCounts counts;
    periodCounts(store.table(), 1, counts);
    // DoNotOptimize makes the result count as used; otherwise the compiler could drop a
    // computation whose outcome nobody reads.
    benchmark::DoNotOptimize(frequencyChartScale(counts));
  }
}

void conjunctionChart(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) {
    NumberCounts counts;
    // The counts come back through the last parameter and feed the chart scale below, while the
    // returned value is kept alive separately.
    benchmark::DoNotOptimize(conjunctionCounts(store.table(), 1, 1, counts));
    benchmark::DoNotOptimize(conjunctionChartScale(counts, 1));
  }
}

void overdue(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(overdueRating(store.table()));
}

void regressionWithTexts(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) {
    // The regressions for number 1 are computed once per pass, then turned into text period by
    // period, so the time covers both the arithmetic and the formatting.
    const PeriodRegressions results = periodRegressions(store.table(), 1);
    for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
      benchmark::DoNotOptimize(regressionTexts(results[static_cast<std::size_t>(k)]));
    }
  }
}

void cumulativeOfNewest(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(cumulativeFigures(store.history(), store.lastDrawIndex()));
}

void trendOf600(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(trendSeries(store.history(), 1, 1));
}

void skipsSinceTheFirstDraw(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(skipHistogram(store.history(), 1, kAllDrawsPeriod));
}

void randomSet(benchmark::State& state) {
  int hundredths = 0;
  for (auto _ : state) {
    // The counter varies the input from pass to pass: 6123 gives 61 % 60 = 1 and 23 for the last
    // two fields. The inputs repeat after 6,000 passes.
    RandomSet set = generateRandomSet(TimeOfDay{12, 0, hundredths / 100 % 60, hundredths % 100});
    sortAscending(set);
    benchmark::DoNotOptimize(set);
    ++hundredths;
  }
}

void entryToggles(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) {
    // The draft is made anew in each pass, so the toggles start from the same row every time
    // instead of undoing those of the pass before.
    EntryDraft draft = EntryDraft::ofRow(store.table(), 208);
    // The numbers of one grid column, 8..14.
    for (int number = 8; number <= 14; ++number) draft.toggle(number);
    benchmark::DoNotOptimize(draft.entryInvalid());
  }
}

void figureText(benchmark::State& state) {
  double value = 0.0699301;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixedDecimal(1000.0 * value, 2, 7));
    // A tiny step changes the argument on each pass, from 69.9301 upwards by about 0.000001, so
    // the formatting cannot be computed once and reused.
    value += 1e-9;
  }
}

void wholeExport(benchmark::State& state) {
  const DrawStore store = storeOf(state);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const StoreCsv& file : analysesCsv()) {
      // The sink only adds up the sizes of the pieces, so the time is that of producing the
      // export, with no file written by this callback.
      file.write(store.history(), [&bytes](std::string_view piece) { bytes += piece.size(); });
    }
    benchmark::DoNotOptimize(bytes);
  }
}

void cumulativeBySize(benchmark::State& state) {
  // Here the argument is the number of draws itself, not the 0 or 1 that storeOf() takes.
  const DrawStore store = storeOfSize(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(cumulativeFigures(store.history(), store.lastDrawIndex()));
  // Gives the library the N that belongs to this run's time; the Complexity fit at registration
  // needs it from every size.
  state.SetComplexityN(state.range(0));
}

void skipsBySize(benchmark::State& state) {
  const DrawStore store = storeOfSize(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(skipHistogram(store.history(), 1, kAllDrawsPeriod));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(frequencyChart)->Arg(0)->Arg(1);
BENCHMARK(conjunctionChart)->Arg(0)->Arg(1);
BENCHMARK(overdue)->Arg(0)->Arg(1);
BENCHMARK(regressionWithTexts)->Arg(0)->Arg(1);
BENCHMARK(cumulativeOfNewest)->Arg(0)->Arg(1);
BENCHMARK(trendOf600)->Arg(0)->Arg(1);
BENCHMARK(skipsSinceTheFirstDraw)->Arg(0)->Arg(1);
// Takes no Arg because its body never reads state.range(); the same holds for figureText.
BENCHMARK(randomSet);
BENCHMARK(entryToggles)->Arg(0);
BENCHMARK(figureText);
BENCHMARK(wholeExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// From 3750 on each size doubles the one before, so linear growth shows as times that roughly
// double too. The oN argument fits the times to a straight multiple of N and reports how far they
// stray from it.
BENCHMARK(cumulativeBySize)
    ->Arg(1014)
    ->Arg(3750)
    ->Arg(7500)
    ->Arg(15000)
    ->Arg(30000)
    ->Complexity(benchmark::oN);
BENCHMARK(skipsBySize)
    ->Arg(1014)
    ->Arg(3750)
    ->Arg(7500)
    ->Arg(15000)
    ->Arg(30000)
    ->Complexity(benchmark::oN);

}  // namespace
