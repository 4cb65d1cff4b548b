/*
 * Prints what the history file and each of its backups hold, one line a file. Both kinds of line
 * get their text from contentsText, which reads the whole file and turns a failed read or broken
 * contents into words, so that one bad file does not end the list. Only a history path that cannot
 * be found out makes the run fail.
 */
#include "cli/BackupList.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "app/Application.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "cli/NewestDraw.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"

namespace mirrabel {

namespace {

// "2026-12-26 03:10:42", local time: when the file's bytes were written.
std::string savedText(const std::filesystem::path& path) {
  struct stat info {};
  // The file is looked up by name again after it was read, so it may be gone by now.
  if (::stat(path.c_str(), &info) != 0) return "at an unknown time";
  std::tm local{};
  ::localtime_r(&info.st_mtime, &local);
  // The text takes 19 characters and the closing zero.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return "saved " + std::string(text);
}

// What the file at `path` holds, after "<label> '<name>': "; nothing for a
// missing file.
std::optional<std::string> contentsText(const std::filesystem::path& path) {
  const Result<HistoryFileContents> read = readHistoryFile(path);
  if (!read) return read.error().message();
  switch (read->kind) {
    case HistoryFileContents::Kind::Missing:
      return std::nullopt;
    case HistoryFileContents::Kind::Broken:
      return "holds no valid draw history (" + read->problem + ")";
    case HistoryFileContents::Kind::Valid:
      break;
  }
  // Only a valid file gets here; the other kinds have returned above.
  return std::to_string(read->history.lastDrawIndex()) + " draws, the newest " +
         newestDrawText(read->history) + "; " + savedText(path);
}

}  // namespace

Result<RunOutcome> runListBackups(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  const std::optional<std::string> inUse = contentsText(*historyFile);
  std::printf("in use %s: %s\n", quotedName(historyFile->string()).c_str(),
              inUse ? inUse->c_str() : "no file yet, the built-in draws");
  const std::vector<std::filesystem::path> backups = historyBackupsOf(*historyFile);
  int listed = 0;
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const std::optional<std::string> held = contentsText(backups[i]);
    if (!held) continue;
    // The number is the place in the list of backups, not a count of the lines: if the first of
    // three is missing, the others still print as 2 and 3.
    std::printf("backup %zu %s: %s\n", i + 1, quotedName(backups[i].string()).c_str(),
                held->c_str());
    ++listed;
  }
  // Counts printed lines, so this also holds when backups were named but none of them exists.
  if (listed == 0) std::printf("no backups yet\n");
  return RunOutcome::Done;
}

}  // namespace mirrabel
