#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

Result<std::string> readScriptFile(const std::string& path) {
  const std::string what = "cannot read script " + quotedName(path);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return systemError(what, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemError(what, errno);
  if (S_ISDIR(info.st_mode)) return Error(what + ": it is a folder");
  // Read in pieces until the end, or until one byte past the limit, so that
  // a larger script is seen whatever kind of file it comes from, and a small
  // one costs only its own size.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string text;
  std::size_t done = 0;
  while (done <= kLargestScript) {
    text.resize(std::min(done + kPiece, kLargestScript + 1));
    const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError(what, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (done > kLargestScript) {
    return Error("script " + quotedName(path) + " is larger than " +
                 std::to_string(kLargestScript / (1024 * 1024)) +
                 " MiB; no script needs that much");
  }
  text.resize(done);
  return text;
}

}  // namespace mirrabel
