#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

std::filesystem::path instanceLockPath(const std::filesystem::path& historyFile) {
  // The folder, not the spelling, makes the lock one file: whatever path
  // leads to the folder, the name in it is the same. A link to the history
  // file leads to its target's lock.
  const std::filesystem::path target = linkTarget(historyFile);
  return target.parent_path() / nameWithSuffix(target.filename().string(), ".lock");
}

Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile) {
  std::error_code folderError;
  if (lockFile.has_parent_path()) {
    std::filesystem::create_directories(lockFile.parent_path(), folderError);
  }
  // The folder that could not be made is the cause, not the missing file.
  if (folderError) {
    return Error("cannot make the folder " + quotedName(lockFile.parent_path().string()) +
                 " for the instance lock: " + folderError.message());
  }
  FileDescriptor fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd.valid()) return systemError("cannot open " + quotedName(lockFile.string()), errno);
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return std::optional<InstanceLock>();
    return systemError("cannot lock " + quotedName(lockFile.string()), errno);
  }
  return std::optional<InstanceLock>(InstanceLock(std::move(fd)));
}

}  // namespace mirrabel
