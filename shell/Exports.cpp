#include "shell/Exports.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "analysis/AnalysesExport.h"
#include "base/AtomicFile.h"
#include "history/DrawStore.h"
#include "history/DrawsCsv.h"
#include "history/HistoryFile.h"
#include "shell/Application.h"

namespace mirrabel {

namespace {

Result<DrawHistory> storedDraws(const Options& options) {
  Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  StartingDraws draws = startingDraws(*historyFile);
  if (draws.problem) std::fprintf(stderr, "mirrabel: %s\n", draws.problem->message().c_str());
  return std::move(draws.history);
}

}  // namespace

Result<void> runExportCsv(const Options& options) {
  Result<DrawHistory> history = storedDraws(options);
  if (!history) return history.error();
  return writeFileAtomically(options.actionPath, drawsCsv(*history));
}

Result<void> runExportAnalyses(const Options& options) {
  Result<DrawHistory> history = storedDraws(options);
  if (!history) return history.error();
  const std::filesystem::path folder(options.actionPath);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error("cannot make the folder " + folder.string() + ": " + error.message());
  for (const AnalysisCsv& file : analysesCsv(DrawStore(std::move(*history)))) {
    if (Result<void> written = writeFileAtomically(folder / file.fileName, file.text); !written) {
      return written;
    }
  }
  return {};
}

}  // namespace mirrabel
