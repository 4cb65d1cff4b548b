/*
 * Changes the ticket book by adding, removing or importing tickets. runTicketChange claims the
 * lock before it reads anything, so the history and the book it reads are those the change is
 * built on and saved against. changedBook then works out the whole new book in memory, together
 * with the line that describes it, and touches no book file; an Error from it therefore means
 * nothing was written. Only after the save is that line printed.
 */
#include "cli/TicketChange.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SingleInstance.h"
#include "app/StandardError.h"
#include "base/Quoted.h"
#include "cli/ExportedDraws.h"
#include "cli/TicketActions.h"
#include "history/TicketBookFile.h"

namespace mirrabel {

namespace {

// "'mine' (4 9 33 36 39 47, from draw 1015 on)".
std::string ticketText(const Ticket& ticket) {
  // With first 1015 and last 1020 this gives "draws 1015..1020"; without a last draw, "from draw
  // 1015 on".
  std::string draws =
      ticket.last ? "draws " + std::to_string(ticket.first) + ".." + std::to_string(*ticket.last)
                  : "from draw " + std::to_string(ticket.first) + " on";
  if (ticket.cost) draws += ", " + centsText(*ticket.cost) + " a draw";
  return quotedName(ticket.name) + " (" + drawText(ticket.numbers) + ", " + draws + ")";
}

std::string ticketsHeld(std::size_t count) {
  return count == 1 ? "1 ticket" : std::to_string(count) + " tickets";
}

// The ticket --add-ticket describes; bad input is the error.
Result<Ticket> addedTicket(const Options& options, std::span<const Ticket> book, DrawIndex newest) {
  Ticket ticket;
  ticket.numbers = options.ticketNumbers;
  // The next draw, by default: a ticket bought now plays the draw to come.
  ticket.first = options.ticketFirst.value_or(newest + 1);
  ticket.last = options.ticketLast;
  ticket.cost = options.ticketCost;
  if (Result<void> draws = checkTicketDraws(ticket.numbers, ticket.first, ticket.last); !draws) {
    return Error("--add-ticket: " + draws.error().message());
  }
  // value_or has its argument worked out even when a name was given, so freeTicketName runs each
  // time and needs the numbers set above.
  ticket.name = options.ticketName.value_or(freeTicketName(book, ticket.numbers));
  return ticket;
}

// Unlike reportRefusedBook this adds no closing sentence: the caller sums up in the Error it
// returns.
void reportRefusedImport(const std::string& file, const TicketsRead& read) {
  const std::string name = printableName(file);
  for (const RefusedLine& refused : read.refused) {
    std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), refused.line, refused.problem.c_str());
  }
  if (read.stoppedEarly) {
    std::fprintf(stderr, "%s: stopped after %d refused lines; the lines after were not checked\n",
                 name.c_str(), kMostRefusedLines);
  }
}

// The book after the change, and the line that says what it did.
struct ChangedBook {
  // The complete book, not just the tickets that changed, since the save replaces the old contents
  // with it.
  std::vector<Ticket> tickets;
  // Made before the save, so it must not be shown until the save has succeeded.
  std::string done;
};

Result<ChangedBook> changedBook(const Options& options, const std::vector<Ticket>& book,
                                const std::filesystem::path& bookFile, DrawIndex newest) {
  const std::string where = quotedName(bookFile.string());
  switch (options.action) {
    case Options::Action::AddTicket: {
      const Result<Ticket> ticket = addedTicket(options, book, newest);
      if (!ticket) return ticket.error();
      Result<std::vector<Ticket>> added = withTicket(book, *ticket);
      if (!added) return Error("--add-ticket: " + added.error().message());
      // Counted before the return: the braces there are evaluated left to right, so the vector is
      // already moved from when the text is put together. The two other changes do the same.
      const std::string held = ticketsHeld(added->size());
      return ChangedBook{std::move(*added), "added the ticket " + ticketText(*ticket) + " to " +
                                                where + ", which holds " + held};
    }
    case Options::Action::RemoveTicket: {
      Result<std::vector<Ticket>> kept = withoutTicket(book, options.actionPath);
      if (!kept) return Error("--remove-ticket: " + kept.error().message() + " in " + where);
      const std::string held = ticketsHeld(kept->size());
      return ChangedBook{std::move(*kept), "removed the ticket " + quotedName(options.actionPath) +
                                               " from " + where + ", which holds " + held};
    }
    // Whatever is neither an addition nor a removal goes on below as an import.
    default:
      break;
  }
  const std::string& file = options.actionPath;
  const Result<TicketBookContents> imported = readTicketBookFile(file, book);
  if (!imported) return imported.error();
  if (imported->missing)
    return Error("cannot read " + quotedName(file) + ": there is no such file");
  // An import is all or nothing: one refused line keeps out the good ones too. One refused line
  // reads "1 problem"; a reading stopped early after 20 would read "20 or more problems".
  if (!imported->read.accepted()) {
    reportRefusedImport(file, imported->read);
    const std::size_t count = imported->read.refused.size();
    return Error("nothing was imported from " + quotedName(file) + ": " + std::to_string(count) +
                 (imported->read.stoppedEarly ? " or more" : "") +
                 (count == 1 ? " problem" : " problems"));
  }
  std::vector<Ticket> joined = book;
  joined.insert(joined.end(), imported->read.tickets.begin(), imported->read.tickets.end());
  const std::string held = ticketsHeld(joined.size());
  return ChangedBook{std::move(joined), "added " + ticketsHeld(imported->read.tickets.size()) +
                                            " from " + quotedName(file) + " to " + where +
                                            ", which holds " + held};
}

}  // namespace

Result<RunOutcome> runTicketChange(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  // The book is written beside the history, in its folder, made when missing.
  const InstanceClaim claim =
      claimInstance(*historyFile, LockHolder::Tickets,
                    options.dataFile ? MissingFolder::MakeNow : MissingFolder::MakeWithParents);
  if (!claim.changesRefused.empty()) {
    sayOnStderr(claim.changesRefused + "; nothing was written");
    return RunOutcome::PartlyFailed;
  }
  if (claim.heldElsewhere) {
    sayOnStderr(heldElsewhereText(*historyFile) + " (nothing was written)");
    return RunOutcome::PartlyFailed;
  }
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const Result<std::filesystem::path> bookFile = ticketBookFileOf(options);
  if (!bookFile) return bookFile.error();
  // What the file held is kept in contents->known and handed to saveTicketBook, which needs it to
  // tell whether the file is still the one read here.
  Result<TicketBookContents> contents = readTicketBookFile(*bookFile);
  if (!contents) {
    sayOnStderr(contents.error().message());
    return RunOutcome::PartlyFailed;
  }
  if (!contents->read.accepted()) {
    reportRefusedBook(*bookFile, contents->read);
    return RunOutcome::PartlyFailed;
  }
  const std::vector<Ticket>& book = contents->read.tickets;
  const Result<ChangedBook> changed =
      changedBook(options, book, *bookFile, history->lastDrawIndex());
  if (!changed) return changed.error();
  // Two levels of failure: a failed result means the book was not replaced, while an Error inside
  // a good result comes with a book that was saved. The second case therefore still prints what
  // was done, then the message, and ends as PartlyFailed.
  const Result<std::optional<Error>> saved =
      saveTicketBook(*bookFile, changed->tickets, contents->known);
  if (!saved) {
    sayOnStderr(saved.error().message() + "; the ticket book is as it was");
    return RunOutcome::PartlyFailed;
  }
  std::printf("%s\n", changed->done.c_str());
  if (*saved) {
    sayOnStderr((*saved)->message());
    return RunOutcome::PartlyFailed;
  }
  return RunOutcome::Done;
}

}  // namespace mirrabel
