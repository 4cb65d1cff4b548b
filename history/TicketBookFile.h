#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Result.h"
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
// tickets, or the lines that make it no ticket book (`read.refused`). The
// error says why the file cannot be read at all.
struct TicketBookContents {
  bool missing = true;
  TicketsRead read;
};
// With `joining`, the file's tickets are to join that book (readTicketBook).
Result<TicketBookContents> readTicketBookFile(const std::filesystem::path& path,
                                              std::span<const Ticket> joining = {});

// The backup of a ticket book: "<book>.backup", the book as it was before
// its last change.
std::filesystem::path ticketBookBackupOf(const std::filesystem::path& ticketBook);

// Writes `tickets` as the whole book, flushed to disk, keeping what the book
// held as its backup. The error means the book was not changed.
Result<void> saveTicketBook(const std::filesystem::path& ticketBook,
                            std::span<const Ticket> tickets);

// The prize table beside `ticketBook`: none when there is no such file,
// else its amounts; the error names the file and its first refused line, or
// says why it cannot be read.
Result<std::optional<Prizes>> readPrizesBeside(const std::filesystem::path& ticketBook);

}  // namespace mirrabel
