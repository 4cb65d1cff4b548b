#include <csignal>
#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "cli/BacktestAction.h"
#include "cli/BackupList.h"
#include "cli/Exports.h"
#include "cli/IdList.h"
#include "cli/Import.h"
#include "cli/TicketActions.h"
#include "cli/TicketChange.h"

namespace {

using mirrabel::Options;
using mirrabel::Result;
using mirrabel::RunOutcome;

Result<RunOutcome> run(const Options& options) {
  switch (options.action) {
    case Options::Action::Help:
      std::fputs(mirrabel::usageText().c_str(), stdout);
      return RunOutcome::Done;
    case Options::Action::Version:
      std::printf("Quorvane 'Mirrabel' Analyzer %s\n", MIRRABEL_VERSION);
      return RunOutcome::Done;
    case Options::Action::ListIds:
      std::fputs(mirrabel::idListText().c_str(), stdout);
      return RunOutcome::Done;
    case Options::Action::Window:
      return mirrabel::runWindow(options);
    case Options::Action::Script:
      return mirrabel::runScript(options);
    case Options::Action::ExportCsv:
      return mirrabel::runExportCsv(options);
    case Options::Action::ExportAnalyses:
      return mirrabel::runExportAnalyses(options);
    case Options::Action::Backtest:
      return mirrabel::runBacktestAction(options);
    case Options::Action::ChanceReport:
      return mirrabel::runChanceReport(options);
    case Options::Action::ChanceReportCsv:
      return mirrabel::runChanceReportCsv(options);
    case Options::Action::ImportCsv:
    case Options::Action::RestoreBackup:
    case Options::Action::RestoreBuiltIn:
      return mirrabel::runHistoryChange(options);
    case Options::Action::ListBackups:
      return mirrabel::runListBackups(options);
    case Options::Action::Tickets:
      return mirrabel::runTicketsReport(options);
    case Options::Action::TicketsCsv:
      return mirrabel::runTicketsCsv(options);
    case Options::Action::AddTicket:
    case Options::Action::RemoveTicket:
    case Options::Action::ImportTickets:
      return mirrabel::runTicketChange(options);
  }
  return RunOutcome::Done;
}

int fail(const char* message) {
  std::fprintf(stderr, "mirrabel: %s\n", message);
  return mirrabel::kExitBadUsage;
}

// What went to standard output must have reached it: a full disk or a closed
// pipe behind it is a failure too.
int flushedOutput(int code) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("mirrabel: cannot write to standard output\n", stderr);
    return code == 0 ? mirrabel::kExitPartlyFailed : code;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit (ulimit -f) a write would kill the program
  // mid-save; ignored, it fails with EFBIG and the save reports it.
  std::signal(SIGXFSZ, SIG_IGN);
  // Whatever escapes as an exception still ends in one line and exit code 2.
  try {
    const Result<Options> options = mirrabel::parseCommandLine(argc, argv);
    if (!options) return fail(options.error().message().c_str());
    const Result<RunOutcome> done = run(*options);
    if (!done) return flushedOutput(fail(done.error().message().c_str()));
    return flushedOutput(*done == RunOutcome::Done ? 0 : mirrabel::kExitPartlyFailed);
  } catch (const std::exception& error) {
    return fail(error.what());
  } catch (...) {
    return fail("stopped by an unexpected error");
  }
}
