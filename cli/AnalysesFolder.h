#pragma once

#include <filesystem>
#include <vector>

#include "analysis/AnalysesExport.h"
#include "base/Result.h"

namespace mirrabel {

// Puts every file into `folder` all at once or not at all: they are written
// into a new folder beside it, and only when every one is whole are they
// moved in (or the new folder becomes `folder`, when that does not exist).
// The folder that holds `folder` must exist. A name in `folder` taken by
// anything but a regular file stops it before anything moves; on failure
// only the files it made are removed.
Result<void> writeAnalysesFolder(const std::filesystem::path& folder,
                                 const std::vector<AnalysisCsv>& files);

}  // namespace mirrabel
