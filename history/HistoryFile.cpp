#include "history/HistoryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <variant>
#include <vector>

namespace mirrabel {

namespace {

using Bytes = std::vector<std::uint8_t>;

// 255 laps and a full ring: no valid block is larger.
constexpr std::size_t kLargestBlock = kArchiveOffset + 6 * (255 * kRingSlots + kRingSlots);

constexpr int kAsideAttempts = 100;

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so that a late write error is seen; false with errno on failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

struct ReadFailure {
  bool missing = false;  // there is no file
  std::string reason;

  static ReadFailure fromErrno(int error) { return {error == ENOENT, std::strerror(error)}; }
};

// A file too large to be a block is broken whatever it holds; it is not read.
struct Oversized {
  std::size_t size;
};

using ReadResult = std::variant<Bytes, Oversized, ReadFailure>;

ReadResult readFile(const std::filesystem::path& path) {
  // Not blocking, so that a named pipe put in place of the file cannot hang
  // the start.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return ReadFailure::fromErrno(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return ReadFailure::fromErrno(errno);
  if (S_ISDIR(info.st_mode)) return ReadFailure::fromErrno(EISDIR);
  if (!S_ISREG(info.st_mode)) return ReadFailure{false, "not a regular file"};
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > kLargestBlock) return Oversized{size};
  Bytes bytes(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadFailure::fromErrno(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

// The history held by a file that was read, or why it holds none.
std::variant<DrawHistory, std::string> checkedBlock(const ReadResult& read) {
  if (const auto* oversized = std::get_if<Oversized>(&read)) {
    return "the file has " + std::to_string(oversized->size) + " bytes, more than the " +
           std::to_string(kLargestBlock) + " of the largest history";
  }
  HistoryResult parsed = parseDrawHistory(std::get<Bytes>(read));
  if (auto* error = std::get_if<HistoryError>(&parsed)) return std::move(error->message);
  return std::get<DrawHistory>(std::move(parsed));
}

std::string utcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Renames `from` to `to` unless `to` exists; false with errno otherwise.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The new name of the broken file, or the errno of the failed rename.
std::variant<std::filesystem::path, int> keepAside(const std::filesystem::path& path,
                                                   std::chrono::system_clock::time_point now) {
  const std::string base = path.string() + ".broken-" + utcStamp(now);
  for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
    const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (renameWithoutReplacing(path, aside)) return aside;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

LoadedHistory builtIn(std::string message) {
  return LoadedHistory{shippedDrawHistory(), false, std::move(message)};
}

std::string writeFailure(const std::filesystem::path& path, int error) {
  return "cannot write " + path.string() + ": " + std::strerror(error);
}

bool writeAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Makes the rename itself durable.
bool flushFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return false;
  return ::fsync(dir.get()) == 0 && dir.close();
}

// Empty when `path` may be replaced: no file there yet, or a valid block.
std::string replaceProblem(const std::filesystem::path& path) {
  const ReadResult existing = readFile(path);
  if (const auto* failure = std::get_if<ReadFailure>(&existing)) {
    if (failure->missing) return {};
    return "cannot read " + path.string() + ": " + failure->reason + "; it was not replaced";
  }
  const auto checked = checkedBlock(existing);
  if (const auto* problem = std::get_if<std::string>(&checked)) {
    return path.string() + " holds no valid draw history (" + *problem + "); it was not replaced";
  }
  return {};
}

}  // namespace

LoadedHistory loadHistoryFile(const std::filesystem::path& path,
                              std::chrono::system_clock::time_point now) {
  const ReadResult read = readFile(path);
  if (const auto* failure = std::get_if<ReadFailure>(&read)) {
    if (failure->missing) return builtIn({});
    return builtIn("cannot read " + path.string() + ": " + failure->reason +
                   "; the built-in draws are used");
  }
  auto checked = checkedBlock(read);
  if (auto* history = std::get_if<DrawHistory>(&checked)) {
    return LoadedHistory{std::move(*history), true, {}};
  }
  const std::string& problem = std::get<std::string>(checked);
  const auto aside = keepAside(path, now);
  if (const auto* error = std::get_if<int>(&aside)) {
    return builtIn(path.string() + ": " + problem + "; it could not be kept aside (" +
                   std::strerror(*error) + ") and is left as it is; the built-in draws are used");
  }
  return builtIn(path.string() + ": " + problem + "; it was kept as " +
                 std::get<std::filesystem::path>(aside).filename().string() +
                 " and the built-in draws are used");
}

LoadedHistory loadHistoryFile(const std::filesystem::path& path) {
  return loadHistoryFile(path, std::chrono::system_clock::now());
}

std::string saveHistoryFile(const std::filesystem::path& path, const DrawHistory& history) {
  if (std::string broken = findInvariantBreak(history); !broken.empty()) {
    return "the draws were not saved: " + broken;
  }
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot create folder " + folder.string() + ": " + error.message();
  if (std::string problem = replaceProblem(path); !problem.empty()) return problem;

  std::string temporary = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) return writeFailure(folder, errno);
  const Bytes bytes = serializeDrawHistory(history);
  if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close() ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int failure = errno;
    ::unlink(temporary.c_str());
    return writeFailure(path, failure);
  }
  if (!flushFolder(folder)) {
    return "the draws were written to " + path.string() + " but folder " + folder.string() +
           " could not be flushed: " + std::strerror(errno);
  }
  return {};
}

}  // namespace mirrabel
