/*
 * Works out the user's pictures folder from the environment and, failing that, from the text of
 * user-dirs.dirs. The text is taken line by line: each line is reduced to its quoted value, the
 * value is turned into an absolute path, and the last usable line decides. Paths are brought to
 * one spelling on the way, so that a value naming the home folder is recognised however it is
 * written. When nothing is found, the home folder is the answer.
 */
#include "app/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace mirrabel {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHomePrefix = "$HOME";

// A carriage return is dropped only at the end, where a CR LF line leaves one.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The value of a line `XDG_PICTURES_DIR="..."`, without its quotes and with
// \" and \\ read as the characters they stand for.
std::optional<std::string> quotedValue(std::string_view line) {
  line = trimmed(line);
  if (!line.starts_with(kKey)) return std::nullopt;
  line = trimmed(line.substr(kKey.size()));
  // This also turns away longer names that merely begin with the key, since their next character
  // is not '='.
  if (!line.starts_with('=')) return std::nullopt;
  line = trimmed(line.substr(1));
  // Without the size test a lone quote would pass as both the opening and the closing one, and
  // size() - 2 would wrap around.
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  line = line.substr(1, line.size() - 2);
  std::string value;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The backslash is skipped and the next character taken as it is, so a\"b gives a"b; a
    // backslash at the very end stays.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return value;
}

// "/a/b/" and "/a/b/." read as "/a/b".
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
  std::filesystem::path normal = folder.lexically_normal();
  // lexically_normal turns "/a/b/." into "/a/b/", whose file name is empty; the parent path is
  // then "/a/b". The root itself is kept.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
    normal = normal.parent_path();
  }
  return normal;
}

std::optional<std::filesystem::path> resolved(const std::string& value,
                                              const std::filesystem::path& home) {
  std::filesystem::path folder;
  // The character after the prefix must be '/' or the end, so "$HOMEWORK/x" is not read as a path
  // under home.
  if (value.starts_with(kHomePrefix) &&
      (value.size() == kHomePrefix.size() || value[kHomePrefix.size()] == '/')) {
    // relative_path drops the leading '/': joining home with the absolute "/Pictures" would throw
    // home away and leave "/Pictures".
    folder = home / std::filesystem::path(value.substr(kHomePrefix.size())).relative_path();
  } else if (value.starts_with('/')) {
    folder = value;
  } else {
    return std::nullopt;
  }
  folder = normalFolder(folder);
  if (folder == normalFolder(home)) return std::nullopt;
  return folder;
}

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::filesystem::path(home) : "/";
}

}  // namespace

std::optional<std::filesystem::path> picturesFolderInUserDirs(std::string_view userDirs,
                                                              const std::filesystem::path& home) {
  // A later line that is well quoted but resolves to nothing also clears an earlier find; a line
  // without a quoted value leaves it alone.
  std::optional<std::filesystem::path> found;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    const std::string_view line = userDirs.substr(0, end);
    userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
    // A later line wins, as when the file is read as shell assignments.
    if (auto value = quotedValue(line)) found = resolved(*value, home);
  }
  return found;
}

std::filesystem::path picturesFolder() {
  // Set in the environment, it comes first, as xdg-user-dir reads it.
  const char* set = std::getenv(std::string(kKey).c_str());
  // Unlike a value from the file, this one is not compared with the home folder.
  if (set != nullptr && set[0] == '/') return normalFolder(set);
  const std::filesystem::path home = homeFolder();
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = configHome != nullptr && configHome[0] == '/'
                                           ? std::filesystem::path(configHome)
                                           : home / ".config";
  std::ifstream file(config / "user-dirs.dirs", std::ios::binary);
  // A file that cannot be opened reads as empty text, which leads to the home folder below.
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return picturesFolderInUserDirs(text, home).value_or(home);
}

}  // namespace mirrabel
