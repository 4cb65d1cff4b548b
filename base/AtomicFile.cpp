#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "base/FileDescriptor.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// 0 when every byte is written, else the errno.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// The mode a newly created file gets from the umask.
mode_t sharedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the rename itself durable: 0, or the errno.
int flushFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  if (::fsync(dir.get()) != 0) return errno;
  return dir.close();
}

// A device or a pipe has no whole file to replace: it is written in place.
Result<void> writeThrough(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) return systemError("cannot write " + path.string(), errno);
  int failure = writeAll(file.get(), bytes);
  if (failure == 0) failure = file.close();
  if (failure != 0) return systemError("cannot write " + path.string(), failure);
  return {};
}

}  // namespace

Result<void> writeFileAtomically(const std::filesystem::path& given,
                                 std::span<const std::uint8_t> bytes, FileAccess access) {
  struct stat info {};
  if (::stat(given.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    return writeThrough(given, bytes);
  }
  // A link stays a link: the file it points to is the one replaced.
  std::error_code ignored;
  std::filesystem::path path = given;
  if (std::filesystem::is_symlink(given, ignored)) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(given, ignored);
    if (!target.empty()) path = target;
  }
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) return systemError("cannot write " + path.string(), errno);

  int failure = writeAll(file.get(), bytes);
  if (failure == 0 && access == FileAccess::Shared && ::fchmod(file.get(), sharedMode()) != 0) {
    failure = errno;
  }
  if (failure == 0 && ::fsync(file.get()) != 0) failure = errno;
  if (failure == 0) failure = file.close();
  if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    return systemError("cannot write " + path.string(), failure);
  }
  if (const int error = flushFolder(folder); error != 0) {
    return systemError(
        path.string() + " was written but its folder " + folder.string() + " could not be flushed",
        error);
  }
  return {};
}

Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                 FileAccess access) {
  return writeFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), access);
}

}  // namespace mirrabel
