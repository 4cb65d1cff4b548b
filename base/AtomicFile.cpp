#include "base/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// 0 when every byte is written, else the errno.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// The mode a newly created file gets from the umask.
mode_t sharedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the rename itself durable: 0, or the errno.
int flushFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  if (::fsync(dir.get()) != 0) return errno;
  return dir.close();
}

// A device or a pipe has no whole file to replace: it is written in place.
// The open does not wait for a reader of a pipe, so that nobody reading it
// cannot hang the program; the writes then wait as usual.
Result<void> writeThrough(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.valid() && errno == ENXIO) {
    return Error("cannot write " + quotedName(path.string()) + ": nothing reads from it");
  }
  if (!file.valid()) return systemError("cannot write " + quotedName(path.string()), errno);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return systemError("cannot write " + quotedName(path.string()), errno);
  }
  int failure = writeAll(file.get(), bytes);
  if (failure == 0) failure = file.close();
  if (failure != 0) return systemError("cannot write " + quotedName(path.string()), failure);
  return {};
}

// The bytes in a temporary file of `folder`, flushed to disk and closed:
// its name, or the errno (nothing left behind).
struct Temporary {
  std::string path;
  int failure = 0;
};

Temporary writeTemporary(const std::filesystem::path& folder, const std::string& stem,
                         std::span<const std::uint8_t> bytes, FileAccess access) {
  Temporary temporary{(folder / (stem + ".tmp-XXXXXX")).string()};
  FileDescriptor file(::mkostemp(temporary.path.data(), O_CLOEXEC));
  if (!file.valid()) return {{}, errno};
  int failure = writeAll(file.get(), bytes);
  if (failure == 0 && access == FileAccess::Shared && ::fchmod(file.get(), sharedMode()) != 0) {
    failure = errno;
  }
  if (failure == 0 && ::fsync(file.get()) != 0) failure = errno;
  if (failure == 0) failure = file.close();
  if (failure != 0) {
    ::unlink(temporary.path.c_str());
    return {{}, failure};
  }
  return temporary;
}

// Renames `from` to `to` unless `to` exists: 0, or the errno (EEXIST when taken).
int renameWithoutReplacing(const std::string& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the flag: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

Result<void> flushedFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = folderOf(path);
  if (const int error = flushFolder(folder); error != 0) {
    return systemError(quotedName(path.string()) + " was written but its folder " +
                           quotedName(folder.string()) + " could not be flushed",
                       error);
  }
  return {};
}

}  // namespace

Result<void> writeFileAtomically(const std::filesystem::path& given,
                                 std::span<const std::uint8_t> bytes, FileAccess access) {
  struct stat info {};
  if (::stat(given.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    return writeThrough(given, bytes);
  }
  // A link stays a link: the file it points to is the one replaced.
  std::error_code ignored;
  std::filesystem::path path = given;
  if (std::filesystem::is_symlink(given, ignored)) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(given, ignored);
    if (!target.empty()) path = target;
  }
  const Temporary temporary =
      writeTemporary(folderOf(path), path.filename().string(), bytes, access);
  int failure = temporary.failure;
  if (failure == 0 && ::rename(temporary.path.c_str(), path.c_str()) != 0) {
    failure = errno;
    ::unlink(temporary.path.c_str());
  }
  if (failure != 0) return systemError("cannot write " + quotedName(path.string()), failure);
  return flushedFolderOf(path);
}

Result<std::filesystem::path> writeNewFileAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes,
    FileAccess access) {
  if (candidates.empty()) return Error("no name to write the file under");
  const std::filesystem::path& first = candidates.front();
  const Temporary temporary =
      writeTemporary(folderOf(first), "." + first.filename().string(), bytes, access);
  if (temporary.failure != 0)
    return systemError("cannot write " + quotedName(first.string()), temporary.failure);
  for (const std::filesystem::path& candidate : candidates) {
    const int failure = renameWithoutReplacing(temporary.path, candidate);
    if (failure == EEXIST) continue;
    if (failure != 0) {
      ::unlink(temporary.path.c_str());
      return systemError("cannot write " + quotedName(candidate.string()), failure);
    }
    if (Result<void> flushed = flushedFolderOf(candidate); !flushed) return flushed.error();
    return candidate;
  }
  ::unlink(temporary.path.c_str());
  return Error("cannot write " + quotedName(first.string()) + ": every name for it is taken");
}

Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                 FileAccess access) {
  return writeFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), access);
}

}  // namespace mirrabel
