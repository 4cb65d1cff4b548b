/*
 * Runs a backtest over a span of the history's draws and delivers the result as a report, a CSV
 * file or both. The draws are loaded first, because the span's limits depend on the newest one;
 * the span, the methods and a seed then go to the backtest. A CSV meant for standard output takes
 * the report's place, while a CSV file is written before the report is printed.
 */
#include "cli/BacktestAction.h"

#include <cstdio>
#include <string>

#include "analysis/Backtest.h"
#include "analysis/BacktestReport.h"
#include "app/Application.h"
#include "app/ProtectedFiles.h"
#include "app/StandardError.h"
#include "base/AtomicFile.h"
#include "cli/ExportedDraws.h"

namespace mirrabel {

namespace {

// An omitted end falls back to the first draw that can be picked for, or to the newest. With 1000
// draws, --from 300 --to 250 passes the first check and fails the second, whose message gives
// 300..1000 as the range.
Result<BacktestSpan> spanOf(const Options& options, DrawIndex newest) {
  const DrawIndex from = options.fromDraw.value_or(kFirstPickedDraw);
  const DrawIndex to = options.toDraw.value_or(newest);
  // Checked before the range text is built: with 100 draws that range would read 209..100.
  if (newest < kFirstPickedDraw) {
    return Error("the history holds " + std::to_string(newest) + " draws: a backtest needs " +
                 std::to_string(kFirstPickedDraw) + " or more");
  }
  const std::string range = std::to_string(kFirstPickedDraw) + ".." + std::to_string(newest);
  if (from < kFirstPickedDraw || from > newest) {
    return Error("--from wants a draw in " + range + " (the first 208 draws fill the table" +
                 " the picks come from), not " + std::to_string(from));
  }
  if (to < from || to > newest) {
    return Error("--to wants a draw in " + std::to_string(from) + ".." + std::to_string(newest) +
                 ", not " + std::to_string(to));
  }
  return BacktestSpan{from, to};
}

Result<void> writeStandardOutput(const std::string& text) {
  // The flush is part of the check: fwrite may only fill the buffer, and a full disk or closed
  // pipe then shows up when it is flushed.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return Error("cannot write the backtest to standard output");
  }
  return {};
}

}  // namespace

Result<RunOutcome> runBacktestAction(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const Result<BacktestSpan> span = spanOf(options, history->lastDrawIndex());
  if (!span) return span.error();
  std::vector<PickMethod> methods = options.methods;
  // No method named means all of them.
  if (methods.empty()) methods.assign(kAllPickMethods.begin(), kAllPickMethods.end());
  const TimeOfDay seed = options.timeOfDay.value_or(systemTimeOfDay());
  const Backtest backtest = runBacktest(history->archive, *span, methods, seed);

  // False when no CSV was asked for, since an empty optional equals no value.
  if (options.csvFile == kStandardOutput) {
    const Result<void> written = writeStandardOutput(backtestCsv(backtest));
    if (!written) return written.error();
    return RunOutcome::Done;
  }
  RunOutcome outcome = RunOutcome::Done;
  if (options.csvFile) {
    // A refused path ends the run before anything is written or printed, unlike a failed write
    // below, which still lets the report out.
    if (Result<void> allowed = refuseProtectedOutput(*options.csvFile, *historyFileOf(options));
        !allowed) {
      return allowed.error();
    }
    if (Result<void> written =
            writeOutputAtomically(*options.csvFile, backtestCsv(backtest),
                                  protectedFilesGuard(*options.csvFile, *historyFileOf(options)));
        !written) {
      sayOnStderr(written.error().message());
      outcome = RunOutcome::PartlyFailed;
    }
  }
  if (Result<void> printed = writeStandardOutput(backtestReportText(backtest)); !printed) {
    return printed.error();
  }
  return outcome;
}

}  // namespace mirrabel
