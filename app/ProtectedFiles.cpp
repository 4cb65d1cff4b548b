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

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

struct Protected {
  std::string name;
  std::string what;
  std::optional<FileIdentity> file;
};

// The protected files of `historyFile` as they are now: the folder they lie
// in, their names there and which files they are.
struct ProtectedSet {
  std::optional<FileIdentity> folder;
  std::vector<Protected> files;
};

ProtectedSet protectedSetOf(const fs::path& historyFile) {
  const fs::path target = linkTarget(historyFile);
  const std::string name = target.filename().string();
  ProtectedSet set;
  set.files.push_back({name, "the history file", std::nullopt});
  set.files.push_back(
      {instanceLockPath(historyFile).filename().string(), "the lock of the history file", {}});
  set.files.push_back({stagedNameOf(name), "a backup of the history file", std::nullopt});
  for (const std::string& backup : backupNamesOf(name)) {
    set.files.push_back({backup, "a backup of the history file", std::nullopt});
  }
  const Result<Folder> folder = Folder::open(target.parent_path());
  if (!folder) return set;
  set.folder = folder->identity();
  for (Protected& file : set.files) {
    const Result<std::optional<struct stat>> status = folder->statusOf(file.name);
    if (status && *status) file.file = identityOf(**status);
  }
  return set;
}

// What the output at `place` would land on, when it is protected.
const Protected* landsOn(const ProtectedSet& set, const OutputPlace& place) {
  for (const Protected& file : set.files) {
    const bool named = set.folder == place.folder &&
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
