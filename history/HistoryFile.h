#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Folder.h"
#include "base/Result.h"
#include "base/UserFile.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// Where a history file lives: the folder of the file its name leads to (a
// link named as the history is followed, once, to its target; nothing
// beside it ever is), opened once, and the file's name there. Its lock,
// backups, staged copy and temporary files are names in the same folder.
struct HistoryPlace {
  Folder folder;
  std::string name;
  std::filesystem::path shown() const { return folder.pathOf(name); }
};
// The error when the folder cannot be opened; `missing` is set when it does
// not exist, which is no error to a reader: there is no file yet.
Result<HistoryPlace> historyPlaceOf(const std::filesystem::path& historyFile,
                                    bool* missing = nullptr);
// The same, making the folder first when it is missing, readable by its
// owner only whatever the umask: the one folder, or with `withParents` the
// missing folders above it too (the per-user folder's).
Result<HistoryPlace> historyPlaceMaking(const std::filesystem::path& historyFile,
                                        bool withParents = false);

// What the history file at `path` holds, found without changing anything:
// no file, a valid block (its draws and its bytes), or a file that is no
// history (what is wrong, in a user's words). `known` is what a change of
// the file must find still there. The error says why the file cannot be
// read; it is never "not a history file".
struct HistoryFileContents {
  enum class Kind { Missing, Valid, Broken };
  Kind kind = Kind::Missing;
  DrawHistory history;
  std::vector<std::uint8_t> bytes;
  std::string problem;
  KnownUserFile known;
};
Result<HistoryFileContents> readHistoryFile(const std::filesystem::path& path);
Result<HistoryFileContents> readHistoryFileIn(const HistoryPlace& place);
// The same for any name in the folder (a backup, the staged copy).
Result<HistoryFileContents> readHistoryFileIn(const Folder& folder, const std::string& name);

// Renames a broken history file aside as loadHistoryFile does: the new name,
// or the reason alone.
Result<std::filesystem::path> keepBrokenFileAside(const std::filesystem::path& path,
                                                  std::chrono::system_clock::time_point now);
Result<std::filesystem::path> keepBrokenFileAsideIn(const HistoryPlace& place,
                                                    const std::string& name,
                                                    std::chrono::system_clock::time_point now);

// What a check of a file's block said (HistoryFileContents::problem), as a
// user would put it: "it holds fewer draws than any history".
std::string problemInUsersWords(const std::string& problem);

// The line that says a history file is no history: what is wrong with
// `contents` in a user's words, where the file went (`keptAs`), and what
// helps. `shown` names the file.
std::string brokenFileText(const std::filesystem::path& shown, const std::string& problem,
                           const std::optional<std::filesystem::path>& keptAs);

// The history file at `path`, read and checked against every invariant;
// nothing when there is no file. A file that breaks an invariant is renamed
// aside, never overwritten, to "<name>.broken-YYYYMMDD-HHMMSS" (the UTC time
// of `now`, with "-2", "-3", ... when that name is taken), and the error says
// what was wrong and where the file went. A file that cannot be read is left
// where it is.
Result<std::optional<DrawHistory>> loadHistoryFile(const std::filesystem::path& path,
                                                   std::chrono::system_clock::time_point now);
Result<std::optional<DrawHistory>> loadHistoryFile(const std::filesystem::path& path);

// The draws a run starts from: those of the history file, else the built-in
// draws, with the line that tells the user why the file was not used.
// `known` is what a save must find in place: no file (none there, or a
// broken one kept aside) or the file read; nothing when the file could not
// be read, or a broken one not kept aside, and then no save may replace it.
struct StartingDraws {
  DrawHistory history;
  std::optional<Error> problem;
  std::optional<KnownUserFile> known;
  // The file's draws are used, but some hold numbers outside their range
  // (outOfRangeNumbersWarning).
  std::optional<std::string> warning;
};
StartingDraws startingDraws(const std::filesystem::path& path);

// Writes the whole block to `path` atomically (writeFileAtomically), the
// file readable by its owner only. Creates the folder when needed. Refuses a
// history that breaks an invariant, and refuses to replace a file that does
// not hold a valid block.
Result<void> saveHistoryFile(const std::filesystem::path& path, const DrawHistory& history);

}  // namespace mirrabel
