#pragma once

#include <string>

#include "base/Result.h"

namespace mirrabel {

// The text of the file an import reads, or of standard input for "-",
// whole; a folder, or more than any file of draws (16 MiB), is refused.
Result<std::string> readImportSource(const std::string& path);

// How the import's messages name what they read: the file's name as it
// prints, or "standard input".
std::string importSourceName(const std::string& path);

}  // namespace mirrabel
