#include "cli/Import.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/SingleInstance.h"
#include "app/StandardError.h"
#include "base/Quoted.h"
#include "cli/ImportReport.h"
#include "cli/ImportSource.h"
#include "cli/NewestDraw.h"
#include "cli/RestoreRuns.h"
#include "history/DrawsImport.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

// The draws in use: the history file's, or the built-in ones when it has
// none or a broken one.
struct DrawsInUse {
  HistoryFileContents contents;
  DrawHistory history;
};

Result<DrawsInUse> drawsInUse(const std::filesystem::path& historyFile) {
  Result<HistoryFileContents> inUse = readHistoryFile(historyFile);
  if (!inUse) return Error(inUse.error().message() + "; nothing was imported");
  const bool valid = inUse->kind == HistoryFileContents::Kind::Valid;
  DrawHistory history = valid ? inUse->history : shippedDrawHistory();
  return DrawsInUse{std::move(*inUse), std::move(history)};
}

// The import file read against the draws in use, and what was read said.
struct ReadImport {
  DrawsInUse inUse;
  DrawsImport imported;
};

Result<ReadImport> readImport(const Options& options, const std::filesystem::path& historyFile) {
  const Result<std::string> text = readImportSource(options.actionPath);
  if (!text) return text.error();
  Result<DrawsInUse> inUse = drawsInUse(historyFile);
  if (!inUse) return inUse.error();
  DrawsImport imported =
      importDrawsFile(*text, inUse->history,
                      options.append ? ImportMode::Append : ImportMode::Replace, options.columns);
  sayHowItWasRead(options.actionPath, imported);
  return ReadImport{std::move(*inUse), std::move(imported)};
}

// --dry-run: everything an import says, and nothing written, not even the
// lock; exit code 1 when the import would be refused.
Result<RunOutcome> dryRun(const Options& options, const std::filesystem::path& historyFile) {
  const std::string& file = options.actionPath;
  const Result<ReadImport> read = readImport(options, historyFile);
  if (!read) return read.error();
  const DrawsInUse& inUse = read->inUse;
  const DrawsImport& imported = read->imported;
  if (inUse.contents.kind == HistoryFileContents::Kind::Broken) {
    sayOnStderr(quotedName(historyFile.string()) + ": " + inUse.contents.problem +
                "; an import would keep it aside, and the built-in draws stand in for it");
  }
  if (!imported.accepted()) {
    sayOnStderr(refusalOf(file, imported, true).message());
    return RunOutcome::PartlyFailed;
  }
  if (imported.firstNew <= imported.history.lastDrawIndex()) {
    warnAboutImportedDraws(imported, inUse.history, options.append);
  }
  printWhatWouldBeImported(file, imported, options.append);
  return RunOutcome::Done;
}

// Every line is checked against the draws in use before anything on disk
// changes: a refused file leaves even a broken history file where it is.
Result<RunOutcome> importCsv(const Options& options, const std::filesystem::path& historyFile) {
  const std::string& file = options.actionPath;
  const Result<ReadImport> read = readImport(options, historyFile);
  if (!read) return read.error();
  const HistoryFileContents& inUse = read->inUse.contents;
  const DrawHistory& current = read->inUse.history;
  const DrawsImport& imported = read->imported;
  if (!imported.accepted()) return refusalOf(file, imported);
  const DrawIndex newest = imported.history.lastDrawIndex();
  if (imported.firstNew > newest) {
    std::printf("%s holds no draw after the newest stored %s; nothing was written\n",
                importSourceName(file).c_str(), newestDrawText(imported.history).c_str());
    return RunOutcome::Done;
  }
  if (inUse.kind == HistoryFileContents::Kind::Broken) {
    const Result<std::filesystem::path> aside =
        keepBrokenFileAside(historyFile, std::chrono::system_clock::now());
    const std::string problem = quotedName(historyFile.string()) + ": " + inUse.problem;
    if (!aside) {
      sayOnStderr(problem + "; it could not be kept aside (" + aside.error().message() +
                  "); nothing was imported");
      return RunOutcome::PartlyFailed;
    }
    sayOnStderr(problem + "; it was kept as " + quotedName(aside->filename().string()) +
                " and the built-in draws stood in for it");
  }
  const Result<HistoryReplaced> saved =
      saveHistoryFileKeepingBackup(historyFile, imported.history, current);
  if (!saved) {
    sayOnStderr(saved.error().message() + "; nothing was imported");
    return RunOutcome::PartlyFailed;
  }
  warnAboutImportedDraws(imported, current, options.append);
  if (options.append) {
    std::printf("added draws %d..%d from %s; the newest is %s\n", imported.firstNew, newest,
                importSourceName(file).c_str(), newestDrawText(imported.history).c_str());
  } else {
    std::printf("read %d draws from %s; the newest is %s\n", newest, importSourceName(file).c_str(),
                newestDrawText(imported.history).c_str());
  }
  if (saved->caveat) {
    sayOnStderr(saved->caveat->message());
    return RunOutcome::PartlyFailed;
  }
  return RunOutcome::Done;
}

LockHolder holderOf(Options::Action action) {
  return action == Options::Action::ImportCsv ? LockHolder::Import : LockHolder::Restore;
}

}  // namespace

Result<RunOutcome> runHistoryChange(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  if (options.action == Options::Action::ImportCsv && options.dryRun) {
    return dryRun(options, *historyFile);
  }
  const std::filesystem::path lockFile = instanceLockPath(*historyFile);
  const Result<std::optional<InstanceLock>> lock =
      acquireInstanceLock(lockFile, holderOf(options.action));
  if (!lock) {
    sayOnStderr(lock.error().message() + "; going on without the check for another instance");
  } else if (!lock->has_value()) {
    const std::string holder = lockHolderText(lockFile);
    sayOnStderr(holder + " is working on " + quotedName(historyFile->string()) +
                (holder.starts_with("the analyzer's window") ? "; close it first"
                                                             : "; try again once it has ended") +
                " (nothing was written)");
    return RunOutcome::PartlyFailed;
  } else if (Result<void> cleared = clearInterruptedWrites(*historyFile); !cleared) {
    // Only the lock's holder may clear what killed writes left.
    sayOnStderr(cleared.error().message());
  }
  switch (options.action) {
    case Options::Action::RestoreBackup:
      return restoreBackup(*historyFile);
    case Options::Action::RestoreBuiltIn:
      return restoreBuiltIn(*historyFile);
    default:
      return importCsv(options, *historyFile);
  }
}

}  // namespace mirrabel
