#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "base/FileDescriptor.h"
#include "base/Result.h"

namespace mirrabel {

// Holds the lock that makes this process the one instance working on a
// history file. The lock is an flock on a file beside the history file, so
// the kernel drops it with the process (a crashed instance never blocks a
// start), and every session of the user meets it, whatever its environment.
class InstanceLock {
 public:
  // Takes over a descriptor that holds the lock.
  explicit InstanceLock(FileDescriptor fd) : fd_(std::move(fd)) {}

 private:
  FileDescriptor fd_;
};

// What works on the history file while it holds the lock.
enum class LockHolder { Unnamed, Window, Script, Import, Restore, Tickets };

// Tries once and never waits: the lock when this process is now the one
// instance, nothing when another running process holds it. An error means no
// lock could be taken; the program may still run. The lock file then says
// who holds it and the process id, for the message of the next start.
Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile,
                                                        LockHolder holder = LockHolder::Unnamed);

// Who holds the lock, as a message names it: "the analyzer's window
// (process 4242)", "a script (process 4242)", or "another instance" when the
// lock file does not say.
std::string lockHolderText(const std::filesystem::path& lockFile);
// What the lock file says holds it; Unnamed when it does not say.
LockHolder lockHolderOf(const std::filesystem::path& lockFile);

// The lock file for a history file: in the folder of the file a link leads
// to, named after it ("draw_history.bin.lock"). Not the history file itself,
// whose every save replaces it, and never removed: a removal would race with
// the next start, which could lock a file about to go.
std::filesystem::path instanceLockPath(const std::filesystem::path& historyFile);

}  // namespace mirrabel
