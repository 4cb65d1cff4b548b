#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Result.h"

namespace mirrabel {

// Checks the FILE of --data before a window or script run starts on it. A
// FILE that does not exist yet is made on the first save, with its own folder
// when that is missing, but never the folders above it: a mistyped path must
// not leave a trail of new folders. Returns the line that tells the user the
// file is new, nothing when it exists, or why it cannot be used.
Result<std::optional<std::string>> checkNamedHistoryFile(const std::filesystem::path& file);

}  // namespace mirrabel
