#include "base/UserFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"

namespace mirrabel {

Result<UserFileRead> readUserFile(const Folder& folder, const std::string& name,
                                  std::size_t largest) {
  const std::string shown = quotedName(folder.pathOf(name).string());
  const std::string cannot = "cannot read " + shown;
  // Not blocking, so that a named pipe put in place of the file cannot hang
  // the run; never through a link planted at the name.
  FileDescriptor file(sys::openAt(folder.fd(), name.c_str(),
                                  O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
  if (!file.valid()) {
    const int error = errno;
    if (error == ENOENT) return UserFileRead{};
    if (error == ELOOP) {
      return Error(cannot + ": it is a symbolic link, which the program does not follow");
    }
    return systemError(cannot, error);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemError(cannot, errno);
  if (S_ISDIR(info.st_mode)) return systemError(cannot, EISDIR);
  if (!S_ISREG(info.st_mode)) return Error(cannot + ": not a regular file");
  UserFileRead read;
  read.missing = false;
  read.identity = identityOf(info);
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > largest) {
    read.oversize = size;
    return read;
  }
  // Up to the end of the file, whatever its size said: one byte more than
  // the largest is enough to know it is too large. The room starts at the
  // size said and a byte more, which sees a file that has grown since, and
  // grows as the reads fill it, so that a small file costs a small buffer.
  const std::size_t enough = largest + 1;
  read.bytes.resize(size + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == read.bytes.size()) {
      if (done == enough) break;
      read.bytes.resize(std::min(enough, 2 * done));
    }
    const ssize_t got = sys::read(file.get(), read.bytes.data() + done, read.bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError(cannot, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  // Bytes that were there but could not be read say nothing about the file.
  if (done < size) {
    return Error(cannot + ": the file ended after " + std::to_string(done) + " of its " +
                 std::to_string(size) + " bytes");
  }
  if (done > largest) {
    read.oversize = done;
    read.bytes.clear();
    return read;
  }
  read.bytes.resize(done);
  return read;
}

KnownUserFile knownFrom(const Folder& folder, const UserFileRead& read) {
  return {folder.identity(), read.missing, read.identity, read.bytes};
}

KnownUserFile knownWithoutFolder() {
  return {};
}

Result<void> checkUnchanged(const Folder& folder, const std::string& name, const KnownUserFile& now,
                            const KnownUserFile& known) {
  const std::string shown = quotedName(folder.pathOf(name).string());
  if (known.folder && folder.identity() != *known.folder) {
    return Error(shown + " is not in the folder it was read from; another program moved it");
  }
  if (known.missing && !now.missing) {
    return Error(shown + " was made by another program after this one found none there");
  }
  if (!known.missing && now.missing) {
    return Error(shown + " was removed by another program after this one read it");
  }
  if (!known.missing && (now.identity != known.identity || now.bytes != known.bytes)) {
    return Error(shown + " was changed by another program after this one read it");
  }
  return {};
}

}  // namespace mirrabel
