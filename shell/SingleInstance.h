#pragma once

#include <filesystem>
#include <string>

namespace mirrabel {

// Holds the lock that makes this process the one instance working on a
// history file. The lock is an flock on a file in the runtime folder, so the
// kernel drops it with the process: a crashed instance never blocks a start.
class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  ~InstanceLock();

  // Takes over a descriptor that holds the lock.
  explicit InstanceLock(int fd) : fd_(fd) {}

 private:
  int fd_ = -1;
};

enum class LockOutcome {
  Acquired,       // this process is the one instance
  HeldElsewhere,  // another running process holds it
  Unavailable,    // no lock could be taken; the program may still run
};

struct LockAttempt {
  LockOutcome outcome = LockOutcome::Unavailable;
  std::string problem;  // one line, when Unavailable
  InstanceLock lock;    // held while this lives, when Acquired
};

// Tries once and never waits.
LockAttempt acquireInstanceLock(const std::filesystem::path& lockFile);

// The lock file for a history file: one name per history file, in
// $XDG_RUNTIME_DIR, else in the per-user data folder.
std::filesystem::path instanceLockPath(const std::filesystem::path& historyFile);

}  // namespace mirrabel
