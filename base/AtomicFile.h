#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "base/OutputSink.h"
#include "base/Result.h"

namespace mirrabel {

// Who may read a written file: everyone the umask allows, or its owner only.
enum class FileAccess { Shared, Private };

// Writes `bytes` as the whole of `path`, so that a crash leaves the old file
// or the new one, never a mix: a temporary file in the same folder, flushed
// to disk, renamed over the old one, then the folder flushed. The folder must
// exist. On failure the temporary file is removed and `path` is untouched.
// A file that is replaced keeps its mode (and its owner, where this process
// may give a file away); `access` sets the mode of a new file. A symbolic
// link keeps pointing where it did: its target is replaced (or made, when
// the link leads nowhere yet). A device or a pipe (standard output, say) is
// written in place.
Result<void> writeFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes,
                                 FileAccess access = FileAccess::Shared);
Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                 FileAccess access = FileAccess::Shared);

// The first half of a whole-file write, for a caller that renames the file
// itself: `bytes` in a new temporary file beside `path`, flushed to disk and
// closed, with the mode (and owner) of the file at `path` when there is one,
// else as `access` says. Returns the temporary file's name; on failure
// nothing is left.
Result<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& path,
                                                   std::span<const std::uint8_t> bytes,
                                                   FileAccess access);

// Makes the renames in the folder of `path` durable. The error names `path`
// as written: its new name was made, but may not survive a crash.
Result<void> flushFolderOf(const std::filesystem::path& path);

// The same, but never over an existing file: the bytes go under the first of
// `candidates` (names in one folder) that is free, which is returned.
Result<std::filesystem::path> writeNewFileAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes,
    FileAccess access = FileAccess::Shared);

// An output: a file that the same command makes again (a picture, a drawing
// log, a state file, an export). It is written whole to a temporary file and
// renamed over the old one as above, so that no reader ever sees it half
// written, but nothing is flushed to disk: after a crash of the whole system
// it may be lost, and is made again (docs/robustness.md says why).
Result<void> writeOutputAtomically(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes);
Result<void> writeOutputAtomically(const std::filesystem::path& path, std::string_view text);
// The same, the bytes given in pieces to the sink by `fill`, never all at once.
Result<void> writeOutputAtomically(const std::filesystem::path& path,
                                   const std::function<void(OutputSink&)>& fill);
// writeNewFileAtomically for an output: not flushed.
Result<std::filesystem::path> writeNewOutputAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes);

// Removes the temporary files that writes of `path` left when they were cut
// short (a crash, a kill): only names this writer gives them, and only
// regular files. Call it only while no other process may be writing `path`.
Result<void> removeInterruptedWrites(const std::filesystem::path& path);
// The same for several files, each folder read once however many of them
// lie in it; the first failure is the one said, after every file was tried.
Result<void> removeInterruptedWrites(std::span<const std::filesystem::path> paths);

}  // namespace mirrabel
