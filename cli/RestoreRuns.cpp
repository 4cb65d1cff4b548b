/*
 * Carries out the two restores and says on standard output what came of them. One puts the backup
 * back through restoreHistoryBackup; the other reads the file, moves a broken one aside and saves
 * the built-in draws over a valid one. Neither takes an instance lock here: the caller claims it
 * first and must keep it during the call. Problems left over from a restore that worked are
 * caveats, which withCaveat turns into a message and PartlyFailed.
 */
#include "cli/RestoreRuns.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/StandardError.h"
#include "base/Quoted.h"
#include "cli/NewestDraw.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/HistoryRestore.h"

namespace mirrabel {

namespace {

RunOutcome withCaveat(const std::optional<Error>& caveat) {
  if (!caveat) return RunOutcome::Done;
  sayOnStderr(caveat->message());
  return RunOutcome::PartlyFailed;
}

}  // namespace

Result<RunOutcome> restoreBackup(const std::filesystem::path& historyFile) {
  const Result<HistoryRestored> restored = restoreHistoryBackup(historyFile);
  if (!restored) {
    sayOnStderr(restored.error().message());
    return RunOutcome::PartlyFailed;
  }
  // A broken file did not stop the restore; the user learns here under which name to find it.
  if (restored->brokenKeptAs) {
    sayOnStderr(quotedName(historyFile.string()) +
                " was not a history file the program can use; it was kept as " +
                quotedName(restored->brokenKeptAs->filename().string()));
  }
  const std::filesystem::path backup = historyBackupOf(historyFile);
  std::printf("restored %d draws from %s; the newest is %s; the draws they replaced are now %s\n",
              restored->history.lastDrawIndex(), quotedName(backup.string()).c_str(),
              newestDrawText(restored->history).c_str(),
              quotedName(backup.filename().string()).c_str());
  return withCaveat(restored->caveat);
}

Result<RunOutcome> restoreBuiltIn(const std::filesystem::path& historyFile) {
  const Result<HistoryFileContents> inUse = readHistoryFile(historyFile);
  if (!inUse) return Error(inUse.error().message() + "; nothing was restored");
  const DrawHistory shipped = shippedDrawHistory();
  if (inUse->kind == HistoryFileContents::Kind::Broken) {
    const Result<std::filesystem::path> aside =
        keepBrokenFileAside(historyFile, std::chrono::system_clock::now());
    if (!aside) {
      sayOnStderr(brokenFileText(historyFile, inUse->problem, std::nullopt) +
                  "; it could not be kept aside (" + aside.error().message() + ")");
      return RunOutcome::PartlyFailed;
    }
    sayOnStderr(brokenFileText(historyFile, inUse->problem, *aside));
  }
  // Covers the broken case too: the file has just been moved aside, so none is there now and the
  // built-in draws apply without being written.
  if (inUse->kind != HistoryFileContents::Kind::Valid) {
    std::printf(
        "there is no history file %s: the %d built-in draws are in use; nothing was written\n",
        quotedName(historyFile.string()).c_str(), shipped.lastDrawIndex());
    return RunOutcome::Done;
  }
  // What the read above found goes to the save along with the draws.
  KnownUserFile known = inUse->known;
  const Result<HistoryReplaced> saved = saveHistoryFileKeepingBackup(historyFile, shipped, known);
  if (!saved) {
    sayOnStderr(saved.error().message() + "; nothing was restored");
    return RunOutcome::PartlyFailed;
  }
  // No backup is named here, as no draws were replaced.
  if (saved->unchanged) {
    std::printf("%s holds the %d built-in draws already; nothing to change\n",
                quotedName(historyFile.string()).c_str(), shipped.lastDrawIndex());
    return RunOutcome::Done;
  }
  std::printf(
      "put back the %d built-in draws; the newest is %s; the draws they replaced are now %s\n",
      shipped.lastDrawIndex(), newestDrawText(shipped).c_str(),
      quotedName(historyBackupOf(historyFile).filename().string()).c_str());
  // Called after the success line, because the built-in draws are in place even when a caveat
  // follows.
  return withCaveat(saved->caveat);
}

}  // namespace mirrabel
