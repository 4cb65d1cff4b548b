#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "analysis/CsvText.h"
#include "base/AtomicFile.h"
#include "base/Result.h"

namespace mirrabel {

// One file of the folder: its name and what writes its text in pieces.
struct FolderFile {
  std::string_view fileName;
  std::function<void(const CsvPieces& out)> write;
};

// Puts every file into `folder` all at once or not at all: each is written
// as an output (in pieces, not flushed) into a new folder beside it, and only when every one
// is whole are they moved in (or the new folder becomes `folder`, when that does not exist). The
// folder that holds `folder` must exist. A name in `folder` taken by anything but a regular file
// stops it before anything moves; on failure only the files it made are removed. The folders are
// opened once, and every file is checked, written and moved relative to them: `guardOf` gives
// the guard of each file's path, asked where the file will land. Staging folders that
// interrupted writes of `folder` left are removed first; SIGINT, SIGTERM or SIGHUP while it is
// written remove this one.
Result<void> writeAnalysesFolder(
    const std::filesystem::path& folder, std::span<const FolderFile> files,
    const std::function<OutputGuard(const std::filesystem::path&)>& guardOf = {});

}  // namespace mirrabel
