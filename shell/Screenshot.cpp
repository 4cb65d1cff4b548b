#include "shell/Screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Png.h"

namespace mirrabel {

namespace {

// Enough for every picture that one second of key presses can make.
constexpr int kMostNumberedNames = 99;

bool isKept(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

std::string withoutPrefix(const std::string& message, const std::string& prefix) {
  return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

// Flushes a file or a folder to disk; 0 or the errno.
int syncToDisk(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

// Renames `from` to `to` unless `to` exists; false with errno otherwise.
bool renameWithoutReplacing(const std::string& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

std::filesystem::path numberedName(const std::filesystem::path& folder, const std::string& stem,
                                   int number) {
  return folder / (number == 1 ? stem + ".png" : stem + " (" + std::to_string(number) + ").png");
}

}  // namespace

std::string fileNameOfCaption(std::string_view caption) {
  std::string name;
  for (char c : caption) {
    if (c == ' ' || c == '\t') {
      if (!name.empty() && name.back() != ' ') name += ' ';
    } else if (isKept(c)) {
      name += c;
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "Screen" : name;
}

std::string screenshotStem(std::string_view caption, std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
  return fileNameOfCaption(caption) + " " + stamp;
}

ScreenshotResult saveScreenshot(const gfx::Surface& screen, std::string_view caption,
                                const std::filesystem::path& folder,
                                std::chrono::system_clock::time_point when) {
  const std::string stem = screenshotStem(caption, when);
  auto failure = [&](const std::string& why) {
    return ScreenshotResult{{}, "cannot save the screen in " + folder.string() + ": " + why};
  };

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failure(error.message());

  // Made here, not by mkstemp, so that the picture gets the user's usual
  // permissions (0666 less the umask) and can be shared.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kMostNumberedNames; ++attempt) {
    temporary = (folder / ("." + stem + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(attempt) + ".tmp"))
                    .string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return failure(std::strerror(errno));
  }
  if (fd < 0) return failure("no free name for a temporary file");
  ::close(fd);
  auto failAndRemove = [&](const std::string& why) {
    ::unlink(temporary.c_str());
    return failure(why);
  };

  if (std::string written = gfx::writePng(screen, temporary); !written.empty()) {
    return failAndRemove(withoutPrefix(written, temporary + ": "));
  }
  if (int synced = syncToDisk(temporary, O_RDONLY); synced != 0) {
    return failAndRemove(std::strerror(synced));
  }
  for (int number = 1; number <= kMostNumberedNames; ++number) {
    const std::filesystem::path file = numberedName(folder, stem, number);
    if (renameWithoutReplacing(temporary, file)) {
      // The new name lasts only once the folder is on disk too.
      syncToDisk(folder, O_RDONLY | O_DIRECTORY);
      return {file, {}};
    }
    if (errno != EEXIST) return failAndRemove(std::strerror(errno));
  }
  return failAndRemove("every name for a picture of this second is taken");
}

}  // namespace mirrabel
