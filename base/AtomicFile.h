#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/FileDescriptor.h"
#include "base/Folder.h"
#include "base/OutputSink.h"
#include "base/Result.h"

namespace mirrabel {

// Who may read a written file: everyone the umask allows, or its owner only.
enum class FileAccess { Shared, Private };

// Where an output is about to land, decided once: the folder it is written
// in (by identity), its name there, and the file that name holds now, if
// any. An OutputGuard refuses a place with the error that the write returns;
// nothing is written then.
struct OutputPlace {
  FileIdentity folder;
  std::string name;
  std::optional<FileIdentity> existing;
};
using OutputGuard = std::function<Result<void>(const OutputPlace&)>;

// The place a write of `path` would land on now, resolved as the writer
// resolves it (a device or a pipe is its own place).
Result<OutputPlace> outputPlaceOf(const std::filesystem::path& path);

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

// A temporary file of a caller that renames it itself. It is locked while
// this lives, so that no other run takes it for one an interrupted write
// left; it is not removed when this goes.
class HeldTemporary {
 public:
  HeldTemporary(std::string name, FileDescriptor lock)
      : name_(std::move(name)), lock_(std::move(lock)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  FileDescriptor lock_;
};

// The first half of a whole-file write in an open folder, for a caller that
// renames the file itself: `bytes` in a new temporary file beside `name`,
// flushed to disk and closed, with the mode (and owner) of `replaced` when
// given, else as `access` says. On failure nothing is left.
Result<HeldTemporary> writeTemporaryIn(const Folder& folder, std::string_view name,
                                       std::span<const std::uint8_t> bytes, FileAccess access,
                                       const std::optional<struct stat>& replaced);

// writeFileAtomically for `name` in an open folder, which is never looked up
// again by path: whatever stands at `name` is replaced, a link too (never
// its target).
Result<void> writeFileIn(const Folder& folder, const std::string& name,
                         std::span<const std::uint8_t> bytes, FileAccess access);

// Makes the renames in `folder` durable. The error names `written` as
// written: its new name was made, but may not survive a crash.
Result<void> flushFolderOf(const Folder& folder, std::string_view written);

// The same, but never over an existing file: the bytes go under the first of
// `candidates` (names in one folder) that is free, which is returned.
Result<std::filesystem::path> writeNewFileAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes,
    FileAccess access = FileAccess::Shared);

// An output: a file that the same command makes again (a picture, a drawing
// log, a state file, an export). It is written whole to a temporary file and
// renamed over the old one as above, so that no reader ever sees it half
// written, but nothing is flushed to disk: after a crash of the whole system
// it may be lost, and is made again (docs/robustness.md says why). The
// output's folder is opened once and its name resolved there once (links
// followed to the file they lead to); `guard` is then asked about that
// place, and the write, the swap and the removal of the older file all go
// to it, so that a link put in place meanwhile is replaced itself, never
// followed. Temporaries that interrupted writes of the same name left (no
// live process holds them) are removed first; SIGINT, SIGTERM or SIGHUP
// during the write remove its temporary.
Result<void> writeOutputAtomically(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes,
                                   const OutputGuard& guard = {});
Result<void> writeOutputAtomically(const std::filesystem::path& path, std::string_view text,
                                   const OutputGuard& guard = {});
// The same, the bytes given in pieces to the sink by `fill`, never all at once.
Result<void> writeOutputAtomically(const std::filesystem::path& path,
                                   const std::function<void(OutputSink&)>& fill,
                                   const OutputGuard& guard = {});
// writeNewFileAtomically for an output: not flushed.
Result<std::filesystem::path> writeNewOutputAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes);

// Whether `name` is a temporary that a write of `target` makes.
bool isTemporaryOf(std::string_view name, std::string_view target);

// Removes the temporary files that writes of `path` left when they were cut
// short (a crash, a kill): only names this writer gives them, only regular
// files, and only those no live process holds.
Result<void> removeInterruptedWrites(const std::filesystem::path& path);
// The same for several files, each folder read once however many of them
// lie in it; the first failure is the one said, after every file was tried.
Result<void> removeInterruptedWrites(std::span<const std::filesystem::path> paths);
// The same for names in one open folder.
Result<void> removeInterruptedWritesIn(const Folder& folder, std::span<const std::string> names);

}  // namespace mirrabel
