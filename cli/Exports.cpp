/*
 * Each run loads its draws through exportedDraws, renders them as text and hands the text to
 * standard output, a single file or a folder writer. The two folder exports build a list of file
 * names with callbacks that produce the contents, and the folder writer receives that list
 * together with a maker of guards for the protected files. A history that cannot be loaded, or a
 * protected output path, returns as an error; a failed write becomes an outcome through outcomeOf.
 */
#include "cli/Exports.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
  // stdout is buffered, so fwrite can succeed before the data has gone anywhere; the flush brings
  // an error such as a full disk to light while it can still be reported.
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
  // Dereferencing historyFileOf relies on exportedDraws, which returns an error when the same
  // options give no path.
  if (Result<void> allowed = refuseProtectedOutput(options.actionPath, *historyFileOf(options));
      !allowed) {
    return allowed.error();
  }
  return outcomeOf(writeOutputAtomically(
      options.actionPath, csv, protectedFilesGuard(options.actionPath, *historyFileOf(options))));
}

Result<RunOutcome> runExportAnalyses(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  const HistoryView view(*history);
  std::vector<FolderFile> files;
  for (const StoreCsv& file : analysesCsv()) {
    files.push_back(
        {file.fileName, [&view, &file](const CsvPieces& out) { file.write(view, out); }});
    // Each name is tried before writeAnalysesFolder starts, so one protected path stops the run
    // with no file written.
    if (Result<void> allowed = refuseProtectedOutput(
            std::filesystem::path(options.actionPath) / file.fileName, *historyFileOf(options));
        !allowed) {
      return allowed.error();
    }
  }
  // Kept in a local because the guard maker below holds a reference to it while the folder is
  // written.
  const std::filesystem::path historyFile = *historyFileOf(options);
  return outcomeOf(writeAnalysesFolder(options.actionPath, files,
                                       [&historyFile](const std::filesystem::path& output) {
                                         return protectedFilesGuard(output, historyFile);
                                       }));
}

Result<RunOutcome> runChanceReport(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  return outcomeOf(writeStandardOutput(chanceReportText(chanceReport(*history)), "the report"));
}

Result<RunOutcome> runChanceReportCsv(const Options& options) {
  const Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  // The callbacks in files refer to these texts, so the vector must outlive the call to
  // writeAnalysesFolder.
  const std::vector<AnalysisCsv> texts = chanceReportCsv(chanceReport(*history));
  std::vector<FolderFile> files;
  for (const AnalysisCsv& text : texts) {
    if (Result<void> allowed = refuseProtectedOutput(
            std::filesystem::path(options.actionPath) / text.fileName, *historyFileOf(options));
        !allowed) {
      return allowed.error();
    }
    files.push_back({text.fileName, [&text](const CsvPieces& out) { out(text.text); }});
  }
  const std::filesystem::path historyFile = *historyFileOf(options);
  return outcomeOf(writeAnalysesFolder(options.actionPath, files,
                                       [&historyFile](const std::filesystem::path& output) {
                                         return protectedFilesGuard(output, historyFile);
                                       }));
}

}  // namespace mirrabel
