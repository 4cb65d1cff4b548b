/*
 * Runs an import or a restore of the history file under one instance lock. runHistoryChange finds
 * the file, lets a dry run go before any lock is claimed, then hands on to a restore or to
 * importCsv. An import first reads its source and the draws in use, and checks one against the
 * other; next come the missing folder, the move of a broken history file and the save, in that
 * order. What was known of the file at the first read is passed on to the save, corrected when the
 * file has moved.
 */
#include "cli/Import.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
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
  // Keeps the kind and problem of the file as read, since history alone does not tell built-in
  // draws from stored ones.
  HistoryFileContents contents;
  DrawHistory history;
};

Result<DrawsInUse> drawsInUse(const std::filesystem::path& historyFile) {
  Result<HistoryFileContents> inUse = readHistoryFile(historyFile);
  if (!inUse) return Error(inUse.error().message() + "; nothing was imported");
  const bool valid = inUse->kind == HistoryFileContents::Kind::Valid;
  // Copied, not moved, so the contents still hold their own history when they go into the result.
  DrawHistory history = valid ? inUse->history : shippedDrawHistory();
  return DrawsInUse{std::move(*inUse), std::move(history)};
}

// The import file read against the draws in use, and what was read said.
struct ReadImport {
  DrawsInUse inUse;
  DrawsImport imported;
};

Result<ReadImport> readImport(const Options& options, const std::filesystem::path& historyFile) {
  // The source comes first: when it cannot be read, the history file is not even opened.
  const Result<std::string> text = readImportSource(options.actionPath);
  if (!text) return text.error();
  Result<DrawsInUse> inUse = drawsInUse(historyFile);
  if (!inUse) return inUse.error();
  DrawsImport imported =
      importDrawsFile(*text, inUse->history,
                      options.append ? ImportMode::Append : ImportMode::Replace, options.columns);
  // Said before a caller asks whether the import was accepted, so the notes appear for a refused
  // file too.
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
    sayOnStderr(brokenFileText(historyFile, inUse.contents.problem, std::nullopt) +
                "; an import would keep it aside, and the built-in draws stand in for it");
  }
  if (!imported.accepted()) {
    sayOnStderr(refusalOf(file, imported, true).message());
    return RunOutcome::PartlyFailed;
  }
  // firstNew past the newest draw means the file adds nothing: with newest 1014 and firstNew 1015
  // there is no draw to warn about.
  if (imported.firstNew <= imported.history.lastDrawIndex()) {
    warnAboutImportedDraws(imported, inUse.history, options.append);
  }
  printWhatWouldBeImported(file, imported, options.append);
  return RunOutcome::Done;
}

// Every line is checked against the draws in use before anything on disk
// changes: a refused file leaves even a broken history file where it is.
Result<RunOutcome> importCsv(const Options& options, const std::filesystem::path& historyFile,
                             const std::function<Result<void>()>& makeFolder) {
  const std::string& file = options.actionPath;
  const Result<ReadImport> read = readImport(options, historyFile);
  if (!read) return read.error();
  const HistoryFileContents& inUse = read->inUse.contents;
  const DrawHistory& current = read->inUse.history;
  const DrawsImport& imported = read->imported;
  if (!imported.accepted()) return refusalOf(file, imported);
  const DrawIndex newest = imported.history.lastDrawIndex();
  // Leaves before the folder is made or a broken file moved, so the message that nothing was
  // written holds.
  if (imported.firstNew > newest) {
    std::printf("%s holds no draw after the newest stored %s; nothing was written\n",
                importSourceName(file).c_str(), newestDrawText(imported.history).c_str());
    return RunOutcome::Done;
  }
  // The first step that may change the disk; a failure here leaves a broken history file where it
  // was.
  if (Result<void> made = makeFolder(); !made) {
    sayOnStderr(made.error().message() + "; nothing was imported");
    return RunOutcome::PartlyFailed;
  }
  // A copy, because it must describe the file as the save will find it, and moving a broken file
  // aside changes that.
  KnownUserFile known = inUse.known;
  if (inUse.kind == HistoryFileContents::Kind::Broken) {
    const Result<std::filesystem::path> aside =
        keepBrokenFileAside(historyFile, std::chrono::system_clock::now());
    if (!aside) {
      sayOnStderr(brokenFileText(historyFile, inUse.problem, std::nullopt) +
                  "; it could not be kept aside (" + aside.error().message() +
                  "); nothing was imported");
      return RunOutcome::PartlyFailed;
    }
    sayOnStderr(brokenFileText(historyFile, inUse.problem, *aside) +
                "; the built-in draws stood in for it");
    // The broken file has gone aside: no file is there now.
    known.missing = true;
    known.bytes.clear();
  }
  const Result<HistoryReplaced> saved =
      saveHistoryFileKeepingBackup(historyFile, imported.history, known);
  if (!saved) {
    sayOnStderr(saved.error().message() + "; nothing was imported");
    return RunOutcome::PartlyFailed;
  }
  if (saved->unchanged) {
    std::printf("%s holds the %d draws already stored; nothing to change\n",
                quotedName(file).c_str(), newest);
    return RunOutcome::Done;
  }
  if (options.dataFile && inUse.kind == HistoryFileContents::Kind::Missing) {
    sayOnStderr(quotedName(historyFile.string()) + " did not exist yet; the import made it");
  }
  // Judged against the draws as they were before the save; firstNew is known to be at most newest
  // here.
  warnAboutImportedDraws(imported, current, options.append);
  if (options.append) {
    std::printf("added draws %d..%d from %s; the newest is %s\n", imported.firstNew, newest,
                importSourceName(file).c_str(), newestDrawText(imported.history).c_str());
  } else {
    std::printf("read %d draws from %s; the newest is %s\n", newest, importSourceName(file).c_str(),
                newestDrawText(imported.history).c_str());
  }
  // The draws are stored and the success line is out by now; a caveat just adds its message and
  // turns the outcome into PartlyFailed.
  if (saved->caveat) {
    sayOnStderr(saved->caveat->message());
    return RunOutcome::PartlyFailed;
  }
  return RunOutcome::Done;
}

// Any action other than ImportCsv counts as a restore.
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
  // A folder that is not there is made only by an import that goes
  // through: a refused one, or a restore, which finds nothing to restore,
  // leaves nothing on disk.
  const LockHolder holder = holderOf(options.action);
  // Lives to the end of the function, so a lock it holds covers reading, checking and saving
  // alike.
  InstanceClaim claim = claimInstance(*historyFile, holder, MissingFolder::LeaveUntilSave);
  if (claim.heldElsewhere) {
    sayOnStderr(heldElsewhereText(*historyFile) + " (nothing was written)");
    return RunOutcome::PartlyFailed;
  }
  // Without the lock another instance could be changing the file now.
  if (!claim.changesRefused.empty()) {
    sayOnStderr(claim.changesRefused + "; nothing was written");
    return RunOutcome::PartlyFailed;
  }
  // Outside the lambda, so that a lock taken in makeFolder lasts through the save instead of
  // ending with the lambda.
  std::optional<InstanceLock> lateLock;
  const auto makeFolder = [&]() -> Result<void> {
    if (!claim.folderLeft) return {};
    // Time has passed since the first claim, so the second one is asked the same two questions
    // before anything is saved.
    InstanceClaim late =
        claimInstance(*historyFile, holder,
                      options.dataFile ? MissingFolder::MakeNow : MissingFolder::MakeWithParents);
    if (late.heldElsewhere) return Error(heldElsewhereText(*historyFile));
    if (!late.changesRefused.empty()) return Error(late.changesRefused);
    lateLock = std::move(late.lock);
    return {};
  };
  switch (options.action) {
    case Options::Action::RestoreBackup:
      return restoreBackup(*historyFile);
    case Options::Action::RestoreBuiltIn:
      return restoreBuiltIn(*historyFile);
    default:
      return importCsv(options, *historyFile, makeFolder);
  }
}

}  // namespace mirrabel
