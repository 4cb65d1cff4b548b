/*
 * Times the work done on a draw history: building the two-year table, counting over its periods,
 * turning draw indices into dates and labels, and parsing the saved block from memory and from a
 * file. The table, count and date benchmarks use the shipped draws; the two parsing ones share a
 * synthetic block made by blockOf. Each prepares its input before its loop, so that setup stays
 * out of the timing.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/PeriodCounts.h"
#include "history/Calendar.h"
#include "history/DrawHistory.h"
#include "history/HistoryFile.h"
#include "history/TwoYearTable.h"

namespace mirrabel {
namespace {

// A consistent block of `count` draws, each a run of six numbers that moves
// along with its index.
std::vector<std::uint8_t> blockOf(int count) {
  DrawHistory history;
  // Slots count from 1, so the subtraction comes before the remainder: a count of exactly
  // kRingSlots gives head kRingSlots and 0 laps, not head 0 and 1 lap. 30,000 draws give head 48
  // and 144 laps. Both values must fit in eight bits, which bounds `count`.
  history.ringHead = static_cast<std::uint8_t>((count - 1) % kRingSlots + 1);
  history.ringLaps = static_cast<std::uint8_t>((count - 1) / kRingSlots);
  for (DrawIndex n = 1; n <= count; ++n) {
    // At most kHighestNumber - 5, so that the sixth number, first + 5, stays in range.
    const int first = n % (kHighestNumber - 5) + 1;
    Draw draw;
    for (int j = 0; j < 6; ++j) draw[static_cast<std::size_t>(j)] = static_cast<Number>(first + j);
    history.archive.push_back(draw);
    // The ring keeps just the last kRingSlots draws, and the newest must land on ringHead: of
    // 30,000, draw 30,000 goes to slot 48 and the oldest kept, 29,793, to slot 49.
    if (n > count - kRingSlots) history.ringSlot((n - 1) % kRingSlots + 1) = draw;
  }
  return serializeDrawHistory(history);
}

void BM_BuildTwoYearTable(benchmark::State& state) {
  const DrawHistory history = shippedDrawHistory();
  for (auto _ : state) benchmark::DoNotOptimize(TwoYearTable::build(history));
}
BENCHMARK(BM_BuildTwoYearTable);

// What a paint of the counting screens recomputes: every period's counts
// and every number's conjunction counts in each period.
void BM_EveryPeriodCount(benchmark::State& state) {
  const TwoYearTable table = TwoYearTable::build(shippedDrawHistory());
  NumberCounts counts;
  for (auto _ : state) {
    for (AnalysisPeriod period = kFirstPeriod; period <= kAllDrawsPeriod; ++period) {
      periodCounts(table, period, counts);
      benchmark::DoNotOptimize(counts);
      for (int tested = kLowestNumber; tested <= kHighestNumber; ++tested) {
        benchmark::DoNotOptimize(conjunctionCounts(table, period, tested, counts));
      }
    }
  }
}
BENCHMARK(BM_EveryPeriodCount);

void BM_DatesOfAllDraws(benchmark::State& state) {
  const DrawIndex last = shippedDrawHistory().lastDrawIndex();
  for (auto _ : state) {
    for (DrawIndex n = 1; n <= last; ++n) benchmark::DoNotOptimize(dateOfDraw(n));
  }
  // Counts dates rather than passes, so the reported rate is per draw.
  state.SetItemsProcessed(state.iterations() * last);
}
BENCHMARK(BM_DatesOfAllDraws);

void BM_DateTextsOfAllDraws(benchmark::State& state) {
  const DrawIndex last = shippedDrawHistory().lastDrawIndex();
  for (auto _ : state) {
    for (DrawIndex n = 1; n <= last; ++n) benchmark::DoNotOptimize(selectedDateLabel(n));
  }
  state.SetItemsProcessed(state.iterations() * last);
}
BENCHMARK(BM_DateTextsOfAllDraws);

// 30,000 draws, 144 laps and 48 more: the check must stay well under a
// millisecond so that a start never waits on it.
void BM_ParseHistoryOf30000Draws(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = blockOf(144 * kRingSlots + 48);
  // Checked once before timing, since a rejected block would measure only an early exit.
  if (!parseDrawHistory(bytes)) {
    state.SkipWithError("the benchmark block is broken");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(parseDrawHistory(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseHistoryOf30000Draws)->Unit(benchmark::kMicrosecond);

// The same block read from a history file, as at start-up.
void BM_LoadHistoryFileOf30000Draws(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = blockOf(144 * kRingSlots + 48);
  // The process id keeps benchmark runs going on at the same time off each other's file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("mirrabel-bench-" + std::to_string(::getpid()) + ".bin");
  {
    // The inner scope closes the stream, flushing the block to the file before the first load.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  for (auto _ : state) {
    Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path);
    // A load can fail with an error or succeed with no history; the message tells the two apart.
    if (!loaded || !loaded->has_value()) {
      state.SkipWithError(loaded ? "the history file was not found"
                                 : loaded.error().message().c_str());
      // Leaves the loop rather than the function, so the temporary file is still removed.
      break;
    }
    benchmark::DoNotOptimize(loaded);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadHistoryFileOf30000Draws)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mirrabel
