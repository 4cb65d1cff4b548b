#include "app/ProtectedFiles.h"

#include <sys/stat.h>

#include <string>
#include <system_error>
#include <vector>

#include "app/SingleInstance.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "history/HistoryBackup.h"
#include "history/TicketBookFile.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// The one spelling of the file a write of `path` would replace.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  const fs::path target = linkTarget(path);
  fs::path whole = fs::weakly_canonical(fs::absolute(target, error), error);
  return error ? target.lexically_normal() : whole;
}

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `path`, the spelling of a protected file, is the file a write of
// the output replaces: it resolves to `written`, or it is the same file as
// the output (`output`, when that exists) under another name. Resolving
// walks every folder of the path, a few system calls each, and every output
// of a script is checked against eight files: a file that is not a link
// keeps its name when resolved, so one of another name than the output's is
// told apart by one lstat, which also tells which file it is.
bool isProtectedOutput(const fs::path& path, const fs::path& written, const struct stat* output) {
  struct stat status {};
  const bool exists = ::lstat(path.c_str(), &status) == 0;
  const bool link = exists && S_ISLNK(status.st_mode);
  if ((link || path.filename() == written.filename()) && resolved(path) == written) return true;
  if (output == nullptr || !exists) return false;
  if (link && ::stat(path.c_str(), &status) != 0) return false;
  return sameFile(status, *output);
}

}  // namespace

Result<void> refuseProtectedOutput(const fs::path& output, const fs::path& historyFile) {
  struct Protected {
    fs::path path;
    std::string what;
  };
  std::vector<Protected> files{{historyFile, "the history file"},
                               {instanceLockPath(historyFile), "the lock of the history file"},
                               {stagedBackupOf(historyFile), "a backup of the history file"}};
  for (const fs::path& backup : historyBackupsOf(historyFile)) {
    files.push_back({backup, "a backup of the history file"});
  }
  const fs::path book = ticketBookOf(historyFile);
  files.push_back({book, "the ticket book of the history file"});
  files.push_back({ticketBookBackupOf(book), "the ticket book's backup of the history file"});
  const fs::path written = resolved(output);
  struct stat outputStatus {};
  const bool outputExists = ::stat(output.c_str(), &outputStatus) == 0;
  for (const Protected& file : files) {
    if (isProtectedOutput(file.path, written, outputExists ? &outputStatus : nullptr)) {
      return Error("cannot write " + quotedName(output.string()) + ": it is " + file.what + " " +
                   quotedName(historyFile.string()) + ", which only the program's saves write");
    }
  }
  return {};
}

}  // namespace mirrabel
