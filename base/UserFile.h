#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Folder.h"
#include "base/Result.h"

namespace mirrabel {

// A file that holds what the user made (the draw history, say), in a data
// folder opened once: read whole, never through a link, and replaced only
// while it is still the very file this run read.

// What a run found at a user file's name: nothing, or a regular file's
// identity and bytes (cut after `largest` + 1 bytes, `oversize` then giving
// the size it had).
struct UserFileRead {
  bool missing = true;
  FileIdentity identity;
  std::vector<std::uint8_t> bytes;
  std::size_t oversize = 0;
};

// Reads `name` in `folder`. A link, a folder, a pipe or a device there is
// refused, never followed or opened for long (a pipe cannot hang the run);
// the error says why in a user's words, and that the file could not be
// read: a read that ends before the size the file said is a failure too,
// not a shorter file.
Result<UserFileRead> readUserFile(const Folder& folder, const std::string& name,
                                  std::size_t largest);

// What this run knows is at a user file's name: what it read there, or
// wrote there since. A file is replaced only while it still is that file.
struct KnownUserFile {
  // Nothing when the folder itself was not there yet.
  std::optional<FileIdentity> folder;
  bool missing = true;
  FileIdentity identity;
  std::vector<std::uint8_t> bytes;
};
KnownUserFile knownFrom(const Folder& folder, const UserFileRead& read);
// No folder, so no file: what a run knows before the folder is made.
KnownUserFile knownWithoutFolder();

// Succeeds when `now`, found a moment ago in `folder`, is still the file
// `known` describes: the same folder (any, when there was none), and no file
// as then or the same file with the same bytes. The error says what changed.
Result<void> checkUnchanged(const Folder& folder, const std::string& name, const KnownUserFile& now,
                            const KnownUserFile& known);

}  // namespace mirrabel
