#include "cli/Exports.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "analysis/AnalysesExport.h"
#include "analysis/ChanceReport.h"
#include "analysis/ChanceReportText.h"
#include "app/Application.h"
#include "app/ProtectedFiles.h"
#include "app/StandardError.h"
#include "base/AtomicFile.h"
#include "base/Quoted.h"
#include "cli/AnalysesFolder.h"
#include "cli/ExportedDraws.h"
#include "history/DrawStore.h"
#include "history/DrawsCsv.h"

namespace mirrabel {

namespace {

Result<void> writeStandardOutput(const std::string& text, const char* what) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return Error(std::string("cannot write ") + what + " to standard output");
  }
  return {};
}

RunOutcome outcomeOf(const Result<void>& written) {
  if (written) return RunOutcome::Done;
  sayOnStderr(written.error().message());
  return RunOutcome::PartlyFailed;
}

}  // namespace

Result<RunOutcome> runExportCsv(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const std::string csv = drawsCsv(*history);
  if (options.actionPath == kStandardOutput)
    return outcomeOf(writeStandardOutput(csv, "the draws"));
  if (Result<void> allowed = refuseProtectedOutput(options.actionPath, *historyFileOf(options));
      !allowed) {
    return allowed.error();
  }
  return outcomeOf(writeFileAtomically(options.actionPath, csv));
}

Result<RunOutcome> runExportAnalyses(const Options& options) {
  Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const std::vector<AnalysisCsv> files = analysesCsv(DrawStore(std::move(*history)));
  for (const AnalysisCsv& file : files) {
    const std::filesystem::path written = std::filesystem::path(options.actionPath) / file.fileName;
    if (Result<void> allowed = refuseProtectedOutput(written, *historyFileOf(options)); !allowed) {
      return allowed.error();
    }
  }
  return outcomeOf(writeAnalysesFolder(options.actionPath, files));
}

Result<RunOutcome> runChanceReport(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  return outcomeOf(writeStandardOutput(chanceReportText(chanceReport(*history)), "the report"));
}

Result<RunOutcome> runChanceReportCsv(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  return outcomeOf(
      writeAnalysesFolder(options.actionPath, chanceReportCsv(chanceReport(*history))));
}

}  // namespace mirrabel
