#include "app/SingleInstance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <utility>

#include "app/StandardError.h"
#include "base/FileNames.h"
#include "base/Folder.h"
#include "base/Quoted.h"
#include "base/SystemError.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"

namespace mirrabel {

std::filesystem::path instanceLockPath(const std::filesystem::path& historyFile) {
  // The folder, not the spelling, makes the lock one file: whatever path
  // leads to the folder, the name in it is the same. A link to the history
  // file leads to its target's lock.
  const std::filesystem::path target = linkTarget(historyFile);
  return target.parent_path() / nameWithSuffix(target.filename().string(), ".lock");
}

namespace {

struct HolderName {
  LockHolder holder;
  std::string_view word;  // in the lock file
  std::string_view text;  // in messages
};

constexpr HolderName kHolderNames[] = {
    {LockHolder::Window, "window", "the analyzer's window"},
    {LockHolder::Script, "script", "a script"},
    {LockHolder::Import, "import", "an import"},
    {LockHolder::Restore, "restore", "a restore"},
    {LockHolder::Tickets, "tickets", "a change of the ticket book"},
};

// "window 4242\n": read by the next start while this process holds the lock.
void writeHolder(int fd, LockHolder holder) {
  for (const HolderName& name : kHolderNames) {
    if (name.holder != holder) continue;
    const std::string line = std::string(name.word) + " " + std::to_string(::getpid()) + "\n";
    // Only a message depends on it: a lock file that cannot say is no failure.
    // Written over the old line, then cut to its length: a file cut to
    // nothing first would be flushed to the disk as it is closed (ext4 does
    // so for files that are emptied and written again), which a start would
    // wait for.
    const ssize_t put = ::pwrite(fd, line.data(), line.size(), 0);
    if (put == static_cast<ssize_t>(line.size())) {
      [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(line.size()));
    }
  }
}

}  // namespace

namespace {

struct HolderLine {
  const HolderName* name = nullptr;  // null when the lock file does not say
  int pid = 0;
};

HolderLine readHolder(const std::filesystem::path& lockFile) {
  // Never through a link planted at the lock's name.
  FileDescriptor fd(::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  char text[64] = {};
  const ssize_t got = fd.valid() ? ::read(fd.get(), text, sizeof text - 1) : -1;
  const std::string_view line(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  for (const HolderName& name : kHolderNames) {
    if (!line.starts_with(std::string(name.word) + " ")) continue;
    const std::string_view rest = line.substr(name.word.size() + 1);
    int pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '\n') break;
    return {&name, pid};
  }
  return {};
}

}  // namespace

std::string lockHolderText(const std::filesystem::path& lockFile) {
  const HolderLine holder = readHolder(lockFile);
  if (holder.name == nullptr) return "another instance";
  return std::string(holder.name->text) + " (process " + std::to_string(holder.pid) + ")";
}

LockHolder lockHolderOf(const std::filesystem::path& lockFile) {
  const HolderLine holder = readHolder(lockFile);
  return holder.name == nullptr ? LockHolder::Unnamed : holder.name->holder;
}

namespace {

// "it belongs to root": who owns the file a user could not open.
std::string ownerText(const Folder& folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(info.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
    return " (it belongs to " + std::string(found->pw_name) + ")";
  }
  return " (it belongs to user " + std::to_string(info.st_uid) + ")";
}

}  // namespace

Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile,
                                                        LockHolder holder) {
  const Result<Folder> folder = Folder::open(lockFile.parent_path());
  if (!folder) {
    return Error("cannot open the lock " + quotedName(lockFile.string()) + ": " +
                 folder.error().message());
  }
  return acquireInstanceLockIn(*folder, lockFile.filename().string(), holder);
}

Result<std::optional<InstanceLock>> acquireInstanceLockIn(const Folder& folder,
                                                          const std::string& name,
                                                          LockHolder holder) {
  const std::filesystem::path lockFile = folder.pathOf(name);
  // Never through a link planted at the name: its target would be written.
  FileDescriptor fd(::openat(folder.fd(), name.c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                             0600));
  if (!fd.valid()) {
    const int error = errno;
    if (error == ELOOP) {
      return Error("cannot use the lock " + quotedName(lockFile.string()) +
                   ": it is a symbolic link, which the program does not follow; remove it");
    }
    return systemError(
        "cannot open the lock " + quotedName(lockFile.string()) + ownerText(folder, name), error);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    return systemError("cannot open the lock " + quotedName(lockFile.string()), errno);
  }
  if (std::optional<Error> refused = notARegularFile(lockFile, info)) {
    return Error("cannot use the lock: " + refused->message());
  }
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return std::optional<InstanceLock>();
    return systemError("cannot lock " + quotedName(lockFile.string()), errno);
  }
  writeHolder(fd.get(), holder);
  return std::optional<InstanceLock>(InstanceLock(std::move(fd)));
}

}  // namespace mirrabel

namespace mirrabel {

std::string heldElsewhereText(const std::filesystem::path& historyFile) {
  const std::string holder = lockHolderText(instanceLockPath(historyFile));
  return holder + " is working on " + quotedName(historyFile.string()) +
         (holder.starts_with("the analyzer's window") ? "; close it first"
                                                      : "; try again once it has ended");
}

InstanceClaim claimInstance(const std::filesystem::path& historyFile, LockHolder holder,
                            MissingFolder missing) {
  bool folderMissing = false;
  Result<HistoryPlace> place =
      missing == MissingFolder::LeaveUntilSave
          ? historyPlaceOf(historyFile, &folderMissing)
          : historyPlaceMaking(historyFile, missing == MissingFolder::MakeWithParents);
  InstanceClaim claim;
  if (!place && folderMissing) {
    claim.folderLeft = true;
    return claim;
  }
  if (!place) {
    claim.changesRefused = place.error().message();
    return claim;
  }
  // The lock and what killed writes left are looked for in the folder the
  // history was found in, never in one the path leads to a moment later.
  Result<std::optional<InstanceLock>> acquired = acquireInstanceLockIn(
      place->folder, instanceLockPath(historyFile).filename().string(), holder);
  if (!acquired) {
    claim.changesRefused = acquired.error().message();
    return claim;
  }
  if (!acquired->has_value()) {
    claim.heldElsewhere = true;
    return claim;
  }
  claim.lock = std::move(*acquired);
  if (Result<void> cleared = clearInterruptedWritesIn(*place); !cleared) {
    sayOnStderr(cleared.error().message());
  }
  return claim;
}

}  // namespace mirrabel
