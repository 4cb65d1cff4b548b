#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

// What goes into a file: its bytes, given to a sink.
using Filler = std::function<void(OutputSink&)>;

Filler fillerOf(std::span<const std::uint8_t> bytes) {
  return [bytes](OutputSink& sink) {
    sink.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  };
}

// Writes the bytes of `fill` to `fd`: 0, or the errno.
int fillFile(int fd, const Filler& fill) {
  // The sink's buffer is too large for the stack.
  const auto sink = std::make_unique<OutputSink>(fd);
  fill(*sink);
  return sink->finish();
}

// Whether a write waits for the disk: the files that cannot be made again
// do, outputs do not.
enum class Durability { Flushed, Remade };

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
Result<void> writeThrough(const std::filesystem::path& path, const Filler& fill) {
  FileDescriptor file(sys::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.valid() && errno == ENXIO) {
    return Error("cannot write " + quotedName(path.string()) + ": nothing reads from it");
  }
  if (!file.valid()) return systemError("cannot write " + quotedName(path.string()), errno);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return systemError("cannot write " + quotedName(path.string()), errno);
  }
  int failure = fillFile(file.get(), fill);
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

// The bytes in a temporary file of `folder`, flushed to disk unless they
// are an output, and closed:
// its name, or the errno (nothing left behind). A flush that fails is never
// tried again: the kernel may have dropped the unwritten pages, and a second
// flush could report success for data that never reached the disk.
struct Temporary {
  std::string path;
  int failure = 0;
};

Temporary writeTemporary(const std::filesystem::path& folder, const std::string& name,
                         const Filler& fill, FileAccess access,
                         const std::optional<struct stat>& replaced, Durability durability) {
  Temporary temporary{(folder / nameWithSuffix(name, kTemporarySuffix)).string()};
  FileDescriptor file(sys::openTemporary(temporary.path.data(), O_CLOEXEC));
  if (!file.valid()) return {{}, errno};
  int failure = fillFile(file.get(), fill);
  if (failure == 0 && replaced) {
    failure = takeOverAccess(file.get(), *replaced);
  } else if (failure == 0 && access == FileAccess::Shared &&
             sys::fchmod(file.get(), sharedMode()) != 0) {
    failure = errno;
  }
  if (failure == 0 && durability == Durability::Flushed && sys::fsync(file.get()) != 0) {
    failure = errno;
  }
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

// An output that replaces an older file swaps names with it, and the older
// is then removed: the name holds the old bytes or the new at every instant,
// as with a rename. But a rename over a file makes ext4 allocate the new
// file's blocks and start writing it out at once (its guard for writers that
// never flush), and the next run that replaces it frees them again, on a disk
// mounted with discard waiting for the disk. After a swap the new file waits
// for the kernel's usual write-back, and one remade before that never
// reaches the disk. Where the file system cannot swap, a rename.
//
// After the swap: the old bytes, now under the temporary name, removed; if
// they cannot be, the error names where they are.
Result<void> removedReplaced(const std::string& temporary, const std::filesystem::path& path) {
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    return systemError(quotedName(path.string()) +
                           " was written but the file it replaced is left as " +
                           quotedName(temporary),
                       errno);
  }
  return {};
}

Result<void> writeReplacing(const std::filesystem::path& given, const Filler& fill,
                            FileAccess access, Durability durability) {
  // A pipe, a terminal or a device is written in place through the name as
  // given: /dev/stdout leads through /proc to a pipe that has no path to
  // follow, but opening the name itself reaches it.
  struct stat info {};
  if (::stat(given.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    return writeThrough(given, fill);
  }
  // A link stays a link: the file it points to is the one replaced.
  const std::filesystem::path path = linkTarget(given);
  std::optional<struct stat> replaced;
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) replaced = info;
  const Temporary temporary =
      writeTemporary(folderOf(path), path.filename().string(), fill, access, replaced, durability);
  int failure = temporary.failure;
  if (failure == 0 && durability == Durability::Remade && replaced &&
      sys::exchange(temporary.path.c_str(), path.c_str()) == 0) {
    return removedReplaced(temporary.path, path);
  }
  if (failure == 0 && sys::rename(temporary.path.c_str(), path.c_str()) != 0) {
    failure = errno;
    ::unlink(temporary.path.c_str());
  }
  if (failure != 0) return systemError("cannot write " + quotedName(path.string()), failure);
  if (durability == Durability::Remade) return {};
  return flushedFolderOf(path);
}

Result<std::filesystem::path> writeUnderNewName(std::span<const std::filesystem::path> candidates,
                                                const Filler& fill, FileAccess access,
                                                Durability durability) {
  if (candidates.empty()) return Error("no name to write the file under");
  const std::filesystem::path& first = candidates.front();
  const Temporary temporary = writeTemporary(folderOf(first), "." + first.filename().string(), fill,
                                             access, std::nullopt, durability);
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
    if (durability == Durability::Flushed) {
      if (Result<void> flushed = flushedFolderOf(candidate); !flushed) return flushed.error();
    }
    return candidate;
  }
  ::unlink(temporary.path.c_str());
  return Error("cannot write " + quotedName(first.string()) + ": every name for it is taken");
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Result<void> writeFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes, FileAccess access) {
  return writeReplacing(path, fillerOf(bytes), access, Durability::Flushed);
}

Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                 FileAccess access) {
  return writeFileAtomically(path, bytesOf(text), access);
}

Result<std::filesystem::path> writeNewFileAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes,
    FileAccess access) {
  return writeUnderNewName(candidates, fillerOf(bytes), access, Durability::Flushed);
}

Result<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& path,
                                                   std::span<const std::uint8_t> bytes,
                                                   FileAccess access) {
  struct stat info {};
  std::optional<struct stat> replaced;
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) replaced = info;
  const Temporary temporary =
      writeTemporary(folderOf(path), path.filename().string(), fillerOf(bytes), access, replaced,
                     Durability::Flushed);
  if (temporary.failure != 0) {
    return systemError("cannot write " + quotedName(path.string()), temporary.failure);
  }
  return std::filesystem::path(temporary.path);
}

Result<void> flushFolderOf(const std::filesystem::path& path) {
  return flushedFolderOf(path);
}

Result<void> writeOutputAtomically(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes) {
  return writeReplacing(path, fillerOf(bytes), FileAccess::Shared, Durability::Remade);
}

Result<void> writeOutputAtomically(const std::filesystem::path& path, std::string_view text) {
  return writeOutputAtomically(path, bytesOf(text));
}

Result<void> writeOutputAtomically(const std::filesystem::path& path,
                                   const std::function<void(OutputSink&)>& fill) {
  return writeReplacing(path, fill, FileAccess::Shared, Durability::Remade);
}

Result<std::filesystem::path> writeNewOutputAtomically(
    std::span<const std::filesystem::path> candidates, std::span<const std::uint8_t> bytes) {
  return writeUnderNewName(candidates, fillerOf(bytes), FileAccess::Shared, Durability::Remade);
}

Result<void> removeInterruptedWrites(const std::filesystem::path& given) {
  return removeInterruptedWrites(std::span(&given, 1));
}

Result<void> removeInterruptedWrites(std::span<const std::filesystem::path> paths) {
  // The names of the temporary files of each folder's files, folder by folder.
  std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> folders;
  for (const std::filesystem::path& given : paths) {
    const std::filesystem::path path = linkTarget(given);
    const std::filesystem::path folder = folderOf(path);
    auto same = std::find_if(folders.begin(), folders.end(),
                             [&](const auto& known) { return known.first == folder; });
    if (same == folders.end()) same = folders.insert(folders.end(), {folder, {}});
    same->second.push_back(nameWithSuffix(path.filename().string(), kTemporarySuffix));
  }
  std::optional<Error> failed;
  for (const auto& [folder, patterns] : folders) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error == std::errc::no_such_file_or_directory) continue;
    if (error) {
      if (!failed) {
        failed = Error("cannot look for unfinished saves in " + quotedName(folder.string()) + ": " +
                       error.message());
      }
      continue;
    }
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
      const std::filesystem::path& found = entries->path();
      const std::string name = found.filename().string();
      std::error_code typeError;
      if (std::none_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return isTemporaryOf(name, pattern); }) ||
          !std::filesystem::is_regular_file(entries->symlink_status(typeError))) {
        continue;
      }
      if (::unlink(found.c_str()) != 0 && errno != ENOENT && !failed) {
        failed =
            systemError("cannot remove the unfinished save " + quotedName(found.string()), errno);
      }
    }
  }
  if (failed) return *failed;
  return {};
}

}  // namespace mirrabel
