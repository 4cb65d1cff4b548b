#include "shell/Exports.h"

#include <cstdio>

#include "analysis/AnalysesExport.h"
#include "history/DrawStore.h"
#include "history/DrawsCsv.h"
#include "history/HistoryFile.h"
#include "shell/UserPaths.h"

namespace mirrabel {

namespace {

DrawHistory storedDraws(const Options& options) {
  LoadedHistory loaded =
      loadHistoryFile(options.dataFile ? std::filesystem::path(*options.dataFile) : defaultHistoryFile());
  if (!loaded.message.empty()) std::fprintf(stderr, "mirrabel: %s\n", loaded.message.c_str());
  return std::move(loaded.history);
}

int reportFailure(const std::string& error) {
  if (error.empty()) return 0;
  std::fprintf(stderr, "mirrabel: %s\n", error.c_str());
  return 2;
}

}  // namespace

int runExportCsv(const Options& options) {
  return reportFailure(writeDrawsCsv(storedDraws(options), options.actionPath));
}

int runExportAnalyses(const Options& options) {
  const DrawStore store(storedDraws(options));
  return reportFailure(exportAnalyses(store, options.actionPath));
}

}  // namespace mirrabel
