#include "cli/Import.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "analysis/DrawDateCheck.h"
#include "app/Application.h"
#include "app/SingleInstance.h"
#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"
#include "history/Calendar.h"
#include "history/DrawsImport.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

// Far more than the largest history written as CSV (about 2.5 MB), and
// small enough to read whole: a larger file is not a file of draws.
constexpr std::size_t kLargestImportFile = 16u << 20;

void sayOnStderr(const std::string& line) {
  std::fprintf(stderr, "mirrabel: %s\n", line.c_str());
}

Result<std::string> readImportFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return systemError("cannot read " + path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemError("cannot read " + path, errno);
  if (S_ISDIR(info.st_mode)) return Error("cannot read " + path + ": it is a folder");
  std::string text;
  std::size_t done = 0;
  while (true) {
    // One byte more than the limit tells a file at the limit from a larger one.
    text.resize(std::min(kLargestImportFile + 1, done + (1u << 20)));
    const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError("cannot read " + path, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    if (done > kLargestImportFile) {
      return Error(path + " is larger than 16 MiB, more than any file of draws; nothing was " +
                   "imported");
    }
  }
  text.resize(done);
  return text;
}

// The draws the program uses now: the history file's, else the built-in
// draws. A broken file has been kept aside by the load, as at start-up; a
// file that cannot be read is still there and must not be replaced.
Result<DrawHistory> drawsInUse(const std::filesystem::path& historyFile) {
  Result<std::optional<DrawHistory>> loaded = loadHistoryFile(historyFile);
  if (loaded) return loaded->has_value() ? std::move(**loaded) : shippedDrawHistory();
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(historyFile, error))) {
    return loaded.error();
  }
  sayOnStderr(loaded.error().message() + "; the built-in draws stand in for it");
  return shippedDrawHistory();
}

std::string newestText(const DrawHistory& history) {
  const DrawIndex newest = history.lastDrawIndex();
  const DrawDate date = dateOfDraw(newest);
  char text[64];
  std::snprintf(text, sizeof text, "draw %d, %s %04d-%02d-%02d", newest,
                std::string(date.weekdayName).c_str(), date.year, date.month, date.day);
  return text;
}

void reportRefused(const std::string& file, const DrawsImport& imported) {
  for (const RefusedLine& refused : imported.refused) {
    if (refused.line == 0) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), refused.problem.c_str());
    } else {
      std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), refused.line, refused.problem.c_str());
    }
  }
  if (imported.stoppedEarly) {
    std::fprintf(stderr, "%s: stopped after %d refused lines; the lines after were not checked\n",
                 file.c_str(), kMostRefusedLines);
  }
}

void reportIgnoredColumns(const std::string& file, const DrawsImport& imported) {
  if (imported.ignoredColumns.empty()) return;
  std::string names;
  for (const std::string& name : imported.ignoredColumns) {
    names += (names.empty() ? "" : ", ") + quotedName(name);
  }
  sayOnStderr(file + ": columns not read: " + names);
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

Result<RunOutcome> importCsv(const Options& options, const std::filesystem::path& historyFile) {
  const std::string& file = options.actionPath;
  const Result<std::string> text = readImportFile(file);
  if (!text) return text.error();
  const Result<DrawHistory> current = drawsInUse(historyFile);
  if (!current) return Error(current.error().message() + "; nothing was imported");
  const DrawsImport imported =
      importDrawsFile(*text, *current, options.append ? ImportMode::Append : ImportMode::Replace);
  reportIgnoredColumns(file, imported);
  if (!imported.accepted()) {
    reportRefused(file, imported);
    return Error("nothing was imported from " + file + ": " +
                 std::to_string(imported.refused.size()) +
                 (imported.stoppedEarly ? " or more" : "") +
                 (imported.refused.size() == 1 ? " problem" : " problems"));
  }
  const DrawIndex newest = imported.history.lastDrawIndex();
  if (imported.firstNew > newest) {
    std::printf("%s holds no draw after the newest stored %s; nothing was written\n", file.c_str(),
                newestText(imported.history).c_str());
    return RunOutcome::Done;
  }
  if (Result<void> saved = saveHistoryFileKeepingBackup(historyFile, imported.history, *current);
      !saved) {
    return Error(saved.error().message() + "; nothing was imported");
  }
  warnAboutImportedDraws(imported, *current, options.append);
  if (options.append) {
    std::printf("added draws %d..%d from %s; the newest is %s\n", imported.firstNew, newest,
                file.c_str(), newestText(imported.history).c_str());
  } else {
    std::printf("read %d draws from %s; the newest is %s\n", newest, file.c_str(),
                newestText(imported.history).c_str());
  }
  return RunOutcome::Done;
}

Result<RunOutcome> restoreBackup(const std::filesystem::path& historyFile) {
  const std::filesystem::path backup = historyBackupOf(historyFile);
  const Result<std::optional<DrawHistory>> kept = loadHistoryFile(backup);
  if (!kept) return Error(kept.error().message() + "; nothing was restored");
  if (!kept->has_value()) return Error("there is no backup " + backup.string() + " to restore");
  const Result<DrawHistory> current = drawsInUse(historyFile);
  if (!current) return Error(current.error().message() + "; nothing was restored");
  if (Result<void> saved = saveHistoryFile(historyFile, **kept); !saved) {
    return Error(saved.error().message() + "; nothing was restored");
  }
  std::printf("restored %d draws from %s; the newest is %s\n", (*kept)->lastDrawIndex(),
              backup.string().c_str(), newestText(**kept).c_str());
  // The draws just replaced become the backup: a second restore undoes the first.
  if (Result<void> swapped =
          writeFileAtomically(backup, serializeDrawHistory(*current), FileAccess::Private);
      !swapped) {
    sayOnStderr("the draws that were replaced could not be kept as the backup: " +
                swapped.error().message());
    return RunOutcome::PartlyFailed;
  }
  return RunOutcome::Done;
}

}  // namespace

Result<RunOutcome> runHistoryChange(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  const Result<std::filesystem::path> lockFile = instanceLockPath(*historyFile);
  const Result<std::optional<InstanceLock>> lock =
      lockFile ? acquireInstanceLock(*lockFile)
               : Result<std::optional<InstanceLock>>(lockFile.error());
  if (!lock) {
    sayOnStderr(lock.error().message() + "; going on without the check for another instance");
  } else if (!lock->has_value()) {
    sayOnStderr("the analyzer is running with " + historyFile->string() +
                "; close it first (nothing was written)");
    return RunOutcome::PartlyFailed;
  }
  if (options.action == Options::Action::RestoreBackup) return restoreBackup(*historyFile);
  return importCsv(options, *historyFile);
}

}  // namespace mirrabel
