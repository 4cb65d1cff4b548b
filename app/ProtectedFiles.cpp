#include "app/ProtectedFiles.h"

#include <sys/stat.h>

#include <string>
#include <system_error>
#include <vector>

#include "app/SingleInstance.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "history/HistoryBackup.h"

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

bool sameFile(const fs::path& one, const fs::path& other) {
  struct stat a {};
  struct stat b {};
  return ::stat(one.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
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
  const fs::path written = resolved(output);
  for (const Protected& file : files) {
    if (written == resolved(file.path) || sameFile(output, file.path)) {
      return Error("cannot write " + quotedName(output.string()) + ": it is " + file.what + " " +
                   quotedName(historyFile.string()) + ", which only the program's saves write");
    }
  }
  return {};
}

}  // namespace mirrabel
