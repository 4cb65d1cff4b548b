#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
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
  FileDescriptor fd(::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

Result<std::optional<InstanceLock>> acquireInstanceLock(const std::filesystem::path& lockFile,
                                                        LockHolder holder) {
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
  writeHolder(fd.get(), holder);
  return std::optional<InstanceLock>(InstanceLock(std::move(fd)));
}

}  // namespace mirrabel
