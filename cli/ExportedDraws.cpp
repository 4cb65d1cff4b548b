/*
 * Turns the options of an export into one parsed history, in two stages. storedDraws finds the
 * file, checks its type and size, reads it and parses it; exportedDraws then refuses or applies
 * the --as-of cut. Failures travel back as the Result's error, while a warning about out-of-range
 * numbers goes to standard error and the draws are still returned.
 */
#include "cli/ExportedDraws.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "app/Application.h"
#include "app/StandardError.h"
#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"
#include "history/HistoryView.h"
#include "history/OutOfRangeNumbers.h"

namespace mirrabel {

namespace {

// No valid block is larger: 255 laps of a full ring, and the ring.
constexpr std::size_t kLargestBlock = kArchiveOffset + 6 * (255 * kRingSlots + kRingSlots);

Result<DrawHistory> storedDraws(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  const std::string what = "cannot read the history file " + quotedName(historyFile->string());
  // Not blocking, so that a pipe named as the file cannot hang the export.
  FileDescriptor file(::open(historyFile->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    // The built-in draws stand in just for an absent per-user file; with --data the same ENOENT
    // goes on to the error below.
    if (errno == ENOENT && !options.dataFile) return shippedDrawHistory();
    return systemError(what, errno);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemError(what, errno);
  if (S_ISDIR(info.st_mode)) return systemError(what, EISDIR);
  if (!S_ISREG(info.st_mode)) return Error(what + ": it is not a regular file");
  // Tested before the buffer is allocated, so a huge file costs no memory.
  if (static_cast<std::size_t>(info.st_size) > kLargestBlock) {
    return Error(quotedName(historyFile->string()) + " holds no valid draw history: it has " +
                 std::to_string(info.st_size) + " bytes, more than any history; nothing exported");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError(what, errno);
    // The file may have shrunk since fstat: reading stops here, and the resize below cuts off the
    // bytes that were not filled.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  Result<DrawHistory> history = parseDrawHistory(bytes);
  if (!history) {
    return Error(quotedName(historyFile->string()) + " holds no valid draw history (" +
                 history.error().message() + "); nothing exported");
  }
  if (const std::optional<std::string> warning =
          outOfRangeNumbersWarning(*history, historyFile->string())) {
    sayOnStderr(*warning);
  }
  return history;
}

}  // namespace

Result<DrawHistory> exportedDraws(const Options& options) {
  Result<DrawHistory> history = storedDraws(options);
  if (!history || !options.asOf) return history;
  const DrawIndex newest = history->lastDrawIndex();
  // N itself may be the newest draw: with 1014 stored, 1014 passes and 1015 is refused.
  if (*options.asOf > newest) {
    return Error("--as-of " + std::to_string(*options.asOf) +
                 " lies beyond the newest stored draw, " + std::to_string(newest));
  }
  return historyUpTo(*history, *options.asOf);
}

}  // namespace mirrabel
