#include "history/TicketBookFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

std::filesystem::path ticketBookOf(const std::filesystem::path& historyFile) {
  return historyFile.parent_path() /
         nameWithSuffix(historyFile.filename().string(), ".tickets.csv");
}

std::filesystem::path prizesFileOf(const std::filesystem::path& ticketBook) {
  return ticketBook.parent_path() / "prizes.csv";
}

namespace {

// The whole text of a small file; nothing when there is none. Not blocking,
// so that a pipe named as the file cannot hang the run.
Result<std::optional<std::string>> readSmallFile(const std::filesystem::path& path,
                                                 std::size_t largest) {
  const std::string what = "cannot read " + quotedName(path.string());
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    if (errno == ENOENT) return std::optional<std::string>();
    return systemError(what, errno);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemError(what, errno);
  if (!S_ISREG(info.st_mode)) return Error(what + ": it is not a regular file");
  if (static_cast<std::size_t>(info.st_size) > largest) {
    return Error(what + ": it has " + std::to_string(info.st_size) + " bytes, more than " +
                 std::to_string(largest));
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError(what, errno);
    if (got == 0) return Error(what + ": it ended before its size");
    done += static_cast<std::size_t>(got);
  }
  return std::optional<std::string>(std::move(text));
}

}  // namespace

Result<TicketBookContents> readTicketBookFile(const std::filesystem::path& path,
                                              std::span<const Ticket> joining) {
  const Result<std::optional<std::string>> text = readSmallFile(path, kLargestTicketBook);
  if (!text) return text.error();
  TicketBookContents contents;
  if (!*text) return contents;
  contents.missing = false;
  contents.read = readTicketBook(**text, joining);
  return contents;
}

std::filesystem::path ticketBookBackupOf(const std::filesystem::path& ticketBook) {
  return ticketBook.parent_path() / nameWithSuffix(ticketBook.filename().string(), ".backup");
}

Result<void> saveTicketBook(const std::filesystem::path& ticketBook,
                            std::span<const Ticket> tickets) {
  const Result<std::optional<std::string>> old = readSmallFile(ticketBook, kLargestTicketBook);
  if (!old) return old.error();
  if (*old) {
    if (Result<void> kept =
            writeFileAtomically(ticketBookBackupOf(ticketBook), **old, FileAccess::Private);
        !kept) {
      return kept.error();
    }
  }
  return writeFileAtomically(ticketBook, ticketBookText(tickets), FileAccess::Private);
}

Result<std::optional<Prizes>> readPrizesBeside(const std::filesystem::path& ticketBook) {
  const std::filesystem::path path = prizesFileOf(ticketBook);
  const Result<std::optional<std::string>> text = readSmallFile(path, 1u << 16);
  if (!text) return text.error();
  if (!*text) return std::optional<Prizes>();
  const PrizesRead read = readPrizes(**text);
  if (!read.accepted()) {
    const RefusedLine& first = read.refused.front();
    return Error(printableName(path.string()) + ":" + std::to_string(first.line) + ": " +
                 first.problem);
  }
  return std::optional<Prizes>(read.prizes);
}

}  // namespace mirrabel
