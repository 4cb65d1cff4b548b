#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "history/DrawHistory.h"

namespace mirrabel {

struct LoadedHistory {
  DrawHistory history;
  bool fromFile = false;  // false: the built-in draws
  // Empty, or one line for the user saying what was wrong with the file.
  std::string message;
};

// The history file at `path`, read and checked against every invariant.
// Without a file: the built-in draws. A file that breaks an invariant is
// renamed aside, never overwritten, to "<name>.broken-YYYYMMDD-HHMMSS" (the
// UTC time of `now`, with "-2", "-3", ... when that name is taken), and the
// built-in draws come back with the reason. A file that cannot be read is
// left where it is, also with the built-in draws.
LoadedHistory loadHistoryFile(const std::filesystem::path& path,
                              std::chrono::system_clock::time_point now);
LoadedHistory loadHistoryFile(const std::filesystem::path& path);

// Writes the whole block to `path` so that a crash leaves the old file or the
// new one, never a mix: a temporary file in the same folder, flushed to disk,
// renamed over the old one, then the folder flushed. Creates the folder when
// needed. Refuses a history that breaks an invariant, and refuses to replace
// a file that does not hold a valid block. Returns an empty text, or one line
// saying why the draws were not saved.
std::string saveHistoryFile(const std::filesystem::path& path, const DrawHistory& history);

}  // namespace mirrabel
