#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Result.h"
#include "base/UserFile.h"
#include "history/TicketBook.h"

namespace mirrabel {

// The ticket book of a history file: "<history's name>.tickets.csv" in the
// history's folder (that of the file a link named as the history leads to,
// as for its lock and backups), so that two histories in one folder keep
// books of their own.
std::filesystem::path ticketBookOf(const std::filesystem::path& historyFile);
// The prize table beside a ticket book: "prizes.csv" in its folder.
std::filesystem::path prizesFileOf(const std::filesystem::path& ticketBook);

// A book larger than this is no ticket book: some 60,000 tickets.
inline constexpr std::size_t kLargestTicketBook = 4u << 20;

// What a ticket book's file holds: nothing yet (no file: no ticket), the
// tickets, or the lines that make it no ticket book (`read.refused`), and
// what a change of it must find there still (`known`). The book lives in the
// folder of the file its name leads to, as a history file does; nothing
// beside it is followed. The error says why the file cannot be read at all.
struct TicketBookContents {
  bool missing = true;
  std::string text;  // the file's bytes
  TicketsRead read;
  KnownUserFile known = knownWithoutFolder();
};
// With `joining`, the file's tickets are to join that book (readTicketBook).
Result<TicketBookContents> readTicketBookFile(const std::filesystem::path& path,
                                              std::span<const Ticket> joining = {});

// The backup of a ticket book, "<book>.backup": the book as it was before
// its last change. "<book>.backup.new" holds it while a change is under
// way, until the new book is on disk.
std::filesystem::path ticketBookBackupOf(const std::filesystem::path& ticketBook);
std::filesystem::path stagedTicketBookOf(const std::filesystem::path& ticketBook);

// Writes `tickets` as the whole book, keeping what the book held as its
// backup, but only while the file is still what `known` says this run read
// there (no file, or that file with those bytes); `known` then describes
// the new book. The new book is written and flushed under a temporary name
// first, the old one given the second name "<book>.backup.new" before the
// new one takes its place, and the backup replaced by it only once the new
// book is on disk: a failure or a kill at any moment leaves the book as it
// was or as it is now, and the book it replaces in it or in a backup. What a
// change cut short left is settled first. Only the holder of the history's
// lock may call it. The error means the book was not changed; a book
// written whose backup or flush did not follow gives the caveat that says
// so. A book that would hold what it holds already is not written, nor a
// book of no ticket where there is none.
Result<std::optional<Error>> saveTicketBook(const std::filesystem::path& ticketBook,
                                            std::span<const Ticket> tickets, KnownUserFile& known);

// The prize table beside `ticketBook`: none when there is no such file,
// else its amounts; the error names the file and its first refused line, or
// says why it cannot be read.
Result<std::optional<Prizes>> readPrizesBeside(const std::filesystem::path& ticketBook);

}  // namespace mirrabel
