#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/Result.h"

namespace mirrabel {

// Puts `bytes` durably under the new name `staged`: as a second name of the
// file `original` holding them when there is one (a hard link, where the
// file system has them), else as a copy. On failure nothing is left there.
Result<void> stageCopy(const std::optional<std::filesystem::path>& original,
                       const std::vector<std::uint8_t>& bytes, const std::filesystem::path& staged);

}  // namespace mirrabel
