#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Folder.h"
#include "base/Result.h"

namespace mirrabel {

// Puts `bytes` durably under the new name `staged` in `folder`: as a second
// name of the file `original` holding them when there is one (a hard link,
// where the file system has them), else as a copy. On failure nothing is
// left there.
Result<void> stageCopy(const Folder& folder, const std::optional<std::string>& original,
                       const std::vector<std::uint8_t>& bytes, const std::string& staged);

}  // namespace mirrabel
