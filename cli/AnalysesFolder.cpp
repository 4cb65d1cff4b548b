#include "cli/AnalysesFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// The new folder beside the target, and the files written into it so far;
// whatever is still in it when it goes out of scope is removed.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& target) {
    std::string pattern =
        (folderOf(target) / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      failure_ = errno;
      return;
    }
    path_ = pattern;
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  ~StagingFolder() {
    if (path_.empty()) return;
    for (const fs::path& file : written_) ::unlink(file.c_str());
    ::rmdir(path_.c_str());
  }

  static fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
  }

  int failure() const { return failure_; }
  const fs::path& path() const { return path_; }
  void wrote(const fs::path& file) { written_.push_back(file); }
  // The staging folder has become the target: nothing is left to remove.
  void release() {
    path_.clear();
    written_.clear();
  }
  void moved(const fs::path& file) { std::erase(written_, file); }

 private:
  fs::path path_;
  std::vector<fs::path> written_;
  int failure_ = 0;
};

// A new folder gets the mode the umask allows, not mkdtemp's owner-only one.
int shareFolder(const fs::path& folder) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::chmod(folder.c_str(), 0777 & ~mask) == 0 ? 0 : errno;
}

}  // namespace

Result<void> writeAnalysesFolder(const fs::path& given, std::span<const FolderFile> files) {
  // "out/" names the folder "out".
  const fs::path folder = given.has_filename() ? given : given.parent_path();
  const std::string into = "cannot write the analyses into " + quotedName(given.string());

  struct stat info {};
  const bool exists = ::stat(folder.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return systemError(into, errno);
  if (exists && !S_ISDIR(info.st_mode)) return systemError(into, ENOTDIR);
  if (exists) {
    for (const FolderFile& file : files) {
      const fs::path target = folder / file.fileName;
      if (::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode)
                   ? systemError("cannot write " + quotedName(target.string()), EISDIR)
                   : Error("cannot write " + quotedName(target.string()) +
                           ": it is not a regular file; nothing was written");
      }
    }
  }

  StagingFolder staging(folder);
  if (staging.failure() != 0) return systemError(into, staging.failure());
  for (const FolderFile& file : files) {
    const fs::path written = staging.path() / file.fileName;
    const auto fill = [&](OutputSink& sink) {
      file.write([&sink](std::string_view piece) { sink.write(piece); });
    };
    if (Result<void> done = writeOutputAtomically(written, fill); !done) {
      return Error(into + ": " + done.error().message() + "; nothing was written");
    }
    staging.wrote(written);
  }

  if (!exists) {
    if (const int failure = shareFolder(staging.path()); failure != 0) {
      return systemError(into, failure);
    }
    if (::rename(staging.path().c_str(), folder.c_str()) == 0) {
      staging.release();
      return {};
    }
    // Another export made the folder in the meantime: the files go into it
    // one by one, as into any folder that was there.
    const int failure = errno;
    if ((failure != ENOTEMPTY && failure != EEXIST) || ::stat(folder.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
      return systemError(into, failure);
    }
  }
  std::size_t moved = 0;
  for (const FolderFile& file : files) {
    const fs::path from = staging.path() / file.fileName;
    if (::rename(from.c_str(), (folder / file.fileName).c_str()) != 0) {
      const int failure = errno;
      return systemError(into + " (" + std::to_string(moved) + " of " +
                             std::to_string(files.size()) + " files were moved in)",
                         failure);
    }
    staging.moved(from);
    ++moved;
  }
  return {};
}

}  // namespace mirrabel
