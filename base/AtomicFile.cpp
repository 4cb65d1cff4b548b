#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "base/FileNames.h"
#include "base/InterruptCleanup.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// What the writer replaces with six letters and digits of its own.
constexpr std::string_view kTemporarySuffix = ".tmp-XXXXXX";
constexpr std::size_t kUniqueLetters = 6;
constexpr int kNameAttempts = 100;
// As many links as the system follows before it gives up with ELOOP.
constexpr int kLinkHops = 40;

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

// A device or a pipe has no whole file to replace: it is written in place.
// The open does not wait for a reader of a pipe, so that nobody reading it
// cannot hang the program; the writes then wait as usual. A regular file
// found there after all (another process put one in its place) is not
// written: `through` stays false and the caller writes it whole.
Result<void> writeThrough(const fs::path& path, const Filler& fill, bool& through) {
  FileDescriptor file(
      sys::openAt(AT_FDCWD, path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.valid() && errno == ENXIO) {
    return Error("cannot write " + quotedName(path.string()) + ": nothing reads from it");
  }
  if (!file.valid()) return systemError("cannot write " + quotedName(path.string()), errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return systemError("cannot write " + quotedName(path.string()), errno);
  }
  if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return {};
  through = true;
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

char uniqueLetter() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 random;
  // Seeded again in a forked child, which would otherwise draw the very
  // names its parent draws.
  static pid_t seededFor = 0;
  if (const pid_t self = ::getpid(); self != seededFor) {
    seededFor = self;
    random.seed(
        std::random_device{}() ^ static_cast<std::uint64_t>(self) << 32 ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  return kLetters[random() % kLetters.size()];
}

// Whether the open file `fd` is still what `name` in `folder` leads to.
bool stillNamed(const Folder& folder, const std::string& name, int fd) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &opened) == 0 && identityOf(named) == identityOf(opened);
}

// A new temporary file in `folder` named after `target`, open for writing.
// It is locked before it is written, and kept only once the lock is held
// and the name still leads to it: a run that looks for what killed writes
// left removes only a temporary that it could lock, so that one being
// written is never taken for one. Where the file system has no such locks,
// nobody removes it but its writer.
struct OpenTemporary {
  std::string name;
  FileDescriptor fd;
  int failure = 0;
};

// With `tracker` it is removed if the run is interrupted from its making on.
OpenTemporary createTemporary(const Folder& folder, std::string_view target,
                              RemovedIfInterrupted* tracker) {
  const std::string pattern = nameWithSuffix(target, kTemporarySuffix);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = pattern;
    for (std::size_t i = name.size() - kUniqueLetters; i < name.size(); ++i)
      name[i] = uniqueLetter();
    const SignalsHeld held;
    FileDescriptor fd(sys::openAt(folder.fd(), name.c_str(),
                                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid() && tracker != nullptr) tracker->track(folder.fd(), name);
    if (!fd.valid() && errno == EEXIST) continue;
    if (!fd.valid()) return {{}, {}, errno};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    if (!stillNamed(folder, name, fd.get())) continue;
    return {std::move(name), std::move(fd), 0};
  }
  return {{}, {}, EEXIST};
}

// The bytes in a temporary file of `folder`, flushed to disk unless they
// are an output, and closed: its name and a descriptor that holds its lock,
// or the errno (nothing left behind). A flush that fails is never tried
// again: the kernel may have dropped the unwritten pages, and a second
// flush could report success for data that never reached the disk.
struct Temporary {
  std::string name;
  FileDescriptor lock;
  int failure = 0;
};

Temporary writeTemporary(const Folder& folder, std::string_view target, const Filler& fill,
                         FileAccess access, const std::optional<struct stat>& replaced,
                         Durability durability, RemovedIfInterrupted* tracker = nullptr) {
  OpenTemporary file = createTemporary(folder, target, tracker);
  if (file.failure != 0) return {{}, {}, file.failure};
  // The lock belongs to the open file, not the descriptor: a second one
  // keeps it past the close that reports late write errors.
  FileDescriptor lock(::dup(file.fd.get()));
  int failure = fillFile(file.fd.get(), fill);
  if (failure == 0 && replaced) {
    failure = takeOverAccess(file.fd.get(), *replaced);
  } else if (failure == 0 && access == FileAccess::Shared &&
             sys::fchmod(file.fd.get(), sharedMode()) != 0) {
    failure = errno;
  }
  if (failure == 0 && durability == Durability::Flushed && sys::fsync(file.fd.get()) != 0) {
    failure = errno;
  }
  if (failure == 0) failure = file.fd.close();
  if (failure != 0) {
    ::unlinkat(folder.fd(), file.name.c_str(), 0);
    return {{}, {}, failure};
  }
  return {std::move(file.name), std::move(lock), 0};
}

Result<void> flushedFolder(const Folder& folder, std::string_view written) {
  if (const int error = folder.flush(); error != 0) {
    return systemError(quotedName(folder.pathOf(written).string()) +
                           " was written but its folder " + quotedName(folder.shownPath()) +
                           " could not be flushed",
                       error);
  }
  return {};
}

// Where a write of `given` lands: its folder opened once and the name in
// it, each link of the name followed to the file it leads to (a link that
// leads nowhere yet gives the name it leads to), each hop relative to the
// folder the last one was found in.
struct Place {
  Folder folder;
  std::string name;
};

Result<Place> placeOf(const fs::path& given) {
  int failure = 0;
  Result<Folder> folder = Folder::open(given.parent_path(), &failure);
  if (!folder) return systemError("cannot write " + quotedName(given.string()), failure);
  std::string name = given.filename().string();
  for (int hop = 0; hop < kLinkHops; ++hop) {
    if (name.empty() || name == "." || name == "..") break;
    char target[PATH_MAX];
    const ssize_t size = ::readlinkat(folder->fd(), name.c_str(), target, sizeof target);
    if (size < 0 && (errno == EINVAL || errno == ENOENT)) break;
    if (size < 0 || static_cast<std::size_t>(size) == sizeof target) {
      return systemError("cannot write " + quotedName(folder->pathOf(name).string()),
                         size < 0 ? errno : ENAMETOOLONG);
    }
    const fs::path next(std::string(target, static_cast<std::size_t>(size)));
    Result<Folder> nextFolder = next.is_absolute()
                                    ? Folder::open(next.parent_path(), &failure)
                                    : Folder::openIn(*folder, folderOf(next), &failure);
    if (!nextFolder) {
      return systemError("cannot write " + quotedName(folder->pathOf(name).string()), failure);
    }
    folder = std::move(nextFolder);
    name = next.filename().string();
  }
  if (name.empty() || name == "." || name == "..") {
    return systemError("cannot write " + quotedName(given.string()), EISDIR);
  }
  return Place{std::move(*folder), std::move(name)};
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
Result<void> removedReplaced(const Place& place, const std::string& temporary) {
  if (::unlinkat(place.folder.fd(), temporary.c_str(), 0) != 0 && errno != ENOENT) {
    return systemError(quotedName(place.folder.pathOf(place.name).string()) +
                           " was written but the file it replaced is left as " +
                           quotedName(place.folder.pathOf(temporary).string()),
                       errno);
  }
  return {};
}

// Writes `fill` as the whole of `name` in the place's folder: a temporary
// file beside it takes its name, by a swap for an output over an older file.
Result<void> writePlaced(const Place& place, const Filler& fill, FileAccess access,
                         Durability durability, const OutputGuard& guard) {
  const std::string shown = quotedName(place.folder.pathOf(place.name).string());
  const Result<std::optional<struct stat>> status = place.folder.statusOf(place.name);
  if (!status) return status.error();
  std::optional<struct stat> replaced;
  if (*status && S_ISREG((*status)->st_mode)) replaced = *status;
  if (guard) {
    OutputPlace output{place.folder.identity(), place.name, std::nullopt};
    if (*status) output.existing = identityOf(**status);
    if (Result<void> allowed = guard(output); !allowed) return allowed;
  }
  if (durability == Durability::Remade) {
    const std::string names[] = {place.name};
    [[maybe_unused]] const Result<void> cleared = removeInterruptedWritesIn(place.folder, names);
  }
  RemovedIfInterrupted interrupted;
  const Temporary temporary =
      writeTemporary(place.folder, place.name, fill, access, replaced, durability, &interrupted);
  if (temporary.failure != 0) return systemError("cannot write " + shown, temporary.failure);
  const int folder = place.folder.fd();
  if (durability == Durability::Remade && replaced &&
      sys::exchangeAt(folder, temporary.name.c_str(), place.name.c_str()) == 0) {
    return removedReplaced(place, temporary.name);
  }
  if (sys::renameAt(folder, temporary.name.c_str(), folder, place.name.c_str()) != 0) {
    const int failure = errno;
    ::unlinkat(folder, temporary.name.c_str(), 0);
    return systemError("cannot write " + shown, failure);
  }
  interrupted.release();
  if (durability == Durability::Remade) return {};
  return flushedFolder(place.folder, place.name);
}

Result<void> writeReplacing(const fs::path& given, const Filler& fill, FileAccess access,
                            Durability durability, const OutputGuard& guard) {
  // A pipe, a terminal or a device is written in place through the name as
  // given: /dev/stdout leads through /proc to a pipe that has no path to
  // follow, but opening the name itself reaches it.
  struct stat info {};
  if (::stat(given.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    bool through = false;
    Result<void> written = writeThrough(given, fill, through);
    if (!written || through) return written;
  }
  const Result<Place> place = placeOf(given);
  if (!place) return place.error();
  return writePlaced(*place, fill, access, durability, guard);
}

Result<fs::path> writeUnderNewName(std::span<const fs::path> candidates, const Filler& fill,
                                   FileAccess access, Durability durability) {
  if (candidates.empty()) return Error("no name to write the file under");
  const fs::path& first = candidates.front();
  int opened = 0;
  const Result<Folder> folder = Folder::open(first.parent_path(), &opened);
  if (!folder) return systemError("cannot write " + quotedName(first.string()), opened);
  RemovedIfInterrupted interrupted;
  const Temporary temporary = writeTemporary(*folder, "." + first.filename().string(), fill, access,
                                             std::nullopt, durability, &interrupted);
  if (temporary.failure != 0)
    return systemError("cannot write " + quotedName(first.string()), temporary.failure);
  for (const fs::path& candidate : candidates) {
    const std::string name = candidate.filename().string();
    const int failure =
        sys::renameWithoutReplacingAt(folder->fd(), temporary.name.c_str(), name.c_str()) == 0
            ? 0
            : errno;
    if (failure == EEXIST) continue;
    if (failure != 0) {
      ::unlinkat(folder->fd(), temporary.name.c_str(), 0);
      return systemError("cannot write " + quotedName(candidate.string()), failure);
    }
    interrupted.release();
    if (durability == Durability::Flushed) {
      if (Result<void> flushed = flushedFolder(*folder, name); !flushed) return flushed.error();
    }
    return candidate;
  }
  ::unlinkat(folder->fd(), temporary.name.c_str(), 0);
  return Error("cannot write " + quotedName(first.string()) + ": every name for it is taken");
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Removes the temporary `name` of `folder` when no live process holds it:
// its writer keeps it locked until it has its final name.
int removeUnheld(const Folder& folder, const std::string& name) {
  FileDescriptor fd(
      ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return errno == ENOENT || errno == ELOOP ? 0 : errno;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return 0;
  if (!stillNamed(folder, name, fd.get())) return 0;
  if (::unlinkat(folder.fd(), name.c_str(), 0) != 0 && errno != ENOENT) return errno;
  return 0;
}

}  // namespace

Result<OutputPlace> outputPlaceOf(const fs::path& path) {
  const Result<Place> place = placeOf(path);
  if (!place) return place.error();
  const Result<std::optional<struct stat>> status = place->folder.statusOf(place->name);
  if (!status) return status.error();
  OutputPlace output{place->folder.identity(), place->name, std::nullopt};
  if (*status) output.existing = identityOf(**status);
  return output;
}

bool isTemporaryOf(std::string_view name, std::string_view target) {
  const std::string pattern = nameWithSuffix(target, kTemporarySuffix);
  const std::size_t stem = pattern.size() - kUniqueLetters;
  if (name.size() != pattern.size() || name.compare(0, stem, pattern, 0, stem) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

Result<void> writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                 FileAccess access) {
  return writeReplacing(path, fillerOf(bytes), access, Durability::Flushed, {});
}

Result<void> writeFileAtomically(const fs::path& path, std::string_view text, FileAccess access) {
  return writeFileAtomically(path, bytesOf(text), access);
}

Result<HeldTemporary> writeTemporaryIn(const Folder& folder, std::string_view name,
                                       std::span<const std::uint8_t> bytes, FileAccess access,
                                       const std::optional<struct stat>& replaced) {
  Temporary temporary =
      writeTemporary(folder, name, fillerOf(bytes), access, replaced, Durability::Flushed);
  if (temporary.failure != 0) {
    return systemError("cannot write " + quotedName(folder.pathOf(name).string()),
                       temporary.failure);
  }
  return HeldTemporary(std::move(temporary.name), std::move(temporary.lock));
}

Result<void> writeFileIn(const Folder& folder, const std::string& name,
                         std::span<const std::uint8_t> bytes, FileAccess access) {
  const Result<std::optional<struct stat>> status = folder.statusOf(name);
  if (!status) return status.error();
  std::optional<struct stat> replaced;
  if (*status && S_ISREG((*status)->st_mode)) replaced = *status;
  const Result<HeldTemporary> temporary = writeTemporaryIn(folder, name, bytes, access, replaced);
  if (!temporary) return temporary.error();
  if (sys::renameAt(folder.fd(), temporary->name().c_str(), folder.fd(), name.c_str()) != 0) {
    const int failure = errno;
    ::unlinkat(folder.fd(), temporary->name().c_str(), 0);
    return systemError("cannot write " + quotedName(folder.pathOf(name).string()), failure);
  }
  return flushedFolder(folder, name);
}

Result<void> flushFolderOf(const Folder& folder, std::string_view written) {
  return flushedFolder(folder, written);
}

Result<fs::path> writeNewFileAtomically(std::span<const fs::path> candidates,
                                        std::span<const std::uint8_t> bytes, FileAccess access) {
  return writeUnderNewName(candidates, fillerOf(bytes), access, Durability::Flushed);
}

Result<void> writeOutputAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                   const OutputGuard& guard) {
  return writeReplacing(path, fillerOf(bytes), FileAccess::Shared, Durability::Remade, guard);
}

Result<void> writeOutputAtomically(const fs::path& path, std::string_view text,
                                   const OutputGuard& guard) {
  return writeOutputAtomically(path, bytesOf(text), guard);
}

Result<void> writeOutputAtomically(const fs::path& path,
                                   const std::function<void(OutputSink&)>& fill,
                                   const OutputGuard& guard) {
  return writeReplacing(path, fill, FileAccess::Shared, Durability::Remade, guard);
}

Result<fs::path> writeNewOutputAtomically(std::span<const fs::path> candidates,
                                          std::span<const std::uint8_t> bytes) {
  return writeUnderNewName(candidates, fillerOf(bytes), FileAccess::Shared, Durability::Remade);
}

Result<void> removeInterruptedWrites(const fs::path& given) {
  return removeInterruptedWrites(std::span(&given, 1));
}

Result<void> removeInterruptedWrites(std::span<const fs::path> paths) {
  // The names of each folder's files, folder by folder.
  std::vector<std::pair<fs::path, std::vector<std::string>>> folders;
  for (const fs::path& given : paths) {
    const fs::path path = linkTarget(given);
    const fs::path folder = path.parent_path();
    auto same = std::find_if(folders.begin(), folders.end(),
                             [&](const auto& known) { return known.first == folder; });
    if (same == folders.end()) same = folders.insert(folders.end(), {folder, {}});
    same->second.push_back(path.filename().string());
  }
  std::optional<Error> failed;
  for (const auto& [path, names] : folders) {
    int failure = 0;
    const Result<Folder> folder = Folder::open(path, &failure);
    if (!folder && failure == ENOENT) continue;
    if (!folder) {
      if (!failed) failed = Error("cannot look for unfinished saves: " + folder.error().message());
      continue;
    }
    if (Result<void> cleared = removeInterruptedWritesIn(*folder, names); !cleared && !failed) {
      failed = cleared.error();
    }
  }
  if (failed) return *failed;
  return {};
}

Result<void> removeInterruptedWritesIn(const Folder& folder, std::span<const std::string> names) {
  // The stream owns a descriptor of its own, read from the start.
  const int listed = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (entries == nullptr) {
    const int error = errno;
    if (listed >= 0) ::close(listed);
    return systemError("cannot look for unfinished saves in " + quotedName(folder.shownPath()),
                       error);
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(entries, ::closedir);
  std::vector<std::string> found;
  while (const struct dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& target) { return isTemporaryOf(name, target); })) {
      found.emplace_back(name);
    }
  }
  std::optional<Error> failed;
  for (const std::string& name : found) {
    if (const int error = removeUnheld(folder, name); error != 0 && !failed) {
      failed = systemError(
          "cannot remove the unfinished save " + quotedName(folder.pathOf(name).string()), error);
    }
  }
  if (failed) return *failed;
  return {};
}

}  // namespace mirrabel
