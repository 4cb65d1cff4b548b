#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "cli/Import.h"
#include "history/DrawHistory.h"
#include "history/DrawsCsv.h"
#include "history/DrawsImport.h"

namespace mirrabel {
namespace {

constexpr int kDraws = 30'000;

// `count` draws, each a run of six numbers written in falling order, as a
// spreadsheet might leave them, so that every line is sorted on import.
std::string csvOf(int count) {
  std::vector<Draw> archive;
  for (DrawIndex n = 1; n <= count; ++n) {
    const int first = n % (kHighestNumber - 5) + 1;
    Draw draw;
    for (int j = 0; j < 6; ++j) draw[static_cast<std::size_t>(j)] = static_cast<Number>(first + j);
    archive.push_back(draw);
  }
  std::string csv = drawsCsv(historyOfArchive(std::move(archive), {}));
  return csv;
}

// Reading and checking every line and building the block, in memory.
void BM_ImportCsvLines(benchmark::State& state) {
  const std::string csv = csvOf(kDraws);
  const DrawHistory current = shippedDrawHistory();
  for (auto _ : state) {
    benchmark::DoNotOptimize(importDrawsCsv(csv, current, ImportMode::Replace));
  }
}
BENCHMARK(BM_ImportCsvLines)->Unit(benchmark::kMillisecond);

// The whole command: lock, read, check, backup and atomic save of the
// history file in a temporary folder, both flushed to disk.
void BM_ImportCsvCommand(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("mirrabel-import-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path csv = folder / "draws.csv";
  std::ofstream(csv, std::ios::binary) << csvOf(kDraws);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  Options options;
  options.action = Options::Action::ImportCsv;
  options.actionPath = csv.string();
  options.dataFile = (folder / "draw_history.bin").string();
  // The command's one line of output each round would only measure the terminal.
  std::fflush(stdout);
  const int terminal = ::dup(1);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(devNull, 1);
  for (auto _ : state) {
    const Result<RunOutcome> done = runHistoryChange(options);
    if (!done || *done != RunOutcome::Done) state.SkipWithError("the import failed");
  }
  std::fflush(stdout);
  ::dup2(terminal, 1);
  ::close(terminal);
  ::close(devNull);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportCsvCommand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirrabel
