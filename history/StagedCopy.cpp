/*
 * Gives a file a second name by hard link, or writes its bytes as a new private file when there is
 * no original or the file system refuses links.
 */
#include "history/StagedCopy.h"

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

Result<void> stageCopy(const std::optional<std::filesystem::path>& original,
                       const std::vector<std::uint8_t>& bytes,
                       const std::filesystem::path& staged) {
  Result<void> done;
  if (original && sys::link(original->c_str(), staged.c_str()) == 0) {
    done = flushFolderOf(staged);
  } else if (original && !linksUnsupported(errno)) {
    // Returns past the unlink below: a failed link made no name, and one already there (EEXIST) is
    // not this call's to remove.
    return systemError("cannot make " + quotedName(staged.string()), errno);
  } else {
    done = writeFileAtomically(staged, bytes, FileAccess::Private);
  }
  // The link may already exist when the flush of its folder fails.
  if (!done) ::unlink(staged.c_str());
  return done;
}

}  // namespace mirrabel
