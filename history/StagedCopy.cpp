/*
 * Gives a file's contents a second name in the same folder, by a hard link or, failing that, by
 * writing the bytes again.
 */
#include "history/StagedCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/AtomicFile.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// The errors of a file system that gives no file a second name.
bool linksUnsupported(int error) {
  return error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP ||
         error == EMLINK || error == ENOSYS;
}

}  // namespace

Result<void> stageCopy(const Folder& folder, const std::optional<std::string>& original,
                       const std::vector<std::uint8_t>& bytes, const std::string& staged) {
  Result<void> done;
  if (original && sys::linkAt(folder.fd(), original->c_str(), staged.c_str()) == 0) {
    done = flushFolderOf(folder, staged);
  } else if (original && !linksUnsupported(errno)) {
    // Returns before the unlink below: on an error such as EEXIST the name belongs to a file this
    // call did not make.
    return systemError("cannot make " + quotedName(folder.pathOf(staged).string()), errno);
  } else {
    done = writeFileIn(folder, staged, bytes, FileAccess::Private);
  }
  // Also drops a link that was made but whose flush failed.
  if (!done) ::unlinkat(folder.fd(), staged.c_str(), 0);
  return done;
}

}  // namespace mirrabel
