/*
 * Keeps two processes from working on the same history file. instanceLockPath derives a lock file
 * name from a hash of the resolved history path, and acquireInstanceLock opens that file and tries
 * to lock it without waiting. The lock lives as long as the descriptor inside the returned
 * InstanceLock, so the caller must keep that object for as long as it needs the lock.
 */
#include "shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/Quoted.h"
#include "base/SystemError.h"
#include "shell/UserPaths.h"

namespace mirrabel {

namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t pathHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  // Read as unsigned, since a signed char above 127 would be sign-extended and change the upper
  // bits of the hash.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

Result<std::filesystem::path> instanceLockPath(const std::filesystem::path& historyFile) {
  // Two spellings of the same file must meet on one lock.
  std::error_code ignored;
  // Unlike canonical, this also works when the history file does not exist yet.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(historyFile, ignored);
  if (resolved.empty()) resolved = std::filesystem::absolute(historyFile, ignored);
  if (resolved.empty()) resolved = historyFile;

  // The name takes 9 + 16 + 5 = 30 characters and the closing null, so it fits.
  char name[40];
  std::snprintf(name, sizeof name, "mirrabel-%016llx.lock",
                static_cast<unsigned long long>(pathHash(resolved.string())));

  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::filesystem::path(runtime) / name;
  Result<std::filesystem::path> folder = userDataFolder();
  if (!folder) return folder;
  return *folder / name;
}

Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile) {
  std::error_code folderError;
  std::filesystem::create_directories(lockFile.parent_path(), folderError);
  // The folder that could not be made is the cause, not the missing file.
  if (folderError) {
    return Error("cannot make the folder " + quotedName(lockFile.parent_path().string()) +
                 " for the instance lock: " + folderError.message());
  }
  // Close-on-exec matters here: a child program that inherited the descriptor would keep the lock
  // after this process ended.
  FileDescriptor fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd.valid()) return systemError("cannot open " + quotedName(lockFile.string()), errno);
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    // An empty optional is not an error: it tells the caller that the lock is held elsewhere.
    if (errno == EWOULDBLOCK) return std::optional<InstanceLock>();
    return systemError("cannot lock " + quotedName(lockFile.string()), errno);
  }
  return std::optional<InstanceLock>(InstanceLock(std::move(fd)));
}

}  // namespace mirrabel
