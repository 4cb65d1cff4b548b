#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/PickMethods.h"
#include "analysis/RandomSet.h"
#include "base/Result.h"
#include "history/Ticket.h"

namespace mirrabel {

// What the command line asks for.
struct Options {
  enum class Action {
    Window,
    Script,
    ExportCsv,
    ExportAnalyses,
    ChanceReport,
    ChanceReportCsv,
    ImportCsv,
    RestoreBackup,
    RestoreBuiltIn,
    ListBackups,
    Backtest,
    Tickets,
    TicketsCsv,
    AddTicket,
    RemoveTicket,
    ImportTickets,
    ListIds,
    Help,
    Version
  };
  Action action = Action::Window;
  // The FILE or DIR of --script, the exports and the imports, the NAME of
  // --remove-ticket.
  std::string actionPath;
  bool append = false;                  // --append, with --import-csv
  bool dryRun = false;                  // --dry-run, with --import-csv
  std::optional<std::string> columns;   // --columns SPEC, with --import-csv
  bool chance = false;                  // --chance, with --script
  bool speak = false;                   // --speak, with the window and --script
  std::optional<std::string> dataFile;  // --data
  std::optional<TimeOfDay> timeOfDay;   // --time-of-day HH:MM:SS.hh
  std::optional<int> scale;             // --scale N
  std::vector<PickMethod> methods;      // --methods LIST; empty: every method
  std::optional<int> fromDraw;          // --from K
  std::optional<int> toDraw;            // --to K
  std::optional<std::string> csvFile;   // --csv FILE, with --backtest
  std::optional<int> asOf;              // --as-of N: draws 1..N only
  // --tickets FILE: the ticket book, instead of the one beside the history.
  std::optional<std::string> ticketBook;
  // --add-ticket NUMBERS and its --first, --last, --name and --cost.
  Draw ticketNumbers{};
  std::optional<DrawIndex> ticketFirst;
  std::optional<DrawIndex> ticketLast;
  std::optional<std::string> ticketName;
  std::optional<Cents> ticketCost;
};

// The FILE of --export-csv that means standard output, and of --import-csv
// standard input.
inline constexpr const char* kStandardOutput = "-";
inline constexpr const char* kStandardInput = "-";

// A bad option gives a one-line error: an unknown or repeated option, a
// missing or empty value, a second action, or an option that has no effect
// with the chosen action.
Result<Options> parseCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string usageText();

}  // namespace mirrabel
