#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/FileDescriptor.h"
#include "base/Result.h"

namespace mirrabel {

// Which file a name leads to: two names are the same file when both match,
// whatever paths (links, "..", bind mounts) led to them.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const struct stat& status);

// A folder opened once. Every name in it is looked up, opened, renamed and
// removed relative to that descriptor, so that what the caller checked and
// what it then writes are one and the same folder even while other processes
// rename things around it; the path is kept only to name files in messages.
class Folder {
 public:
  // Opens `path` as a folder (the working folder for an empty one); the
  // error says why it cannot be.
  // `failure`, when given, gets the errno of a failure.
  static Result<Folder> open(const std::filesystem::path& path, int* failure = nullptr);
  // The folder `name` inside `parent` (a name with several parts too).
  static Result<Folder> openIn(const Folder& parent, const std::filesystem::path& name,
                               int* failure = nullptr);

  int fd() const { return fd_.get(); }
  const std::filesystem::path& path() const { return path_; }
  FileIdentity identity() const { return identity_; }
  // `name` in this folder as a message names it (the name alone in the
  // working folder named by no path).
  std::filesystem::path pathOf(std::string_view name) const {
    return path_.empty() ? std::filesystem::path(name) : path_ / name;
  }
  // The folder as a message names it.
  std::string shownPath() const { return path_.empty() ? "." : path_.string(); }

  // What is at `name`, never through a link: nothing (no such name), or its
  // status. The error is any other failure to look.
  Result<std::optional<struct stat>> statusOf(const std::string& name) const;

  // Makes the renames in this folder durable: 0, or the errno.
  int flush() const;

 private:
  Folder(FileDescriptor fd, std::filesystem::path path, FileIdentity identity)
      : fd_(std::move(fd)), path_(std::move(path)), identity_(identity) {}
  static Result<Folder> opened(int parent, const std::filesystem::path& name,
                               const std::filesystem::path& shown, int* failure);

  FileDescriptor fd_;
  std::filesystem::path path_;
  FileIdentity identity_;
};

// The folder of `path` as written ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& path);

// Why `name` cannot be used as a regular file of the program, when what is
// there (`status`) is a link, a folder or anything but a regular file: the
// one line a user reads ("'x.lock' is a symbolic link, which the program
// does not follow; remove it"), or nothing for a regular file.
std::optional<Error> notARegularFile(const std::filesystem::path& shown, const struct stat& status);
// The same without the name: "is a folder, not a file of the program".
std::optional<std::string> whyNotARegularFile(const struct stat& status);

}  // namespace mirrabel
