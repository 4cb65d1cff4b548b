#include "history/TicketBookFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"
#include "history/HistoryFile.h"
#include "history/StagedCopy.h"

namespace mirrabel {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string backupNameOf(std::string_view book) {
  return nameWithSuffix(book, ".backup");
}

std::string stagedNameOf(std::string_view book) {
  return nameWithSuffix(book, ".backup.new");
}

// The place of a ticket book: found as a history file's is, its name
// followed once when it is a link.
Result<HistoryPlace> placeOf(const fs::path& book, bool* missing) {
  return historyPlaceOf(book, missing);
}

// The bytes at `name`, nothing when there is no file there.
Result<std::optional<Bytes>> bytesAt(const HistoryPlace& place, const std::string& name) {
  const Result<UserFileRead> read = readUserFile(place.folder, name, kLargestTicketBook);
  if (!read) return read.error();
  if (read->missing) return std::optional<Bytes>();
  return std::optional<Bytes>(read->bytes);
}

// What a change cut short left: the book it replaced under its staged name.
// The change had not yet replaced the book when the staged copy holds what
// the book holds; then it goes. Otherwise it takes the backup's name, as
// the change would have given it.
Result<void> settleIn(const HistoryPlace& place) {
  const std::string staged = stagedNameOf(place.name);
  const Result<std::optional<Bytes>> stagedBytes = bytesAt(place, staged);
  if (!stagedBytes) return stagedBytes.error();
  if (!*stagedBytes) return {};
  const Result<std::optional<Bytes>> bookBytes = bytesAt(place, place.name);
  if (!bookBytes) return bookBytes.error();
  const int folder = place.folder.fd();
  const std::string shown = quotedName(place.folder.pathOf(staged).string());
  if (*bookBytes == *stagedBytes) {
    if (::unlinkat(folder, staged.c_str(), 0) != 0) {
      return systemError("cannot remove " + shown, errno);
    }
    return flushFolderOf(place.folder, staged);
  }
  const std::string backup = backupNameOf(place.name);
  if (sys::renameAt(folder, staged.c_str(), folder, backup.c_str()) != 0) {
    return systemError(
        "cannot move " + shown + " to " + quotedName(place.folder.pathOf(backup).string()), errno);
  }
  return flushFolderOf(place.folder, backup);
}

// Every name a change writes beside the book holds a regular file or
// nothing: a link or anything else there is refused by name, never followed.
Result<void> checkCompanions(const HistoryPlace& place) {
  for (const std::string& name : {backupNameOf(place.name), stagedNameOf(place.name)}) {
    const Result<std::optional<struct stat>> status = place.folder.statusOf(name);
    if (!status) return status.error();
    if (!*status) continue;
    if (std::optional<Error> refused = notARegularFile(place.folder.pathOf(name), **status)) {
      return *refused;
    }
  }
  return {};
}

}  // namespace

std::filesystem::path ticketBookOf(const std::filesystem::path& historyFile) {
  const std::filesystem::path history = linkTarget(historyFile);
  return history.parent_path() / nameWithSuffix(history.filename().string(), ".tickets.csv");
}

std::filesystem::path prizesFileOf(const std::filesystem::path& ticketBook) {
  return ticketBook.parent_path() / "prizes.csv";
}

std::filesystem::path ticketBookBackupOf(const std::filesystem::path& ticketBook) {
  return ticketBook.parent_path() / backupNameOf(ticketBook.filename().string());
}

std::filesystem::path stagedTicketBookOf(const std::filesystem::path& ticketBook) {
  return ticketBook.parent_path() / stagedNameOf(ticketBook.filename().string());
}

Result<TicketBookContents> readTicketBookFile(const std::filesystem::path& path,
                                              std::span<const Ticket> joining) {
  TicketBookContents contents;
  bool missing = false;
  const Result<HistoryPlace> place = placeOf(path, &missing);
  if (!place) {
    if (missing) return contents;
    return place.error();
  }
  const Result<UserFileRead> read = readUserFile(place->folder, place->name, kLargestTicketBook);
  if (!read) return read.error();
  contents.known = knownFrom(place->folder, *read);
  if (read->missing) return contents;
  contents.missing = false;
  if (read->oversize != 0) {
    contents.read.refused.push_back(
        {0, "it has " + std::to_string(read->oversize) + " bytes, more than any ticket book"});
    return contents;
  }
  contents.text.assign(read->bytes.begin(), read->bytes.end());
  contents.read = readTicketBook(contents.text, joining);
  return contents;
}

Result<std::optional<Error>> saveTicketBook(const std::filesystem::path& ticketBook,
                                            std::span<const Ticket> tickets, KnownUserFile& known) {
  const Result<HistoryPlace> place = placeOf(ticketBook, nullptr);
  if (!place) return place.error();
  const std::string shown = quotedName(place->shown().string());
  if (Result<void> settled = settleIn(*place); !settled) return settled.error();
  const std::string staged = stagedNameOf(place->name);
  const std::vector<std::string> written{place->name, backupNameOf(place->name), staged};
  if (Result<void> cleared = removeInterruptedWritesIn(place->folder, written); !cleared) {
    return cleared.error();
  }
  const Result<UserFileRead> current = readUserFile(place->folder, place->name, kLargestTicketBook);
  if (!current) return current.error();
  // Only the book this run read may be replaced: anything else there holds
  // tickets the run has never seen.
  if (Result<void> same =
          checkUnchanged(place->folder, place->name, knownFrom(place->folder, *current), known);
      !same) {
    return Error(same.error().message() + "; nothing was replaced");
  }
  const std::string text = ticketBookText(tickets);
  const Bytes bytes(text.begin(), text.end());
  const bool hadFile = !current->missing;
  // No book holds no ticket, as an empty one does.
  if (hadFile ? current->bytes == bytes : tickets.empty()) return std::optional<Error>();
  if (Result<void> companions = checkCompanions(*place); !companions) return companions.error();

  const int folder = place->folder.fd();
  std::optional<struct stat> replaced;
  if (struct stat info{};
      hadFile && ::fstatat(folder, place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    replaced = info;
  }
  const Result<HeldTemporary> temporary =
      writeTemporaryIn(place->folder, place->name, bytes, FileAccess::Private, replaced);
  if (!temporary) return temporary.error();
  if (hadFile) {
    if (Result<void> kept = stageCopy(place->folder, place->name, current->bytes, staged); !kept) {
      ::unlinkat(folder, temporary->name().c_str(), 0);
      return Error("the book it would replace could not be kept: " + kept.error().message());
    }
  }
  struct stat newFile {};
  const bool identified =
      ::fstatat(folder, temporary->name().c_str(), &newFile, AT_SYMLINK_NOFOLLOW) == 0;
  // Without a book there, none may appear from elsewhere and be replaced.
  const int renamed =
      hadFile
          ? sys::renameAt(folder, temporary->name().c_str(), folder, place->name.c_str())
          : sys::renameWithoutReplacingAt(folder, temporary->name().c_str(), place->name.c_str());
  if (renamed != 0) {
    const int failure = errno;
    ::unlinkat(folder, temporary->name().c_str(), 0);
    if (hadFile) ::unlinkat(folder, staged.c_str(), 0);
    return systemError("cannot write " + shown, failure);
  }
  known = KnownUserFile{place->folder.identity(), false,
                        identified ? identityOf(newFile) : FileIdentity{}, bytes};
  const std::string stagedShown = quotedName(place->folder.pathOf(staged).string());
  // Until the new name is known to be on disk the backup stays as it is: the
  // staged book waits for the next change to settle it.
  if (Result<void> flushed = flushFolderOf(place->folder, place->name); !flushed) {
    return std::optional<Error>(
        Error(flushed.error().message() +
              (hadFile ? "; the book it replaced is kept as " + stagedShown : std::string())));
  }
  if (!hadFile) return std::optional<Error>();
  const std::string backup = backupNameOf(place->name);
  if (sys::renameAt(folder, staged.c_str(), folder, backup.c_str()) != 0) {
    return std::optional<Error>(
        systemError("the book was saved, but the book it replaced is kept as " + stagedShown +
                        " and not as " + quotedName(place->folder.pathOf(backup).string()),
                    errno));
  }
  if (Result<void> flushed = flushFolderOf(place->folder, backup); !flushed) {
    return std::optional<Error>(flushed.error());
  }
  return std::optional<Error>();
}

Result<std::optional<Prizes>> readPrizesBeside(const std::filesystem::path& ticketBook) {
  const std::filesystem::path path = prizesFileOf(ticketBook);
  bool missing = false;
  const Result<HistoryPlace> place = placeOf(path, &missing);
  if (!place) {
    if (missing) return std::optional<Prizes>();
    return place.error();
  }
  constexpr std::size_t kLargestPrizes = 1u << 16;
  const Result<UserFileRead> read = readUserFile(place->folder, place->name, kLargestPrizes);
  if (!read) return read.error();
  if (read->missing) return std::optional<Prizes>();
  const std::string shown = printableName(path.string());
  if (read->oversize != 0) {
    return Error(shown + " has " + std::to_string(read->oversize) +
                 " bytes, more than any prize table");
  }
  const PrizesRead prizes = readPrizes(std::string(read->bytes.begin(), read->bytes.end()));
  if (!prizes.accepted()) {
    const RefusedLine& first = prizes.refused.front();
    return Error(shown + ":" + std::to_string(first.line) + ": " + first.problem);
  }
  return std::optional<Prizes>(prizes.prizes);
}

}  // namespace mirrabel
