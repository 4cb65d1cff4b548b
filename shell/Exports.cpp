/*
 * Loads the draws, turns them into CSV and writes them to standard output, a file or a folder.
 * Draws that cannot be loaded come back to the caller as an Error. A failed write is instead
 * reported on standard error here and comes back as RunOutcome::PartlyFailed.
 */
#include "shell/Exports.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "analysis/AnalysesExport.h"
#include "base/AtomicFile.h"
#include "base/Quoted.h"
#include "history/DrawStore.h"
#include "history/DrawsCsv.h"
#include "shell/AnalysesFolder.h"
#include "shell/ExportedDraws.h"
#include "shell/StandardError.h"

namespace mirrabel {

namespace {

Result<void> writeStandardOutput(const std::string& text) {
  // Output to stdout may be buffered, so fwrite can accept all the text and the failure show only
  // when fflush passes it on.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return Error("cannot write the draws to standard output");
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
  if (options.actionPath == kStandardOutput) return outcomeOf(writeStandardOutput(csv));
  return outcomeOf(writeOutputAtomically(options.actionPath, csv));
}

Result<RunOutcome> runExportAnalyses(const Options& options) {
  Result<DrawHistory> history = exportedDraws(options);
  if (!history) return history.error();
  // The history is not const here, so that it can be moved into the store.
  const DrawStore store(std::move(*history));
  return outcomeOf(writeAnalysesFolder(options.actionPath, analysesCsv(), store));
}

}  // namespace mirrabel
