#include "shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "shell/UserPaths.h"

namespace mirrabel {

namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t pathHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::filesystem::path instanceLockPath(const std::filesystem::path& historyFile) {
  // Two spellings of the same file must meet on one lock.
  std::error_code ignored;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(historyFile, ignored);
  if (resolved.empty()) resolved = std::filesystem::absolute(historyFile, ignored);
  if (resolved.empty()) resolved = historyFile;

  char name[40];
  std::snprintf(name, sizeof name, "mirrabel-%016llx.lock",
                static_cast<unsigned long long>(pathHash(resolved.string())));

  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::filesystem::path(runtime) / name;
  return userDataFolder() / name;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

LockAttempt acquireInstanceLock(const std::filesystem::path& lockFile) {
  LockAttempt attempt;
  std::error_code folderError;
  std::filesystem::create_directories(lockFile.parent_path(), folderError);
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    attempt.problem = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
    return attempt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      attempt.outcome = LockOutcome::HeldElsewhere;
    } else {
      attempt.problem = "cannot lock " + lockFile.string() + ": " + std::strerror(error);
    }
    return attempt;
  }
  attempt.outcome = LockOutcome::Acquired;
  attempt.lock = InstanceLock(fd);
  return attempt;
}

}  // namespace mirrabel
