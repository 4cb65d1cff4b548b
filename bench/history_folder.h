#pragma once

// The draws the benchmarks of the running program start on.

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "history/DrawHistory.h"
#include "history/HistoryFile.h"
#include "tests/history/fixture_history.h"
#include "tests/temp_folder.h"

namespace mirrabel::bench {

// 30,000 draws: 144 laps of the ring and 48 draws more.
inline constexpr int kLargeHistory = 144 * kRingSlots + 48;

// The draws of a benchmark's argument: 0 for the shipped draws, 1 for 30,000.
inline int drawsOfArgument(std::int64_t argument) {
  return argument == 0 ? 0 : kLargeHistory;
}

// A folder of its own, removed at the end, whose draw_history.bin the program
// is started on: for 0 draws it holds the shipped draws, otherwise that many
// draws. Every run reads its draws from the file, as a user's run does (an
// export refuses a named history file that is not there).
class HistoryFolder {
 public:
  explicit HistoryFolder(int draws) {
    const Result<void> saved = saveHistoryFile(
        historyFile(), draws == 0 ? shippedDrawHistory() : fixtures::historyOfCount(draws));
    if (!saved) throw std::runtime_error(saved.error().message());
  }

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path historyFile() const { return path() / "draw_history.bin"; }

 private:
  fixtures::TempFolder folder_;
};

}  // namespace mirrabel::bench
