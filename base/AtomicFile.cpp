#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "base/FileDescriptor.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// What mkostemp replaces with six letters and digits of its own.
constexpr std::string_view kTemporarySuffix = ".tmp-XXXXXX";
constexpr std::size_t kUniqueLetters = 6;

// 0 when every byte is written, else the errno.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = sys::write(fd, bytes.data() + done, bytes.size() - done);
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
  FileDescriptor dir(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  if (sys::fsyncFolder(dir.get()) != 0) return errno;
  return dir.close();
}

// A device or a pipe has no whole file to replace: it is written in place.
// The open does not wait for a reader of a pipe, so that nobody reading it
// cannot hang the program; the writes then wait as usual.
Result<void> writeThrough(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileDescriptor file(sys::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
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

// The file a new one replaces passes on its mode, and its owner where this
// process may give it away (the super-user saving a user's file), so that a
// save changes the contents alone.
int takeOverAccess(int fd, const struct stat& replaced) {
  if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid()) {
    // Refused to an ordinary user for another's file: it then stays the
    // writer's, as a file the writer makes anew would be.
    [[maybe_unused]] const int owned = ::fchown(fd, replaced.st_uid, replaced.st_gid);
  }
  return sys::fchmod(fd, replaced.st_mode & 07777) == 0 ? 0 : errno;
}

// The bytes in a temporary file of `folder`, flushed to disk and closed:
// its name, or the errno (nothing left behind). A flush that fails is never
// tried again: the kernel may have dropped the unwritten pages, and a second
// flush could report success for data that never reached the disk.
struct Temporary {
  std::string path;
  int failure = 0;
};

Temporary writeTemporary(const std::filesystem::path& folder, const std::string& name,
                         std::span<const std::uint8_t> bytes, FileAccess access,
                         const std::optional<struct stat>& replaced) {
  Temporary temporary{(folder / nameWithSuffix(name, kTemporarySuffix)).string()};
  FileDescriptor file(sys::openTemporary(temporary.path.data(), O_CLOEXEC));
  if (!file.valid()) return {{}, errno};
  int failure = writeAll(file.get(), bytes);
  if (failure == 0 && replaced) {
    failure = takeOverAccess(file.get(), *replaced);
  } else if (failure == 0 && access == FileAccess::Shared &&
             sys::fchmod(file.get(), sharedMode()) != 0) {
    failure = errno;
  }
  if (failure == 0 && sys::fsync(file.get()) != 0) failure = errno;
  if (failure == 0) failure = file.close();
  if (failure != 0) {
    ::unlink(temporary.path.c_str());
    return {{}, failure};
  }
  return temporary;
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

// Whether `name` is one that writeTemporary made from `pattern`.
bool isTemporaryOf(const std::string& name, const std::string& pattern) {
  const std::size_t stem = pattern.size() - kUniqueLetters;
  if (name.size() != pattern.size() || name.compare(0, stem, pattern, 0, stem) != 0) return false;
  for (std::size_t i = stem; i < name.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

}  // namespace

Result<void> writeFileAtomically(const std::filesystem::path& given,
                                 std::span<const std::uint8_t> bytes, FileAccess access) {
  // A pipe, a terminal or a device is written in place through the name as
  // given: /dev/stdout leads through /proc to a pipe that has no path to
  // follow, but opening the name itself reaches it.
  struct stat info {};
  if (::stat(given.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    return writeThrough(given, bytes);
  }
  // A link stays a link: the file it points to is the one replaced.
  const std::filesystem::path path = linkTarget(given);
  std::optional<struct stat> replaced;
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) replaced = info;
  const Temporary temporary =
      writeTemporary(folderOf(path), path.filename().string(), bytes, access, replaced);
  int failure = temporary.failure;
  if (failure == 0 && sys::rename(temporary.path.c_str(), path.c_str()) != 0) {
    failure = errno;
    ::unlink(temporary.path.c_str());
  }
  if (failure != 0) return systemError("cannot write " + quotedName(path.string()), failure);
  return flushedFolderOf(path);
}

Result<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& path,
                                                   std::span<const std::uint8_t> bytes,
                                                   FileAccess access) {
  struct stat info {};
  std::optional<struct stat> replaced;
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) replaced = info;
  const Temporary temporary =
      writeTemporary(folderOf(path), path.filename().string(), bytes, access, replaced);
  if (temporary.failure != 0) {
    return systemError("cannot write " + quotedName(path.string()), temporary.failure);
  }
  return std::filesystem::path(temporary.path);
}

Result<void> flushFolderOf(const std::filesystem::path& path) {
  return flushedFolderOf(path);
}

Result<std::filesystem::path> writeNewFileAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes,
    FileAccess access) {
  if (candidates.empty()) return Error("no name to write the file under");
  const std::filesystem::path& first = candidates.front();
  const Temporary temporary =
      writeTemporary(folderOf(first), "." + first.filename().string(), bytes, access, std::nullopt);
  if (temporary.failure != 0)
    return systemError("cannot write " + quotedName(first.string()), temporary.failure);
  for (const std::filesystem::path& candidate : candidates) {
    const int failure =
        sys::renameWithoutReplacing(temporary.path.c_str(), candidate.c_str()) == 0 ? 0 : errno;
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

Result<void> removeInterruptedWrites(const std::filesystem::path& given) {
  const std::filesystem::path path = linkTarget(given);
  const std::filesystem::path folder = folderOf(path);
  const std::string pattern = nameWithSuffix(path.filename().string(), kTemporarySuffix);
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error == std::errc::no_such_file_or_directory) return {};
  if (error) {
    return Error("cannot look for unfinished saves in " + quotedName(folder.string()) + ": " +
                 error.message());
  }
  std::optional<Error> failed;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::path& found = entries->path();
    std::error_code typeError;
    if (!isTemporaryOf(found.filename().string(), pattern) ||
        !std::filesystem::is_regular_file(entries->symlink_status(typeError))) {
      continue;
    }
    if (::unlink(found.c_str()) != 0 && errno != ENOENT && !failed) {
      failed =
          systemError("cannot remove the unfinished save " + quotedName(found.string()), errno);
    }
  }
  if (failed) return *failed;
  return {};
}

}  // namespace mirrabel
