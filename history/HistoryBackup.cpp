#include "history/HistoryBackup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"
#include "history/StagedCopy.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path besideTarget(const fs::path& historyFile, const std::string& name) {
  return linkTarget(historyFile).parent_path() / name;
}

bool isMissing(const HistoryPlace& place, const std::string& name) {
  const Result<std::optional<struct stat>> status = place.folder.statusOf(name);
  return status && !status->has_value();
}

// The bytes of `name` when it holds a valid block, else nothing.
std::optional<Bytes> validBytes(const HistoryPlace& place, const std::string& name) {
  Result<HistoryFileContents> read = readHistoryFileIn(place.folder, name);
  if (!read || read->kind != HistoryFileContents::Kind::Valid) return std::nullopt;
  return std::move(read->bytes);
}

// The staged draws become the newest backup: the backups before the place
// that gives way each move one on, then the staged file takes the first.
// The place that gives way is the first free one; without one, the first
// backup whose draws another copy holds too (the history, the staged draws
// or another backup), so that the backups stay distinct; only when every
// copy differs, the oldest. `moved` tells the caller whether the staged
// draws have their backup name when the error comes.
Result<void> moveStagedIn(const HistoryPlace& place, bool& moved) {
  moved = false;
  const std::vector<std::string> backups = backupNamesOf(place.name);
  const std::string staged = stagedNameOf(place.name);
  std::size_t free = backups.size();
  for (std::size_t i = 0; i < backups.size() && free == backups.size(); ++i) {
    if (isMissing(place, backups[i])) free = i;
  }
  if (free == backups.size()) {
    std::vector<std::optional<Bytes>> held;
    for (const std::string& backup : backups) held.push_back(validBytes(place, backup));
    const std::optional<Bytes> history = validBytes(place, place.name);
    const std::optional<Bytes> stagedBytes = validBytes(place, staged);
    for (std::size_t i = 0; i < backups.size() && free == backups.size(); ++i) {
      if (!held[i]) continue;
      bool elsewhere = held[i] == history || held[i] == stagedBytes;
      for (std::size_t j = 0; j < backups.size(); ++j)
        elsewhere = elsewhere || (j != i && held[j] == held[i]);
      if (elsewhere) free = i;
    }
    if (free == backups.size()) free = backups.size() - 1;
  }
  const int folder = place.folder.fd();
  for (std::size_t i = free; i > 0; --i) {
    if (sys::renameAt(folder, backups[i - 1].c_str(), folder, backups[i].c_str()) != 0) {
      return systemError("cannot move " + quotedName(place.folder.pathOf(backups[i - 1]).string()) +
                             " on to " + quotedName(place.folder.pathOf(backups[i]).string()),
                         errno);
    }
  }
  if (sys::renameAt(folder, staged.c_str(), folder, backups.front().c_str()) != 0) {
    return systemError("cannot move " + quotedName(place.folder.pathOf(staged).string()) + " to " +
                           quotedName(place.folder.pathOf(backups.front()).string()),
                       errno);
  }
  moved = true;
  return flushFolderOf(place.folder, backups.front());
}

// Whether a copy other than the staged one holds exactly `bytes`.
bool heldElsewhere(const HistoryPlace& place, const Bytes& bytes) {
  if (validBytes(place, place.name) == bytes) return true;
  const std::vector<std::string> backups = backupNamesOf(place.name);
  return std::any_of(backups.begin(), backups.end(),
                     [&](const std::string& backup) { return validBytes(place, backup) == bytes; });
}

std::string notSaved(const std::string& why) {
  return "the draws were not saved: " + why;
}

}  // namespace

std::vector<std::string> backupNamesOf(std::string_view name) {
  std::vector<std::string> backups;
  for (int n = 1; n <= kKeptBackups; ++n) {
    backups.push_back(nameWithSuffix(name, n == 1 ? ".backup" : ".backup." + std::to_string(n)));
  }
  return backups;
}

std::string stagedNameOf(std::string_view name) {
  return nameWithSuffix(name, ".backup.new");
}

std::vector<fs::path> historyBackupsOf(const fs::path& historyFile) {
  std::vector<fs::path> backups;
  for (const std::string& name : backupNamesOf(linkTarget(historyFile).filename().string())) {
    backups.push_back(besideTarget(historyFile, name));
  }
  return backups;
}

fs::path historyBackupOf(const fs::path& historyFile) {
  return historyBackupsOf(historyFile).front();
}

fs::path stagedBackupOf(const fs::path& historyFile) {
  return besideTarget(historyFile, stagedNameOf(linkTarget(historyFile).filename().string()));
}

Result<void> checkCompanions(const HistoryPlace& place) {
  std::vector<std::string> names = backupNamesOf(place.name);
  names.push_back(stagedNameOf(place.name));
  for (const std::string& name : names) {
    const Result<std::optional<struct stat>> status = place.folder.statusOf(name);
    if (!status) return status.error();
    if (*status) {
      if (std::optional<Error> refused = notARegularFile(place.folder.pathOf(name), **status)) {
        return *refused;
      }
    }
  }
  return {};
}

Result<HistoryReplaced> saveHistoryFileKeepingBackup(const fs::path& path,
                                                     const DrawHistory& history,
                                                     KnownUserFile& known) {
  if (Result<void> checked = checkInvariants(history); !checked) {
    return Error(notSaved(checked.error().message()));
  }
  const Result<HistoryPlace> place = historyPlaceMaking(path);
  if (!place) return Error(notSaved(place.error().message()));
  if (Result<void> settled = settleInterruptedChangeIn(*place); !settled) {
    return Error(notSaved(settled.error().message()));
  }
  const Result<HistoryFileContents> current = readHistoryFileIn(*place);
  if (!current) return Error(current.error().message() + "; it was not replaced");
  const std::string shown = quotedName(place->shown().string());
  if (current->kind == HistoryFileContents::Kind::Broken) {
    return Error(brokenFileText(place->shown(), current->problem, std::nullopt) +
                 "; it was not replaced");
  }
  // Only the file this run read may be replaced: anything else there holds
  // draws the run has never seen.
  if (Result<void> same = checkUnchanged(place->folder, place->name, current->known, known);
      !same) {
    return Error(notSaved(same.error().message() + "; nothing was replaced"));
  }
  const Bytes bytes = serializeDrawHistory(history);
  const bool hadFile = current->kind == HistoryFileContents::Kind::Valid;
  const Bytes previous = hadFile ? current->bytes : serializeDrawHistory(shippedDrawHistory());
  if (hadFile && bytes == previous) return HistoryReplaced{true, std::nullopt};
  if (Result<void> companions = checkCompanions(*place); !companions) {
    return Error(notSaved(companions.error().message()));
  }

  const int folder = place->folder.fd();
  std::optional<struct stat> replaced;
  if (struct stat info{};
      hadFile && ::fstatat(folder, place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    replaced = info;
  }
  const Result<HeldTemporary> temporary =
      writeTemporaryIn(place->folder, place->name, bytes, FileAccess::Private, replaced);
  if (!temporary) return Error(notSaved(temporary.error().message()));
  const std::string staged = stagedNameOf(place->name);
  // Without a file, the built-in draws stood in for it and become the newest
  // backup, so that a restore can put them back.
  const Result<void> kept =
      stageCopy(place->folder, hadFile ? std::optional<std::string>(place->name) : std::nullopt,
                previous, staged);
  if (!kept) {
    ::unlinkat(folder, temporary->name().c_str(), 0);
    return Error("the draws were not saved, as the draws they replace could not be kept: " +
                 kept.error().message());
  }
  struct stat written {};
  const bool identified =
      ::fstatat(folder, temporary->name().c_str(), &written, AT_SYMLINK_NOFOLLOW) == 0;
  // Without a file there, none may appear from elsewhere and be replaced.
  const int renamed =
      hadFile
          ? sys::renameAt(folder, temporary->name().c_str(), folder, place->name.c_str())
          : sys::renameWithoutReplacingAt(folder, temporary->name().c_str(), place->name.c_str());
  if (renamed != 0) {
    const int failure = errno;
    ::unlinkat(folder, temporary->name().c_str(), 0);
    // The staged name is a second name of the unchanged file, or a copy of it.
    ::unlinkat(folder, staged.c_str(), 0);
    return systemError(notSaved("cannot write " + shown), failure);
  }
  known = KnownUserFile{place->folder.identity(), false,
                        identified ? identityOf(written) : FileIdentity{}, bytes};
  const std::string stagedShown = quotedName(place->folder.pathOf(staged).string());
  // Until the new name is known to be on disk the backups stay as they are:
  // the staged draws wait for the next start to settle them.
  if (Result<void> flushed = flushFolderOf(place->folder, place->name); !flushed) {
    return HistoryReplaced{
        false, Error(flushed.error().message() + "; the draws it replaced are kept as " +
                     stagedShown + " until the next start puts them with the backups")};
  }
  bool moved = false;
  if (Result<void> done = moveStagedIn(*place, moved); !done) {
    const std::string backup =
        quotedName(place->folder.pathOf(backupNamesOf(place->name).front()).string());
    if (moved) {
      return HistoryReplaced{false, Error("the draws were saved, and the draws they replaced moved "
                                          "to " +
                                          backup + "; " + done.error().message())};
    }
    return HistoryReplaced{false,
                           Error("the draws were saved, but the draws they replaced are kept as " +
                                 stagedShown + " (" + done.error().message() + ")")};
  }
  return HistoryReplaced{};
}

Result<void> settleInterruptedChange(const fs::path& historyFile) {
  bool missing = false;
  const Result<HistoryPlace> place = historyPlaceOf(historyFile, &missing);
  if (!place) {
    if (missing) return {};
    return place.error();
  }
  return settleInterruptedChangeIn(*place);
}

Result<void> settleInterruptedChangeIn(const HistoryPlace& place) {
  const std::string staged = stagedNameOf(place.name);
  const std::string stagedShown = quotedName(place.folder.pathOf(staged).string());
  const Result<std::optional<struct stat>> status = place.folder.statusOf(staged);
  if (!status) return status.error();
  if (!*status) return {};
  if (std::optional<Error> refused = notARegularFile(place.folder.pathOf(staged), **status)) {
    return *refused;
  }
  if (Result<void> companions = checkCompanions(place); !companions) return companions;
  const Result<HistoryFileContents> stagedDraws = readHistoryFileIn(place.folder, staged);
  if (!stagedDraws) return stagedDraws.error();
  if (stagedDraws->kind != HistoryFileContents::Kind::Valid) {
    // Nothing the program stages is broken: keep the bytes, out of the way.
    const Result<fs::path> aside =
        keepBrokenFileAsideIn(place, staged, std::chrono::system_clock::now());
    if (!aside) {
      return Error(stagedShown + " holds no valid draw history and could not be kept aside (" +
                   aside.error().message() + ")");
    }
    return {};
  }
  const Bytes& bytes = stagedDraws->bytes;
  const int folder = place.folder.fd();
  // The built-in draws staged for a change that never made its file: the
  // change did not happen, and the program holds those draws anyway.
  const bool builtInWithoutFile =
      isMissing(place, place.name) && bytes == serializeDrawHistory(shippedDrawHistory());
  if (builtInWithoutFile || heldElsewhere(place, bytes)) {
    if (::unlinkat(folder, staged.c_str(), 0) != 0) {
      return systemError("cannot remove " + stagedShown, errno);
    }
    return {};
  }
  // A restore that had put the backup in place keeps the draws it replaced
  // where that backup was.
  const std::vector<std::string> backups = backupNamesOf(place.name);
  const std::optional<Bytes> newest = validBytes(place, backups.front());
  if (newest && validBytes(place, place.name) == newest) {
    if (sys::renameAt(folder, staged.c_str(), folder, backups.front().c_str()) != 0) {
      return systemError("cannot move " + stagedShown + " to " +
                             quotedName(place.folder.pathOf(backups.front()).string()),
                         errno);
    }
    return flushFolderOf(place.folder, backups.front());
  }
  bool moved = false;
  return moveStagedIn(place, moved);
}

Result<void> clearInterruptedWrites(const fs::path& historyFile) {
  bool missing = false;
  const Result<HistoryPlace> place = historyPlaceOf(historyFile, &missing);
  if (!place) {
    if (missing) return {};
    return place.error();
  }
  return clearInterruptedWritesIn(*place);
}

Result<void> clearInterruptedWritesIn(const HistoryPlace& place) {
  std::vector<std::string> written = backupNamesOf(place.name);
  written.push_back(place.name);
  written.push_back(stagedNameOf(place.name));
  std::optional<Error> failed;
  if (Result<void> cleared = removeInterruptedWritesIn(place.folder, written); !cleared) {
    failed = cleared.error();
  }
  if (Result<void> settled = settleInterruptedChangeIn(place); !settled && !failed) {
    failed = settled.error();
  }
  if (failed) return *failed;
  return {};
}

}  // namespace mirrabel
