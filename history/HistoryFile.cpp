/*
 * Finds, reads, checks and writes the file that holds the draws. The loading and saving functions
 * first turn a path into an open folder and a name in it, then work through that folder. Reading
 * sorts what is there into missing, valid or broken without changing anything; loadHistoryFile and
 * startingDraws then move a broken file aside, while saveHistoryFile refuses to replace one. The
 * raw text of a failed check travels in the result and is put in a user's words by brokenFileText,
 * so the wording of the checks and of problemInUsersWords must agree.
 */
#include "history/HistoryFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"
#include "history/OutOfRangeNumbers.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// 255 laps and a full ring: no valid block is larger.
constexpr std::size_t kLargestBlock = kArchiveOffset + 6 * (255 * kRingSlots + kRingSlots);

// Bounds how many names are tried for files set aside with the same stamp, that is within one
// second: the plain name, then "-2" up to "-100".
constexpr int kAsideAttempts = 100;

// The history held by a file that was read, or why it holds none.
Result<DrawHistory> checkedBlock(const UserFileRead& contents) {
  // The size is judged before parsing, and the message must go on starting with "the file has",
  // which problemInUsersWords looks for.
  if (contents.oversize > 0) {
    return Error("the file has " + std::to_string(contents.oversize) + " bytes, more than the " +
                 std::to_string(kLargestBlock) + " of the largest history");
  }
  return parseDrawHistory(contents.bytes);
}

// The stamp counts whole seconds, so two calls within one second give the same text;
// keepBrokenFileAsideIn numbers the names for that case.
std::string utcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  // The text takes 15 characters and a terminator, as in 20240131-235959.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Makes `folder` owner-only whatever the umask: 0, or the errno. EEXIST is
// no failure: another run made it first.
int makeFolder(const fs::path& folder) {
  // A folder that exists already is accepted as it stands: only one made here goes on to have its
  // permissions set.
  if (::mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST ? 0 : errno;
  // mkdir takes the umask's bits away from the mode it is given, so the mode is set again in full.
  return ::chmod(folder.c_str(), 0700) == 0 ? 0 : errno;
}

// Climbs until it meets a folder that exists, then makes the missing ones on the way back. With
// only /a there, /a/b/c calls itself for /a/b, which calls itself for /a and gets 0; then /a/b is
// made, then /a/b/c. The first failure stops the rest, and folders already made stay.
int makeFolders(const fs::path& folder) {
  struct stat info {};
  if (folder.empty() || ::stat(folder.c_str(), &info) == 0) return 0;
  // A root is its own parent, so the comparison keeps the function from calling itself with the
  // same path.
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    if (const int above = makeFolders(folder.parent_path()); above != 0) return above;
  }
  return makeFolder(folder);
}

}  // namespace

Result<HistoryPlace> historyPlaceOf(const fs::path& historyFile, bool* missing) {
  const fs::path target = linkTarget(historyFile);
  int failure = 0;
  Result<Folder> folder = Folder::open(target.parent_path(), &failure);
  // Only ENOENT counts as missing; a folder that is there but cannot be opened stays an error. The
  // flag is written on success too, so a caller's old value does not survive.
  if (missing != nullptr) *missing = !folder && failure == ENOENT;
  if (!folder) return folder.error();
  return HistoryPlace{std::move(*folder), target.filename().string()};
}

Result<HistoryPlace> historyPlaceMaking(const fs::path& historyFile, bool withParents) {
  bool missing = false;
  Result<HistoryPlace> place = historyPlaceOf(historyFile, &missing);
  // Success and any error but a missing folder are returned as they are: making a folder would not
  // cure a denied permission.
  if (place || !missing) return place;
  const fs::path folder = linkTarget(historyFile).parent_path();
  if (const int failure = withParents ? makeFolders(folder) : makeFolder(folder); failure != 0) {
    return systemError("cannot make the folder " + quotedName(folder.string()), failure);
  }
  // A folder that another run made in the meantime counts as made, and this second opening finds
  // it.
  return historyPlaceOf(historyFile);
}

Result<HistoryFileContents> readHistoryFileIn(const HistoryPlace& place) {
  return readHistoryFileIn(place.folder, place.name);
}

Result<HistoryFileContents> readHistoryFileIn(const Folder& folder, const std::string& name) {
  const Result<UserFileRead> read = readUserFile(folder, name, kLargestBlock);
  if (!read) return read.error();
  HistoryFileContents contents;
  // Set before the outcomes part, so that a missing or broken file also carries what a later
  // change must find in place.
  contents.known = knownFrom(folder, *read);
  if (read->missing) return contents;
  Result<DrawHistory> checked = checkedBlock(*read);
  if (!checked) {
    // Neither the history nor the bytes are filled in for a broken file, so callers must look at
    // `kind` before using them.
    contents.kind = HistoryFileContents::Kind::Broken;
    contents.problem = checked.error().message();
    return contents;
  }
  contents.kind = HistoryFileContents::Kind::Valid;
  contents.history = std::move(*checked);
  contents.bytes = read->bytes;
  return contents;
}

Result<HistoryFileContents> readHistoryFile(const fs::path& path) {
  bool missing = false;
  const Result<HistoryPlace> place = historyPlaceOf(path, &missing);
  // Without the folder there can be no file, so this is the Missing result and not an error.
  if (!place && missing) {
    HistoryFileContents none;
    none.known = knownWithoutFolder();
    return none;
  }
  if (!place) {
    return Error("cannot read " + quotedName(path.string()) + ": " + place.error().message());
  }
  return readHistoryFileIn(*place);
}

// The rename itself refuses a taken name, so no earlier broken file is lost even when another
// program takes the name at the same moment. Only a taken name leads to the next number; any other
// failure ends the search at once, as a new name would not cure it.
Result<fs::path> keepBrokenFileAsideIn(const HistoryPlace& place, const std::string& name,
                                       std::chrono::system_clock::time_point now) {
  const std::string suffix = ".broken-" + utcStamp(now);
  for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
    const std::string aside =
        nameWithSuffix(name, attempt == 1 ? suffix : suffix + "-" + std::to_string(attempt));
    if (sys::renameWithoutReplacingAt(place.folder.fd(), name.c_str(), aside.c_str()) == 0) {
      return place.folder.pathOf(aside);
    }
    if (errno != EEXIST) return Error(std::strerror(errno));
  }
  return Error(std::strerror(EEXIST));
}

// The new name of the broken file (a link's target: the link is left to
// lead to the next save); the error gives the reason alone.
Result<fs::path> keepBrokenFileAside(const fs::path& path,
                                     std::chrono::system_clock::time_point now) {
  const Result<HistoryPlace> place = historyPlaceOf(path);
  if (!place) return place.error();
  return keepBrokenFileAsideIn(*place, place->name, now);
}

// The layout's own words (ring slots, laps) mean nothing to a user.
std::string problemInUsersWords(const std::string& problem) {
  // These prefixes match the messages of checkedBlock and parseDrawHistory. A message reworded
  // there but not here falls through to the last sentence, which speaks of an impossible draw.
  if (problem.starts_with("the block has") || problem.starts_with("the file has") ||
      problem.starts_with("the archive holds")) {
    return "it is not the size of a draw history (cut short, grown, or another kind of file)";
  }
  if (problem.starts_with("the history holds")) return "it holds fewer draws than any history";
  if (problem.starts_with("ring head")) return "its first bytes are not those of a draw history";
  if (problem.starts_with("ring slot")) {
    return "its copy of the last two years of draws differs from its list of every draw";
  }
  return "it holds a draw that no game can draw";
}

// Without `keptAs` the text ends after the reason, and the caller adds what became of the file.
// With it, the bare file name is enough, since the file stays in the same folder.
std::string brokenFileText(const fs::path& shown, const std::string& problem,
                           const std::optional<fs::path>& keptAs) {
  std::string text = quotedName(shown.string()) +
                     " is not a history file the program can use: " + problemInUsersWords(problem);
  if (keptAs) {
    text += "; it was kept as " + quotedName(keptAs->filename().string()) +
            " (see --list-backups and --restore-backup)";
  }
  return text;
}

Result<std::optional<DrawHistory>> loadHistoryFile(const fs::path& path,
                                                   std::chrono::system_clock::time_point now) {
  bool missing = false;
  const Result<HistoryPlace> place = historyPlaceOf(path, &missing);
  if (!place && missing) return std::optional<DrawHistory>();
  if (!place) {
    return Error("cannot read " + quotedName(path.string()) + ": " + place.error().message());
  }
  Result<HistoryFileContents> read = readHistoryFileIn(*place);
  if (!read) return read.error();
  if (read->kind == HistoryFileContents::Kind::Missing) return std::optional<DrawHistory>();
  if (read->kind == HistoryFileContents::Kind::Valid) {
    return std::optional<DrawHistory>(std::move(read->history));
  }
  const Result<fs::path> aside = keepBrokenFileAsideIn(*place, place->name, now);
  // The broken file is still at its name when the rename fails, so the message gives both what is
  // wrong with it and why it could not be moved.
  if (!aside) {
    return Error(brokenFileText(place->shown(), read->problem, std::nullopt) +
                 "; it could not be kept aside (" + aside.error().message() +
                 ") and is left as it is");
  }
  return Error(brokenFileText(place->shown(), read->problem, *aside));
}

Result<std::optional<DrawHistory>> loadHistoryFile(const fs::path& path) {
  return loadHistoryFile(path, std::chrono::system_clock::now());
}

// Gives draws to start from whatever happens: a valid file supplies its own, and every other
// outcome falls back to the built-in ones. An unreadable file, or a broken one still in place,
// leaves `known` empty, which is what bars a later save.
StartingDraws startingDraws(const fs::path& path) {
  bool missing = false;
  const Result<HistoryPlace> place = historyPlaceOf(path, &missing);
  if (!place && missing) {
    return {shippedDrawHistory(), std::nullopt, knownWithoutFolder(), std::nullopt};
  }
  if (!place) {
    return {shippedDrawHistory(),
            Error("cannot read " + quotedName(path.string()) + ": " + place.error().message() +
                  "; the built-in draws are shown, and no draw can be saved until the file can "
                  "be read"),
            std::nullopt, std::nullopt};
  }
  Result<HistoryFileContents> read = readHistoryFileIn(*place);
  if (!read) {
    return {shippedDrawHistory(),
            Error(read.error().message() +
                  "; the built-in draws are shown, and no draw can be saved until the file can "
                  "be read"),
            std::nullopt, std::nullopt};
  }
  if (read->kind == HistoryFileContents::Kind::Missing) {
    return {shippedDrawHistory(), std::nullopt, read->known, std::nullopt};
  }
  if (read->kind == HistoryFileContents::Kind::Valid) {
    // The warning is worked out before the return, which moves the history away.
    std::optional<std::string> warning = outOfRangeNumbersWarning(read->history, path.string());
    return {std::move(read->history), std::nullopt, read->known, std::move(warning)};
  }
  const Result<fs::path> aside =
      keepBrokenFileAsideIn(*place, place->name, std::chrono::system_clock::now());
  if (!aside) {
    return {shippedDrawHistory(),
            Error(brokenFileText(place->shown(), read->problem, std::nullopt) +
                  "; it could not be kept aside (" + aside.error().message() +
                  ") and is left as it is; the built-in draws are shown, and no draw can be saved "
                  "over it"),
            std::nullopt, std::nullopt};
  }
  // The broken file has moved away: no file is at the name now.
  KnownUserFile none = read->known;
  // The record still describes the broken file. Marked as missing, it lets a later save accept the
  // name that the rename has left free.
  none.missing = true;
  none.bytes.clear();
  return {shippedDrawHistory(),
          Error(brokenFileText(place->shown(), read->problem, *aside) +
                "; the built-in draws are used"),
          none, std::nullopt};
}

Result<void> saveHistoryFile(const fs::path& path, const DrawHistory& history) {
  // Checked before the folder is made, so that refused draws leave nothing behind on disk.
  if (Result<void> checked = checkInvariants(history); !checked) {
    return Error("the draws were not saved: " + checked.error().message());
  }
  Result<HistoryPlace> place = historyPlaceMaking(path, true);
  if (!place) return place.error();
  const Result<HistoryFileContents> existing = readHistoryFileIn(*place);
  if (!existing) return Error(existing.error().message() + "; it was not replaced");
  // A missing file and a valid one both pass. The valid one is replaced without a backup here;
  // saveHistoryFileKeepingBackup is the way that keeps one.
  if (existing->kind == HistoryFileContents::Kind::Broken) {
    return Error(quotedName(place->shown().string()) + " holds no valid draw history (" +
                 existing->problem + "); it was not replaced");
  }
  return writeFileIn(place->folder, place->name, serializeDrawHistory(history),
                     FileAccess::Private);
}

}  // namespace mirrabel
