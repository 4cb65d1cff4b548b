#include "app/UserPaths.h"

#include <cstdlib>

namespace mirrabel {

namespace {

// An unset or empty variable, or a relative path, counts as unset: the base
// directory rules only accept absolute paths.
const char* absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return nullptr;
  return value;
}

}  // namespace

Result<std::filesystem::path> userDataFolder() {
  if (const char* dataHome = absoluteEnv("XDG_DATA_HOME")) {
    return std::filesystem::path(dataHome) / "mirrabel";
  }
  if (const char* home = absoluteEnv("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "mirrabel";
  }
  return Error(
      "XDG_DATA_HOME or HOME must be set to an absolute folder to find the per-user history "
      "file (or name one with --data FILE)");
}

Result<std::filesystem::path> defaultHistoryFile() {
  Result<std::filesystem::path> folder = userDataFolder();
  if (!folder) return folder;
  return *folder / "draw_history.bin";
}

}  // namespace mirrabel
