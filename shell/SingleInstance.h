#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "base/FileDescriptor.h"
#include "base/Result.h"

namespace mirrabel {

// Holds the lock that makes this process the one instance working on a
// history file. The lock is an flock on a file in the runtime folder, so the
// kernel drops it with the process: a crashed instance never blocks a start.
class InstanceLock {
 public:
  // Takes over a descriptor that holds the lock.
  explicit InstanceLock(FileDescriptor fd) : fd_(std::move(fd)) {}

 private:
  FileDescriptor fd_;
};

// Tries once and never waits: the lock when this process is now the one
// instance, nothing when another running process holds it. An error means no
// lock could be taken; the program may still run.
Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile);

// The lock file for a history file: one name per history file, in
// $XDG_RUNTIME_DIR, else in the per-user data folder.
Result<std::filesystem::path> instanceLockPath(const std::filesystem::path& historyFile);

}  // namespace mirrabel
