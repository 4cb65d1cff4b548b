/*
 * Prints the ticket report and writes the ticket matches as CSV. Both runs load the draws, find
 * the book's path and read the book through bookTickets before any output, so a refused book
 * leaves standard output and the target file untouched. Failures take two ways out: an Error goes
 * up for the caller to print, while a problem already said on standard error ends as PartlyFailed,
 * so that it is not said twice.
 */
#include "cli/TicketActions.h"

#include <cstdio>
#include <string>

#include "analysis/TicketReport.h"
#include "app/Application.h"
#include "app/ProtectedFiles.h"
#include "app/StandardError.h"
#include "base/AtomicFile.h"
#include "base/Quoted.h"
#include "cli/ExportedDraws.h"
#include "cli/NewestDraw.h"
#include "history/TicketBookFile.h"

namespace mirrabel {

namespace {

// The flush is part of the check: a short text can sit whole in stdout's buffer, and a full disk
// then shows only when the buffer is written out.
Result<void> writeStandardOutput(std::string_view text, const char* what) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return Error(std::string("cannot write ") + what + " to standard output");
  }
  return {};
}

}  // namespace

void reportRefusedBook(const std::filesystem::path& book, const TicketsRead& read) {
  const std::string name = printableName(book.string());
  for (const RefusedLine& refused : read.refused) {
    std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), refused.line, refused.problem.c_str());
  }
  if (read.stoppedEarly) {
    std::fprintf(stderr, "%s: stopped after %d refused lines; the lines after were not checked\n",
                 name.c_str(), kMostRefusedLines);
  }
  sayOnStderr(quotedName(book.string()) +
              " is no ticket book the program can use; it is left as "
              "it is, and nothing was done with it");
}

// An empty vector and nothing are different answers: a book without tickets gives the first and
// the run goes on; a book that cannot be used gives the second, its reason already said.
std::optional<std::vector<Ticket>> bookTickets(const std::filesystem::path& book) {
  const Result<TicketBookContents> contents = readTicketBookFile(book);
  if (!contents) {
    sayOnStderr(contents.error().message());
    return std::nullopt;
  }
  if (!contents->read.accepted()) {
    reportRefusedBook(book, contents->read);
    return std::nullopt;
  }
  return contents->read.tickets;
}

Result<RunOutcome> runTicketsReport(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const Result<std::filesystem::path> book = ticketBookFileOf(options);
  if (!book) return book.error();
  const std::optional<std::vector<Ticket>> tickets = bookTickets(*book);
  if (!tickets) return RunOutcome::PartlyFailed;
  RunOutcome outcome = RunOutcome::Done;
  // A bad prize table costs only the prizes: the report is still printed, and the outcome changed
  // here makes the run end as PartlyFailed.
  const Result<std::optional<Prizes>> prizes = readPrizesBeside(*book);
  if (!prizes) {
    sayOnStderr(prizes.error().message() + "; the report says nothing of prizes");
    outcome = RunOutcome::PartlyFailed;
  }
  std::string text = "Tickets of " + quotedName(book->string()) + ", judged on draws 1.." +
                     std::to_string(history->lastDrawIndex()) + " (the newest " +
                     newestDrawText(*history) + ")\n";
  if (tickets->empty()) {
    text +=
        "The book holds no ticket yet: add one with --add-ticket or on the My Tickets "
        "screen (key K).\n";
  } else {
    text += ticketsReportText(
        scoreTickets(history->archive, *tickets, prizes ? *prizes : std::optional<Prizes>()));
  }
  if (Result<void> printed = writeStandardOutput(text, "the report"); !printed) {
    return printed.error();
  }
  return outcome;
}

Result<RunOutcome> runTicketsCsv(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const Result<std::filesystem::path> book = ticketBookFileOf(options);
  if (!book) return book.error();
  const std::optional<std::vector<Ticket>> tickets = bookTickets(*book);
  if (!tickets) return RunOutcome::PartlyFailed;
  // Standard output gets the rows in one write, gathered in memory first; a file gets them piece
  // by piece through the sink.
  if (options.actionPath == kStandardOutput) {
    CsvText csv;
    ticketsCsv(history->archive, *tickets, csv);
    if (Result<void> written = writeStandardOutput(csv.text(), "the matches"); !written) {
      return written.error();
    }
    return RunOutcome::Done;
  }
  if (Result<void> allowed = refuseProtectedOutput(options.actionPath, *historyFileOf(options));
      !allowed) {
    return allowed.error();
  }
  // `pieces` refers to the sink, which is lent for this call, so the CSV writer is made and
  // finished inside the callback.
  const Result<void> written = writeOutputAtomically(options.actionPath, [&](OutputSink& sink) {
    const CsvPieces pieces = [&sink](std::string_view piece) { sink.write(piece); };
    CsvText csv(pieces);
    ticketsCsv(history->archive, *tickets, csv);
  });
  if (!written) {
    sayOnStderr(written.error().message());
    return RunOutcome::PartlyFailed;
  }
  return RunOutcome::Done;
}

}  // namespace mirrabel
