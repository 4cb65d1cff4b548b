#pragma once

// What a history file and its backups hold on disk, for tests that check
// that no change of the history ever loses a copy the user had.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "history/DrawHistory.h"
#include "history/HistoryBackup.h"

namespace mirrabel::fixtures {

// The history file, its five backups and the staged backup, by name, each
// with its bytes when it holds a valid block: the good copies on disk.
using Copies = std::map<std::string, std::string>;

inline std::vector<std::filesystem::path> copyNamesOf(const std::filesystem::path& historyFile) {
  std::vector<std::filesystem::path> names{historyFile};
  for (const std::filesystem::path& backup : historyBackupsOf(historyFile)) names.push_back(backup);
  names.push_back(stagedBackupOf(historyFile));
  return names;
}

inline Copies copiesOf(const std::filesystem::path& historyFile) {
  Copies copies;
  for (const std::filesystem::path& name : copyNamesOf(historyFile)) {
    // A link or a pipe planted at one of the names is no copy (and a pipe
    // would never end a read).
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(name, error))) continue;
    const std::vector<std::uint8_t> bytes = fileBytes(name);
    if (!parseDrawHistory(bytes)) continue;
    copies[name.filename().string()] = std::string(bytes.begin(), bytes.end());
  }
  return copies;
}

inline std::string blockText(const DrawHistory& history) {
  const std::vector<std::uint8_t> bytes = serializeDrawHistory(history);
  return {bytes.begin(), bytes.end()};
}

// Every block of `before` is still on disk under some name, except `dropped`
// (the oldest backup, which may give way once a new history is in place).
inline void expectNoCopyLost(const Copies& before, const Copies& now,
                             const std::string& dropped = {}) {
  std::set<std::string> held;
  for (const auto& [name, bytes] : now) held.insert(bytes);
  for (const auto& [name, bytes] : before) {
    if (name == dropped) continue;
    EXPECT_TRUE(held.contains(bytes)) << "the draws of " << name << " are nowhere on disk";
  }
}

}  // namespace mirrabel::fixtures
