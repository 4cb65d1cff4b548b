#pragma once

#include <cstddef>
#include <string>

#include "base/Result.h"

namespace mirrabel {

// No script a person writes comes near this; anything larger (a device that
// never ends, a file named by mistake) is refused before it fills memory.
inline constexpr std::size_t kLargestScript = 4 * 1024 * 1024;

// The whole text of the --script file, or why it cannot be used: it is
// missing, a folder, unreadable, or larger than kLargestScript.
Result<std::string> readScriptFile(const std::string& path);

}  // namespace mirrabel
