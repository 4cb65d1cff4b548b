#include "cli/AnalysesFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/Folder.h"
#include "base/InterruptCleanup.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// ".out.tmp-" and six letters or digits: the staging folder of "out".
std::string stagingPattern(const std::string& target) {
  return "." + target + ".tmp-XXXXXX";
}

bool isStagingOf(std::string_view name, const std::string& target) {
  return isTemporaryOf(name, "." + target);
}

constexpr int kStagingAttempts = 100;

// Whether `name` in `parent` is still the open folder `fd`.
bool stillNamed(const Folder& parent, const std::string& name, int fd) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(parent.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &opened) == 0 && identityOf(named) == identityOf(opened);
}

// The regular files of the open folder `fd` removed, then the folder.
void removeStaging(int parent, const std::string& name, int fd) {
  const int listed = ::dup(fd);
  if (DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr) {
    ::rewinddir(entries);
    while (const struct dirent* entry = ::readdir(entries)) {
      struct stat info {};
      if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
        ::unlinkat(fd, entry->d_name, 0);
      }
    }
    ::closedir(entries);
  } else if (listed >= 0) {
    ::close(listed);
  }
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// The staging folders that interrupted exports of `target` left in
// `parent`: each that no live export holds locked is removed.
void removeAbandonedStaging(const Folder& parent, const std::string& target) {
  const int listed = ::openat(parent.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (entries == nullptr) {
    if (listed >= 0) ::close(listed);
    return;
  }
  std::vector<std::string> found;
  while (const struct dirent* entry = ::readdir(entries)) {
    if (isStagingOf(entry->d_name, target)) found.emplace_back(entry->d_name);
  }
  ::closedir(entries);
  for (const std::string& name : found) {
    FileDescriptor fd(
        ::openat(parent.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    removeStaging(parent.fd(), name, fd.get());
  }
}

// The new folder beside the target, locked while it is written so that no
// other export takes it for one an interrupted export left, and the files
// written into it so far; whatever is still in it when it goes out of scope
// is removed, and so it is when the export is interrupted.
class StagingFolder {
 public:
  StagingFolder(const Folder& parent, const std::string& target) : parent_(parent) {
    removeAbandonedStaging(parent, target);
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
      std::string pattern = (parent.path().empty() ? fs::path(".") : parent.path()).string() + "/" +
                            stagingPattern(target);
      // mkdtemp takes a path; the folder made is then opened relative to
      // the parent, and kept only once it is locked and still the one made:
      // another export that looked for abandoned ones in the meantime may
      // have taken it for one.
      {
        const SignalsHeld held;
        if (::mkdtemp(pattern.data()) == nullptr) {
          failure_ = errno;
          return;
        }
        name_ = fs::path(pattern).filename().string();
        interrupted_.track(parent.fd(), name_, RemovedIfInterrupted::Kind::Folder);
      }
      Result<Folder> opened = Folder::openIn(parent, name_, &failure_);
      if (!opened) continue;
      if (::flock(opened->fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
      if (!stillNamed(parent, name_, opened->fd())) continue;
      folder_ = std::move(*opened);
      failure_ = 0;
      return;
    }
    name_.clear();
    interrupted_.release();
    if (failure_ == 0) failure_ = EEXIST;
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  ~StagingFolder() {
    if (name_.empty()) return;
    if (folder_) {
      for (const std::string& file : written_) ::unlinkat(folder_->fd(), file.c_str(), 0);
    }
    ::unlinkat(parent_.fd(), name_.c_str(), AT_REMOVEDIR);
  }

  int failure() const { return failure_; }
  const Folder& folder() const { return *folder_; }
  const std::string& name() const { return name_; }
  void wrote(const std::string& file) { written_.push_back(file); }
  // The staging folder has become the target: nothing is left to remove.
  void release() {
    name_.clear();
    written_.clear();
    interrupted_.release();
  }
  void moved(const std::string& file) { std::erase(written_, file); }

 private:
  const Folder& parent_;
  std::string name_;
  std::optional<Folder> folder_;
  RemovedIfInterrupted interrupted_;
  std::vector<std::string> written_;
  int failure_ = 0;
};

// A new folder gets the mode the umask allows, not mkdtemp's owner-only one.
int shareFolder(int fd) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::fchmod(fd, 0777 & ~mask) == 0 ? 0 : errno;
}

}  // namespace

Result<void> writeAnalysesFolder(const fs::path& given, std::span<const FolderFile> files,
                                 const std::function<OutputGuard(const fs::path&)>& guardOf) {
  // "out/" names the folder "out".
  const fs::path folder = given.has_filename() ? given : given.parent_path();
  const std::string into = "cannot write the analyses into " + quotedName(given.string());
  const std::string target = folder.filename().string();

  int failure = 0;
  const Result<Folder> parent = Folder::open(folder.parent_path(), &failure);
  if (!parent) return systemError(into, failure);
  // The folder is opened once: the files are checked, and later moved, there.
  std::optional<Folder> existing;
  if (Result<Folder> opened = Folder::openIn(*parent, target, &failure)) {
    existing = std::move(*opened);
  } else if (failure != ENOENT) {
    return systemError(into, failure);
  }
  if (existing) {
    for (const FolderFile& file : files) {
      const std::string name(file.fileName);
      const fs::path shown = folder / name;
      const Result<std::optional<struct stat>> status = existing->statusOf(name);
      if (!status) return status.error();
      if (*status && S_ISDIR((**status).st_mode)) {
        return systemError("cannot write " + quotedName(shown.string()), EISDIR);
      }
      if (*status && !S_ISREG((**status).st_mode)) {
        return Error("cannot write " + quotedName(shown.string()) +
                     ": it is not a regular file; nothing was written");
      }
      if (guardOf) {
        OutputPlace place{existing->identity(), name, std::nullopt};
        if (*status) place.existing = identityOf(**status);
        if (Result<void> allowed = guardOf(shown)(place); !allowed) return allowed;
      }
    }
  }

  StagingFolder staging(*parent, target);
  if (staging.failure() != 0) return systemError(into, staging.failure());
  for (const FolderFile& file : files) {
    const std::string name(file.fileName);
    const auto fill = [&](OutputSink& sink) {
      file.write([&sink](std::string_view piece) { sink.write(piece); });
    };
    const fs::path written = parent->pathOf(staging.name()) / name;
    if (Result<void> done = writeOutputAtomically(written, fill); !done) {
      return Error(into + ": " + done.error().message() + "; nothing was written");
    }
    staging.wrote(name);
  }

  if (!existing) {
    if (const int shared = shareFolder(staging.folder().fd()); shared != 0) {
      return systemError(into, shared);
    }
    if (sys::renameWithoutReplacingAt(parent->fd(), staging.name().c_str(), target.c_str()) == 0) {
      staging.release();
      return {};
    }
    // Another export made the folder in the meantime: the files go into it
    // one by one, as into any folder that was there.
    const int moved = errno;
    Result<Folder> opened = Folder::openIn(*parent, target, &failure);
    if ((moved != ENOTEMPTY && moved != EEXIST) || !opened) return systemError(into, moved);
    existing = std::move(*opened);
  }
  std::size_t moved = 0;
  for (const FolderFile& file : files) {
    const std::string name(file.fileName);
    if (sys::renameAt(staging.folder().fd(), name.c_str(), existing->fd(), name.c_str()) != 0) {
      const int error = errno;
      return systemError(into + " (" + std::to_string(moved) + " of " +
                             std::to_string(files.size()) + " files were moved in)",
                         error);
    }
    staging.moved(name);
    ++moved;
  }
  return {};
}

}  // namespace mirrabel
