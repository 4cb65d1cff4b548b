#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace mirrabel::sys {

// The file system calls that writing and reading the program's files make,
// in one place that a test can make fail. Each returns what the system call
// returns and leaves the reason in errno. Names are relative to an open
// folder (AT_FDCWD for the working folder), so that a name is looked up in
// the folder the caller decided on, never again through a path that may
// have changed since.
enum class Call {
  Open,
  Read,
  Write,
  ChangeMode,
  SyncFile,
  Rename,
  SyncFolder,
  Close,
  Link,
  Exchange
};

// What a fault hook makes of one call: 0 lets it through to the system; an
// errno makes it fail with that error, nothing done (a close still releases
// the descriptor, as a failed close does); kEndOfFile ends a read as at the
// end of the file.
inline constexpr int kEndOfFile = -1;
using FaultHook = std::function<int(Call)>;

// Installs `hook` for the calls that follow (an empty one lets every call
// through) and returns the one it replaces. For tests: nothing else sets it.
FaultHook setFaultHook(FaultHook hook);

int openAt(int folder, const char* name, int flags, mode_t mode = 0);
ssize_t read(int fd, void* buffer, std::size_t size);
ssize_t write(int fd, const void* bytes, std::size_t size);
int fchmod(int fd, mode_t mode);
int fsync(int fd);
int fsyncFolder(int fd);
int renameAt(int fromFolder, const char* from, int toFolder, const char* to);
// Renames unless `to` exists (EEXIST then), also on file systems that lack
// renameat2's RENAME_NOREPLACE.
int renameWithoutReplacingAt(int folder, const char* from, const char* to);
// A second name for a file (linkat(2), never through a link).
int linkAt(int folder, const char* from, const char* to);
// Swaps two names in one step (renameat2's RENAME_EXCHANGE); EINVAL where
// the file system cannot.
int exchangeAt(int folder, const char* one, const char* other);
int close(int fd);

}  // namespace mirrabel::sys
