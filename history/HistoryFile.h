#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// What the history file at `path` holds, found without changing anything:
// no file, a valid block (its draws and its bytes), or a file that breaks an
// invariant (what is wrong). The error says why the file cannot be read.
struct HistoryFileContents {
  enum class Kind { Missing, Valid, Broken };
  Kind kind = Kind::Missing;
  DrawHistory history;
  std::vector<std::uint8_t> bytes;
  std::string problem;
};
Result<HistoryFileContents> readHistoryFile(const std::filesystem::path& path);

// Renames a broken history file aside as loadHistoryFile does: the new name,
// or the reason alone.
Result<std::filesystem::path> keepBrokenFileAside(const std::filesystem::path& path,
                                                  std::chrono::system_clock::time_point now);

// The history file at `path`, read and checked against every invariant;
// nothing when there is no file. A file that breaks an invariant is renamed
// aside, never overwritten, to "<name>.broken-YYYYMMDD-HHMMSS" (the UTC time
// of `now`, with "-2", "-3", ... when that name is taken), and the error says
// what was wrong and where the file went. A file that cannot be read is left
// where it is.
Result<std::optional<DrawHistory>> loadHistoryFile(const std::filesystem::path& path,
                                                   std::chrono::system_clock::time_point now);
Result<std::optional<DrawHistory>> loadHistoryFile(const std::filesystem::path& path);

// The draws a run starts from: those of the history file, else the built-in
// draws, with the line that tells the user why the file was not used.
struct StartingDraws {
  DrawHistory history;
  std::optional<Error> problem;
  // The file's draws are used, but some hold numbers outside their range
  // (outOfRangeNumbersWarning).
  std::optional<std::string> warning;
};
StartingDraws startingDraws(const std::filesystem::path& path);

// Writes the whole block to `path` atomically (writeFileAtomically), the
// file readable by its owner only. Creates the folder when needed. Refuses a
// history that breaks an invariant, and refuses to replace a file that does
// not hold a valid block.
Result<void> saveHistoryFile(const std::filesystem::path& path, const DrawHistory& history);

}  // namespace mirrabel
