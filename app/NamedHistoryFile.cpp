/*
 * Finds out from the disk, without creating anything, whether a history path given by name can be
 * used. A path that is already there passes without a message. Otherwise its folder is looked at,
 * and only when that is missing too, the folder above it; an errno from any of these look-ups
 * becomes the error text.
 */
#include "app/NamedHistoryFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// A bare name such as "draws.txt" has an empty parent path, which stat would refuse, so the
// current folder stands in for it.
std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// 0 when `path` is a folder, else the errno that says why not.
int folderProblem(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

Result<std::optional<std::string>> checkNamedHistoryFile(const std::filesystem::path& file) {
  struct stat info {};
  // lstat does not follow a link, so even a link that leads nowhere counts as existing here.
  if (::lstat(file.c_str(), &info) == 0) return std::optional<std::string>();
  if (errno != ENOENT) return systemError("cannot use --data " + quotedName(file.string()), errno);

  const std::filesystem::path folder = folderOf(file);
  const int problem = folderProblem(folder);
  if (problem == 0) {
    return std::optional<std::string>(quotedName(file.string()) +
                                      " does not exist yet; it will be made on the first save");
  }
  // Only a missing folder goes on to the next check; a plain file in its place gives ENOTDIR and
  // ends here.
  if (problem != ENOENT) {
    return systemError("cannot use --data " + quotedName(file.string()) + ": its folder " +
                           quotedName(folder.string()),
                       problem);
  }
  // For "a/b/draws.txt" the folder is "a/b" and this is "a", which has to exist already.
  const std::filesystem::path above = folderOf(folder);
  if (const int missing = folderProblem(above); missing != 0) {
    return systemError("cannot use --data " + quotedName(file.string()) + ": the folder " +
                           quotedName(above.string()) + " that would hold its folder",
                       missing);
  }
  return std::optional<std::string>(quotedName(file.string()) +
                                    " does not exist yet; it will be made, with its folder " +
                                    quotedName(folder.string()) + ", on the first save");
}

}  // namespace mirrabel
