#pragma once

#include <filesystem>

#include "base/Result.h"

namespace mirrabel {

// $XDG_DATA_HOME/mirrabel, or ~/.local/share/mirrabel from $HOME when that is
// unset. With neither set to an absolute path there is no per-user folder: a
// guess such as a shared temporary folder could be made first by another
// user, so this refuses instead.
Result<std::filesystem::path> userDataFolder();

// The per-user history file inside userDataFolder().
Result<std::filesystem::path> defaultHistoryFile();

}  // namespace mirrabel
