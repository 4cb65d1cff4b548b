#pragma once

#include <filesystem>
#include <optional>

#include "base/Result.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// A restore that went through: the history file now holds `history`, the
// draws of the newest backup. `caveat` says what did not go as it should (the
// folder not flushed; the replaced draws not yet under the backup's name).
struct HistoryRestored {
  DrawHistory history;
  std::optional<Error> caveat;
  // Where a broken history file went before the backup took its place.
  std::optional<std::filesystem::path> brokenKeptAs;
};

// Puts the newest backup back as the history file and keeps the draws it
// replaces as that backup, so that a second restore undoes the first. With a
// history file the two names are swapped in one step; where the file system
// cannot swap, the replaced draws get a third name first, which they keep
// until the backup has durably taken their place. Without a history file the
// built-in draws it stood for become the backup; a broken history file is
// first kept aside, as at the start. The error means nothing was changed.
Result<HistoryRestored> restoreHistoryBackup(const std::filesystem::path& historyFile);

}  // namespace mirrabel
