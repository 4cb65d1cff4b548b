/*
 * Passes file system calls through one process-wide hook before they reach the system. A positive
 * verdict becomes -1 with that errno and the real call is skipped; otherwise the call runs and
 * sets errno itself. Closing differs, since the descriptor is released whatever the verdict. The
 * hook has no lock, so it must not be replaced while another thread makes calls.
 */
#include "base/SystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace mirrabel::sys {

namespace {

FaultHook& faultHook() {
  // Constructed on first use, so a call made during static initialisation finds it ready, and
  // empty.
  static FaultHook hook;
  return hook;
}

// The hook's verdict on `call`: 0 to make it, else what to report.
int faultFor(Call call) {
  const FaultHook& hook = faultHook();
  return hook ? hook(call) : 0;
}

// -1 with errno set, for a call the hook made fail.
int failWith(int error) {
  errno = error;
  return -1;
}

}  // namespace

FaultHook setFaultHook(FaultHook hook) {
  return std::exchange(faultHook(), std::move(hook));
}

int openAt(int folder, const char* name, int flags, mode_t mode) {
  if (const int fault = faultFor(Call::Open); fault > 0) return failWith(fault);
  return ::openat(folder, name, flags, mode);
}

ssize_t read(int fd, void* buffer, std::size_t size) {
  const int fault = faultFor(Call::Read);
  // kEndOfFile is negative, so the `fault > 0` tests of the other calls let it through.
  if (fault == kEndOfFile) return 0;
  if (fault > 0) return failWith(fault);
  return ::read(fd, buffer, size);
}

ssize_t write(int fd, const void* bytes, std::size_t size) {
  if (const int fault = faultFor(Call::Write); fault > 0) return failWith(fault);
  return ::write(fd, bytes, size);
}

int fchmod(int fd, mode_t mode) {
  if (const int fault = faultFor(Call::ChangeMode); fault > 0) return failWith(fault);
  return ::fchmod(fd, mode);
}

int fsync(int fd) {
  if (const int fault = faultFor(Call::SyncFile); fault > 0) return failWith(fault);
  return ::fsync(fd);
}

int fsyncFolder(int fd) {
  // Asks under its own kind, though it too ends in fsync, so a hook can fail folder syncs alone.
  if (const int fault = faultFor(Call::SyncFolder); fault > 0) return failWith(fault);
  return ::fsync(fd);
}

int renameAt(int fromFolder, const char* from, int toFolder, const char* to) {
  if (const int fault = faultFor(Call::Rename); fault > 0) return failWith(fault);
  return ::renameat(fromFolder, from, toFolder, to);
}

int renameWithoutReplacingAt(int folder, const char* from, const char* to) {
  if (const int fault = faultFor(Call::Rename); fault > 0) return failWith(fault);
  if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors lead to the fallback; another, such as EEXIST, goes back with errno
  // untouched.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without the flag: a hard link refuses an existing name too.
  if (::linkat(folder, from, folder, to, 0) != 0) return -1;
  ::unlinkat(folder, from, 0);
  return 0;
}

int linkAt(int folder, const char* from, const char* to) {
  if (const int fault = faultFor(Call::Link); fault > 0) return failWith(fault);
  return ::linkat(folder, from, folder, to, 0);
}

int exchangeAt(int folder, const char* one, const char* other) {
  if (const int fault = faultFor(Call::Exchange); fault > 0) return failWith(fault);
  return ::renameat2(folder, one, folder, other, RENAME_EXCHANGE);
}

int close(int fd) {
  const int fault = faultFor(Call::Close);
  const int closed = ::close(fd);
  // Set after ::close, so that errno holds the hook's fault and not what ::close left.
  return fault > 0 ? failWith(fault) : closed;
}

}  // namespace mirrabel::sys
