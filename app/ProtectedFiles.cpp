#include "app/ProtectedFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "base/FileNames.h"
#include "base/Folder.h"
#include "base/Quoted.h"
#include "history/HistoryBackup.h"
#include "history/TicketBookFile.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// One protected file as it is now: the folder it lies in, its name there
// and, when it exists, which file it is.
struct Protected {
  std::optional<FileIdentity> folder;
  std::string name;
  std::string what;
  std::optional<FileIdentity> file;
};

// `names` in the folder `folder`, each with what it is.
void addProtected(std::vector<Protected>& set, const fs::path& folder,
                  const std::vector<std::pair<std::string, std::string>>& names) {
  const Result<Folder> opened = Folder::open(folder);
  for (const auto& [name, what] : names) {
    Protected file{std::nullopt, name, what, std::nullopt};
    if (opened) {
      file.folder = opened->identity();
      const Result<std::optional<struct stat>> status = opened->statusOf(name);
      if (status && *status) file.file = identityOf(**status);
    }
    set.push_back(std::move(file));
  }
}

std::vector<Protected> protectedSetOf(const fs::path& historyFile) {
  const fs::path target = linkTarget(historyFile);
  const std::string name = target.filename().string();
  std::vector<std::pair<std::string, std::string>> beside{
      {name, "the history file"},
      {instanceLockPath(historyFile).filename().string(), "the lock of the history file"},
      {stagedNameOf(name), "a backup of the history file"}};
  for (const std::string& backup : backupNamesOf(name)) {
    beside.emplace_back(backup, "a backup of the history file");
  }
  std::vector<Protected> set;
  addProtected(set, target.parent_path(), beside);
  const fs::path book = ticketBookOf(historyFile);
  addProtected(set, book.parent_path(),
               {{book.filename().string(), "the ticket book of the history file"},
                {ticketBookBackupOf(book).filename().string(),
                 "the ticket book's backup of the history file"}});
  return set;
}

// What the output at `place` would land on, when it is protected.
const Protected* landsOn(const std::vector<Protected>& set, const OutputPlace& place) {
  for (const Protected& file : set) {
    const bool named = file.folder == place.folder &&
                       (place.name == file.name || isTemporaryOf(place.name, file.name));
    if (named || (file.file && file.file == place.existing)) return &file;
  }
  return nullptr;
}

}  // namespace

OutputGuard protectedFilesGuard(const fs::path& output, const fs::path& historyFile) {
  return [set = protectedSetOf(historyFile), output,
          historyFile](const OutputPlace& place) -> Result<void> {
    if (const Protected* file = landsOn(set, place)) {
      return Error("cannot write " + quotedName(output.string()) + ": it is " + file->what + " " +
                   quotedName(historyFile.string()) + ", which only the program's saves write");
    }
    return {};
  };
}

Result<void> refuseProtectedOutput(const fs::path& output, const fs::path& historyFile) {
  const Result<OutputPlace> place = outputPlaceOf(output);
  // A place that cannot be found cannot be written either: the write says why.
  if (!place) return {};
  return protectedFilesGuard(output, historyFile)(*place);
}

}  // namespace mirrabel
