#include "history/HistoryBackup.h"

#include <system_error>

#include "base/AtomicFile.h"
#include "history/HistoryFile.h"

namespace mirrabel {

std::filesystem::path historyBackupOf(const std::filesystem::path& historyFile) {
  return historyFile.string() + ".backup";
}

Result<void> saveHistoryFileKeepingBackup(const std::filesystem::path& path,
                                          const DrawHistory& history, const DrawHistory& previous) {
  if (Result<void> checked = checkInvariants(history); !checked) {
    return Error("the draws were not saved: " + checked.error().message());
  }
  const std::filesystem::path backup = historyBackupOf(path);
  const std::filesystem::path folder =
      backup.has_parent_path() ? backup.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error("cannot create folder " + folder.string() + ": " + error.message());
  if (Result<void> kept =
          writeFileAtomically(backup, serializeDrawHistory(previous), FileAccess::Private);
      !kept) {
    return Error("the draws were not saved, as the backup could not be written: " +
                 kept.error().message());
  }
  return saveHistoryFile(path, history);
}

}  // namespace mirrabel
