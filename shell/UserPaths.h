#pragma once

#include <filesystem>

namespace mirrabel {

// $XDG_DATA_HOME/mirrabel, or ~/.local/share/mirrabel when that is unset.
std::filesystem::path userDataFolder();

// The per-user history file inside userDataFolder().
std::filesystem::path defaultHistoryFile();

}  // namespace mirrabel
