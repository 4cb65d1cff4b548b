#include "cli/Import.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analysis/DrawDateCheck.h"
#include "app/Application.h"
#include "app/SingleInstance.h"
#include "app/StandardError.h"
#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"
#include "cli/NewestDraw.h"
#include "cli/RestoreRuns.h"
#include "history/DrawsImport.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

// Far more than the largest history written as CSV (about 2.5 MB), and
// small enough to read whole: a larger file is not a file of draws.
constexpr std::size_t kLargestImportFile = 16u << 20;

Result<std::string> readImportFile(const std::string& path) {
  const std::string what = "cannot read " + quotedName(path);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return systemError(what, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemError(what, errno);
  if (S_ISDIR(info.st_mode)) return Error(what + ": it is a folder");
  std::string text;
  std::size_t done = 0;
  while (true) {
    // One byte more than the limit tells a file at the limit from a larger one.
    text.resize(std::min(kLargestImportFile + 1, done + (1u << 20)));
    const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError(what, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    if (done > kLargestImportFile) {
      return Error(quotedName(path) +
                   " is larger than 16 MiB, more than any file of draws; nothing was imported");
    }
  }
  text.resize(done);
  return text;
}

void reportRefused(const std::string& file, const DrawsImport& imported) {
  const std::string name = printableName(file);
  for (const RefusedLine& refused : imported.refused) {
    if (refused.line == 0) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), refused.problem.c_str());
    } else {
      std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), refused.line, refused.problem.c_str());
    }
  }
  if (imported.stoppedEarly) {
    std::fprintf(stderr, "%s: stopped after %d refused lines; the lines after were not checked\n",
                 name.c_str(), kMostRefusedLines);
  }
}

void reportIgnoredColumns(const std::string& file, const DrawsImport& imported) {
  if (imported.ignoredColumns.empty()) return;
  std::string names;
  for (const std::string& name : imported.ignoredColumns) {
    names += (names.empty() ? "" : ", ") + quotedName(name);
  }
  sayOnStderr(printableName(file) + ": columns not read: " + names);
}

// Draws after the made-up ones built into the program stand on them, and a
// draw dated after the next draw day cannot have been drawn yet: both are
// likely not what the user meant, and both are said, once.
void warnAboutImportedDraws(const DrawsImport& imported, const DrawHistory& before, bool append) {
  const std::vector<Draw>& madeUp = shippedDrawHistory().archive;
  if (append && before.archive.size() >= madeUp.size() &&
      std::equal(madeUp.begin(), madeUp.end(), before.archive.begin())) {
    sayOnStderr("warning: the draws were added after the " + std::to_string(madeUp.size()) +
                " made-up draws built into the program, which stay before them; to make a file "
                "of real draws the whole history, import it without --append (it must then hold "
                "every draw from draw 1)");
  }
  const DrawIndex newest = imported.history.lastDrawIndex();
  const std::chrono::sys_days today = localToday();
  DrawIndex firstBeyond = newest + 1;
  while (firstBeyond - 1 >= std::max(imported.firstNew, 2) &&
         isBeyondNextDraw(firstBeyond - 1, today)) {
    --firstBeyond;
  }
  if (firstBeyond > newest) return;
  const std::string newestDay = weekdayAndIsoDate(dateOfDraw(newest));
  if (firstBeyond == newest) {
    sayOnStderr("warning: draw " + std::to_string(newest) + ", " + newestDay +
                ", lies beyond the next draw after today: it cannot have been drawn yet");
  } else {
    sayOnStderr("warning: draws " + std::to_string(firstBeyond) + ".." + std::to_string(newest) +
                ", up to " + newestDay +
                ", lie beyond the next draw after today: they cannot have been drawn yet");
  }
}

// Every line is checked against the draws in use before anything on disk
// changes: a refused file leaves even a broken history file where it is.
Result<RunOutcome> importCsv(const Options& options, const std::filesystem::path& historyFile,
                             const std::function<Result<void>()>& makeFolder) {
  const std::string& file = options.actionPath;
  const Result<std::string> text = readImportFile(file);
  if (!text) return text.error();
  const Result<HistoryFileContents> inUse = readHistoryFile(historyFile);
  if (!inUse) return Error(inUse.error().message() + "; nothing was imported");
  const bool valid = inUse->kind == HistoryFileContents::Kind::Valid;
  const DrawHistory current = valid ? inUse->history : shippedDrawHistory();
  const DrawsImport imported =
      importDrawsFile(*text, current, options.append ? ImportMode::Append : ImportMode::Replace);
  reportIgnoredColumns(file, imported);
  if (!imported.accepted()) {
    reportRefused(file, imported);
    const std::size_t count = imported.refused.size();
    return Error("nothing was imported from " + quotedName(file) + ": " + std::to_string(count) +
                 (imported.stoppedEarly ? " or more" : "") +
                 (count == 1 ? " problem" : " problems"));
  }
  const DrawIndex newest = imported.history.lastDrawIndex();
  if (imported.firstNew > newest) {
    std::printf("%s holds no draw after the newest stored %s; nothing was written\n",
                quotedName(file).c_str(), newestDrawText(imported.history).c_str());
    return RunOutcome::Done;
  }
  if (Result<void> made = makeFolder(); !made) {
    sayOnStderr(made.error().message() + "; nothing was imported");
    return RunOutcome::PartlyFailed;
  }
  KnownUserFile known = inUse->known;
  if (inUse->kind == HistoryFileContents::Kind::Broken) {
    const Result<std::filesystem::path> aside =
        keepBrokenFileAside(historyFile, std::chrono::system_clock::now());
    if (!aside) {
      sayOnStderr(brokenFileText(historyFile, inUse->problem, std::nullopt) +
                  "; it could not be kept aside (" + aside.error().message() +
                  "); nothing was imported");
      return RunOutcome::PartlyFailed;
    }
    sayOnStderr(brokenFileText(historyFile, inUse->problem, *aside) +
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
  if (options.dataFile && inUse->kind == HistoryFileContents::Kind::Missing) {
    sayOnStderr(quotedName(historyFile.string()) + " did not exist yet; the import made it");
  }
  warnAboutImportedDraws(imported, current, options.append);
  if (options.append) {
    std::printf("added draws %d..%d from %s; the newest is %s\n", imported.firstNew, newest,
                quotedName(file).c_str(), newestDrawText(imported.history).c_str());
  } else {
    std::printf("read %d draws from %s; the newest is %s\n", newest, quotedName(file).c_str(),
                newestDrawText(imported.history).c_str());
  }
  if (saved->caveat) {
    sayOnStderr(saved->caveat->message());
    return RunOutcome::PartlyFailed;
  }
  return RunOutcome::Done;
}

// Who holds the lock and what to do about it.
std::string heldElsewhereText(const std::filesystem::path& historyFile) {
  const std::string holder = lockHolderText(instanceLockPath(historyFile));
  return holder + " is working on " + quotedName(historyFile.string()) +
         (holder.starts_with("the analyzer's window") ? "; close it first"
                                                      : "; try again once it has ended");
}

LockHolder holderOf(Options::Action action) {
  return action == Options::Action::ImportCsv ? LockHolder::Import : LockHolder::Restore;
}

}  // namespace

Result<RunOutcome> runHistoryChange(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  // A folder that is not there is made only by an import that goes
  // through: a refused one, or a restore, which finds nothing to restore,
  // leaves nothing on disk.
  const LockHolder holder = holderOf(options.action);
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
  std::optional<InstanceLock> lateLock;
  const auto makeFolder = [&]() -> Result<void> {
    if (!claim.folderLeft) return {};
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
