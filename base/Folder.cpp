/*
 * Opens folders as descriptors and looks up names relative to them. Both ways of opening end in
 * one helper, which takes the descriptor, reads the status from it and builds the object only when
 * both calls succeeded. Later lookups and the flush go through that descriptor. The functions at
 * the end work on a path or status the caller already has, without touching the disk.
 */
#include "base/Folder.h"

#include <fcntl.h>

#include <cerrno>

#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"

namespace mirrabel {

FileIdentity identityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino};
}

Result<Folder> Folder::open(const std::filesystem::path& path, int* failure) {
  // The empty path stays the shown one, so messages give a bare name rather than "./name".
  return opened(AT_FDCWD, path.empty() ? std::filesystem::path(".") : path, path, failure);
}

Result<Folder> Folder::openIn(const Folder& parent, const std::filesystem::path& name,
                              int* failure) {
  // Only the shown path is normalised: "../b" inside "a" reads as "b" in messages, while the
  // lookup uses the name as given.
  return opened(parent.fd(), name, (parent.path() / name).lexically_normal(), failure);
}

Result<Folder> Folder::opened(int parent, const std::filesystem::path& name,
                              const std::filesystem::path& shown, int* failure) {
  FileDescriptor fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat status {};
  // A failed openat skips fstat, so errno still belongs to the call that failed.
  const int error = !fd.valid() || ::fstat(fd.get(), &status) != 0 ? errno : 0;
  // Set on success too, to 0.
  if (failure != nullptr) *failure = error;
  if (error != 0) {
    return systemError("cannot open the folder " + quotedName(shown.empty() ? "." : shown.string()),
                       error);
  }
  return Folder(std::move(fd), shown, identityOf(status));
}

Result<std::optional<struct stat>> Folder::statusOf(const std::string& name) const {
  struct stat status {};
  // A link is reported as itself, so one that leads nowhere still counts as present.
  if (::fstatat(fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    return std::optional<struct stat>(status);
  }
  if (errno == ENOENT) return std::optional<struct stat>();
  return systemError("cannot look at " + quotedName(pathOf(name).string()), errno);
}

int Folder::flush() const {
  return sys::fsyncFolder(fd()) == 0 ? 0 : errno;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::optional<std::string> whyNotARegularFile(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return std::nullopt;
  if (S_ISLNK(status.st_mode))
    return "is a symbolic link, which the program does not follow; remove it";
  if (S_ISDIR(status.st_mode)) return "is a folder, not a file of the program";
  return "is not a regular file; the program uses only regular files there";
}

std::optional<Error> notARegularFile(const std::filesystem::path& shown,
                                     const struct stat& status) {
  const std::optional<std::string> why = whyNotARegularFile(status);
  if (!why) return std::nullopt;
  return Error(quotedName(shown.string()) + " " + *why);
}

}  // namespace mirrabel
