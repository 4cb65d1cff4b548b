#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/PickMethods.h"
#include "analysis/RandomSet.h"
#include "base/Result.h"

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
    ListIds,
    Help,
    Version
  };
  Action action = Action::Window;
  std::string actionPath;               // the FILE or DIR of --script, the exports and the import
  bool append = false;                  // --append, with --import-csv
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
};

// The FILE of --export-csv that means standard output.
inline constexpr const char* kStandardOutput = "-";

// A bad option gives a one-line error: an unknown or repeated option, a
// missing or empty value, a second action, or an option that has no effect
// with the chosen action.
Result<Options> parseCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string usageText();

}  // namespace mirrabel
