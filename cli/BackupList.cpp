/*
 * Lists the history file in use and its backups, one line each, with the draw count, the newest
 * draw and the time saved, or why the file can't be used. Each name goes through the same steps:
 * its status, its kind, then its contents. What was found comes back as a small record, from which
 * the caller picks the wording and the outcome. Only a file that can't be read makes the run
 * PartlyFailed; a refused or broken one is just described.
 */
#include "cli/BackupList.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "app/Application.h"
#include "base/Quoted.h"
#include "cli/NewestDraw.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"

namespace mirrabel {

namespace {

// "2026-12-26 03:10:42", local time: when the file's bytes were written.
std::string savedText(const Folder& folder, const std::string& name) {
  // The link itself is looked at, not its target. A failure here costs only the time, not the
  // whole line.
  struct stat info {};
  if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return "at an unknown time";
  }
  std::tm local{};
  ::localtime_r(&info.st_mtime, &local);
  // The format gives 19 characters for a four-digit year, so 32 leaves room for the ending zero.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return "saved " + std::string(text);
}

// What one name beside the history holds, after "<label> '<name>': ".
struct Listed {
  // No such file: text stays empty, and the caller words it or skips the name.
  bool missing = false;
  // The system failed to give the status or the contents; this is what lowers the outcome.
  bool unreadable = false;
  std::string text;
};

// "cannot read it: Input/output error": the line names the file already.
std::string unreadableText(const Folder& folder, const std::string& name, const Error& error) {
  const std::string& message = error.message();
  const std::string shown = quotedName(folder.pathOf(name).string()) + ": ";
  // Cuts the part that repeats the path, so "cannot look at '/h/a': Input/output error" becomes
  // "cannot read it: Input/output error". A message that starts with neither form is returned
  // whole.
  for (const std::string& said : {"cannot read " + shown, "cannot look at " + shown}) {
    if (message.starts_with(said)) return "cannot read it: " + message.substr(said.size());
  }
  return message;
}

// Every name is looked at in the history's folder and never through a
// link: a link or anything but a regular file there is refused by name, as
// every change of the history refuses it.
Listed listed(const Folder& folder, const std::string& name) {
  const Result<std::optional<struct stat>> status = folder.statusOf(name);
  if (!status) return {false, true, unreadableText(folder, name, status.error())};
  // The status was obtained but is empty: nothing has that name.
  if (!*status) return {true, false, {}};
  if (std::optional<std::string> why = whyNotARegularFile(**status)) {
    return {false, false, "refused: it " + *why};
  }
  const Result<HistoryFileContents> read = readHistoryFileIn(folder, name);
  if (!read) return {false, true, unreadableText(folder, name, read.error())};
  switch (read->kind) {
    // The file can still vanish between the status check and the read, so it is handled here too.
    case HistoryFileContents::Kind::Missing:
      return {true, false, {}};
    case HistoryFileContents::Kind::Broken:
      return {false, false,
              "not a history file the program can use: " + problemInUsersWords(read->problem)};
    case HistoryFileContents::Kind::Valid:
      break;
  }
  return {false, false,
          std::to_string(read->history.lastDrawIndex()) + " draws, the newest " +
              newestDrawText(read->history) + "; " + savedText(folder, name)};
}

}  // namespace

Result<RunOutcome> runListBackups(const Options& options) {
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  const std::string shownHistory = quotedName(historyFile->string());
  // Tells a folder that does not exist, which is a normal first start and ends in Done, from one
  // that can't be opened, which is an error.
  bool missingFolder = false;
  const Result<HistoryPlace> place = historyPlaceOf(*historyFile, &missingFolder);
  if (!place && missingFolder) {
    std::printf("in use %s: no file yet, the built-in draws\nno backups yet\n",
                shownHistory.c_str());
    return RunOutcome::Done;
  }
  if (!place) {
    return Error("cannot read " + shownHistory + ": " + place.error().message());
  }
  RunOutcome outcome = RunOutcome::Done;
  const Listed inUse = listed(place->folder, place->name);
  if (inUse.unreadable) outcome = RunOutcome::PartlyFailed;
  std::printf("in use %s: %s\n", shownHistory.c_str(),
              inUse.missing ? "no file yet, the built-in draws" : inUse.text.c_str());
  const std::vector<std::string> backups = backupNamesOf(place->name);
  int shown = 0;
  // The number is the name's place in the list, not a count of lines: when the first backup is
  // missing and the second is there, the only line says "backup 2".
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const Listed held = listed(place->folder, backups[i]);
    if (held.missing) continue;
    if (held.unreadable) outcome = RunOutcome::PartlyFailed;
    std::printf("backup %zu %s: %s\n", i + 1,
                quotedName(place->folder.pathOf(backups[i]).string()).c_str(), held.text.c_str());
    ++shown;
  }
  // Refused, broken and unreadable backups were counted as shown, so this line appears only when
  // every name was missing.
  if (shown == 0) std::printf("no backups yet\n");
  return outcome;
}

}  // namespace mirrabel
