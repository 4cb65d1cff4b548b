#include "history/HistoryFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "history/OutOfRangeNumbers.h"

namespace mirrabel {

namespace {

using Bytes = std::vector<std::uint8_t>;

// 255 laps and a full ring: no valid block is larger.
constexpr std::size_t kLargestBlock = kArchiveOffset + 6 * (255 * kRingSlots + kRingSlots);

constexpr int kAsideAttempts = 100;

// What a history file holds as far as reading goes: nothing (no file), its
// bytes, or more bytes than any block has, which is broken whatever they are.
struct FileContents {
  bool missing = false;
  std::size_t oversize = 0;  // the file's size when it is too large to read
  Bytes bytes;
};

// A file that cannot be read gives the reason alone: "Is a directory".
Result<FileContents> readHistoryBytes(const std::filesystem::path& path) {
  // Not blocking, so that a named pipe put in place of the file cannot hang
  // the start.
  FileDescriptor file(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    if (errno == ENOENT) {
      FileContents none;
      none.missing = true;
      return none;
    }
    return Error(std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return Error(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Error(std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) return Error("not a regular file");
  const auto size = static_cast<std::size_t>(info.st_size);
  FileContents contents;
  if (size > kLargestBlock) {
    contents.oversize = size;
    return contents;
  }
  // Up to the end of the file, whatever its size said: one byte more than
  // the largest block is enough to know it is too large. The room starts at
  // the size said and a byte more, which sees a file that has grown since,
  // and grows as the reads fill it: a start does not fault in and clear the
  // largest block's 320 kilobytes to read a few.
  constexpr std::size_t kEnough = kLargestBlock + 1;
  contents.bytes.resize(size + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == contents.bytes.size()) {
      if (done == kEnough) break;
      contents.bytes.resize(std::min(kEnough, 2 * done));
    }
    const ssize_t got =
        sys::read(file.get(), contents.bytes.data() + done, contents.bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error(std::strerror(errno));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  // Bytes that were there but could not be read say nothing about the block.
  if (done < size) {
    return Error("the file ended after " + std::to_string(done) + " of its " +
                 std::to_string(size) + " bytes");
  }
  if (done > kLargestBlock) {
    contents.oversize = done;
    return contents;
  }
  contents.bytes.resize(done);
  return contents;
}

// The history held by a file that was read, or why it holds none.
Result<DrawHistory> checkedBlock(const FileContents& contents) {
  if (contents.oversize > 0) {
    return Error("the file has " + std::to_string(contents.oversize) + " bytes, more than the " +
                 std::to_string(kLargestBlock) + " of the largest history");
  }
  return parseDrawHistory(contents.bytes);
}

std::string utcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Succeeds when `path` may be replaced: no file there yet, or a valid block.
Result<void> mayReplace(const std::filesystem::path& path) {
  const Result<HistoryFileContents> existing = readHistoryFile(path);
  if (!existing) return Error(existing.error().message() + "; it was not replaced");
  if (existing->kind == HistoryFileContents::Kind::Broken) {
    return Error(quotedName(path.string()) + " holds no valid draw history (" + existing->problem +
                 "); it was not replaced");
  }
  return {};
}

}  // namespace

Result<HistoryFileContents> readHistoryFile(const std::filesystem::path& path) {
  const Result<FileContents> read = readHistoryBytes(path);
  if (!read) {
    return Error("cannot read " + quotedName(path.string()) + ": " + read.error().message());
  }
  HistoryFileContents contents;
  if (read->missing) return contents;
  Result<DrawHistory> checked = checkedBlock(*read);
  if (!checked) {
    contents.kind = HistoryFileContents::Kind::Broken;
    contents.problem = checked.error().message();
    return contents;
  }
  contents.kind = HistoryFileContents::Kind::Valid;
  contents.history = std::move(*checked);
  contents.bytes = read->bytes;
  return contents;
}

// The new name of the broken file (a link's target: the link is left to
// lead to the next save); the error gives the reason alone.
Result<std::filesystem::path> keepBrokenFileAside(const std::filesystem::path& path,
                                                  std::chrono::system_clock::time_point now) {
  const std::filesystem::path broken = linkTarget(path);
  const std::string name = broken.filename().string();
  const std::string suffix = ".broken-" + utcStamp(now);
  for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
    const std::filesystem::path aside =
        broken.parent_path() /
        nameWithSuffix(name, attempt == 1 ? suffix : suffix + "-" + std::to_string(attempt));
    if (sys::renameWithoutReplacing(broken.c_str(), aside.c_str()) == 0) return aside;
    if (errno != EEXIST) return Error(std::strerror(errno));
  }
  return Error(std::strerror(EEXIST));
}

Result<std::optional<DrawHistory>> loadHistoryFile(const std::filesystem::path& path,
                                                   std::chrono::system_clock::time_point now) {
  Result<HistoryFileContents> read = readHistoryFile(path);
  if (!read) return read.error();
  if (read->kind == HistoryFileContents::Kind::Missing) return std::optional<DrawHistory>();
  if (read->kind == HistoryFileContents::Kind::Valid) {
    return std::optional<DrawHistory>(std::move(read->history));
  }
  const std::string problem = quotedName(path.string()) + ": " + read->problem;
  const Result<std::filesystem::path> aside = keepBrokenFileAside(path, now);
  if (!aside) {
    return Error(problem + "; it could not be kept aside (" + aside.error().message() +
                 ") and is left as it is");
  }
  return Error(problem + "; it was kept as " + quotedName(aside->filename().string()));
}

Result<std::optional<DrawHistory>> loadHistoryFile(const std::filesystem::path& path) {
  return loadHistoryFile(path, std::chrono::system_clock::now());
}

StartingDraws startingDraws(const std::filesystem::path& path) {
  Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path);
  if (!loaded) {
    return {shippedDrawHistory(), Error(loaded.error().message() + "; the built-in draws are used"),
            std::nullopt};
  }
  if (!loaded->has_value()) return {shippedDrawHistory(), std::nullopt, std::nullopt};
  std::optional<std::string> warning = outOfRangeNumbersWarning(**loaded, path.string());
  return {std::move(**loaded), std::nullopt, std::move(warning)};
}

Result<void> saveHistoryFile(const std::filesystem::path& path, const DrawHistory& history) {
  if (Result<void> checked = checkInvariants(history); !checked) {
    return Error("the draws were not saved: " + checked.error().message());
  }
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return Error("cannot create folder " + quotedName(folder.string()) + ": " + error.message());
  }
  if (Result<void> replaceable = mayReplace(path); !replaceable) return replaceable;
  return writeFileAtomically(path, serializeDrawHistory(history), FileAccess::Private);
}

}  // namespace mirrabel
