#include "shell/UserPaths.h"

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

std::filesystem::path userDataFolder() {
  if (const char* dataHome = absoluteEnv("XDG_DATA_HOME")) {
    return std::filesystem::path(dataHome) / "mirrabel";
  }
  const char* home = absoluteEnv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / ".local" / "share" / "mirrabel";
}

std::filesystem::path defaultHistoryFile() {
  return userDataFolder() / "draw_history.bin";
}

}  // namespace mirrabel
