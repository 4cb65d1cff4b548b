#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "base/FileDescriptor.h"
#include "base/Folder.h"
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
// instance, nothing when another running process holds it. The lock file is
// made in its folder, which must exist, and opened there without following
// a link. An error means no lock could be taken (it names the lock file,
// and its owner when it could not be opened): then nothing may change the
// history file, though a run may still read it. The lock file then says who
// holds it and the process id, for the message of the next start.
Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile,
                                                        LockHolder holder = LockHolder::Unnamed);
// The same for the lock `name` in an open folder.
Result<std::optional<InstanceLock>> acquireInstanceLockIn(const Folder& folder,
                                                          const std::string& name,
                                                          LockHolder holder);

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

namespace mirrabel {

// How a run that starts on a history file whose folder does not exist
// deals with it: the per-user folder is made at once (and the folders above
// it), the folder of a --data file only once something is saved there (a
// mistyped path must not leave a folder behind), or the run makes it now,
// as a change (an import) that will write there does.
enum class MissingFolder { MakeWithParents, LeaveUntilSave, MakeNow };

// Where a run stands with the other instances on `historyFile`.
struct InstanceClaim {
  // Another running instance holds the lock: this run should not go on.
  bool heldElsewhere = false;
  std::optional<InstanceLock> lock;
  // Why this run may not change the history file, when it holds no lock:
  // the lock could not be taken (its message). Empty otherwise.
  std::string changesRefused;
  // The folder was not there and was left so: nothing is locked yet.
  bool folderLeft = false;
};

// Who holds the lock of `historyFile` and what to do about it, for a change
// that did not go ahead: "a script (process 4242) is working on 'F'; try
// again once it has ended" (a window is to be closed first).
std::string heldElsewhereText(const std::filesystem::path& historyFile);

// Takes the lock of `historyFile` for `holder` and, once held, clears what
// killed writes of it left (only the lock's holder may: another instance
// could be saving into those files now).
InstanceClaim claimInstance(const std::filesystem::path& historyFile, LockHolder holder,
                            MissingFolder missing);

}  // namespace mirrabel
