#include "cli/ImportSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/CommandLine.h"
#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// Far more than the largest history written as CSV (about 2.5 MB), and
// small enough to read whole: a larger file is not a file of draws.
constexpr std::size_t kLargestImportFile = 16u << 20;

bool isStandardInput(const std::string& path) {
  return path == kStandardInput;
}

Result<std::string> readWhole(int fd, const std::string& path) {
  const std::string what =
      "cannot read " + (isStandardInput(path) ? "standard input" : quotedName(path));
  struct stat info {};
  if (::fstat(fd, &info) != 0) return systemError(what, errno);
  if (S_ISDIR(info.st_mode)) return Error(what + ": it is a folder");
  std::string text;
  std::size_t done = 0;
  while (true) {
    // One byte more than the limit tells a file at the limit from a larger one.
    text.resize(std::min(kLargestImportFile + 1, done + (1u << 20)));
    const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError(what, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    if (done > kLargestImportFile) {
      return Error(importSourceName(path) +
                   " is larger than 16 MiB, more than any file of draws; nothing was imported");
    }
  }
  text.resize(done);
  return text;
}

}  // namespace

Result<std::string> readImportSource(const std::string& path) {
  if (isStandardInput(path)) return readWhole(STDIN_FILENO, path);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return systemError("cannot read " + quotedName(path), errno);
  return readWhole(file.get(), path);
}

std::string importSourceName(const std::string& path) {
  return isStandardInput(path) ? "standard input" : quotedName(path);
}

}  // namespace mirrabel
