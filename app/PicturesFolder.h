#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace mirrabel {

// The folder named by XDG_PICTURES_DIR in the text of a user-dirs.dirs file:
// a quoted absolute path or one starting with $HOME/, which `home` replaces.
// Nothing when the text names none, or names the home folder itself (the
// desktop's way of saying there is no pictures folder).
std::optional<std::filesystem::path> picturesFolderInUserDirs(std::string_view userDirs,
                                                              const std::filesystem::path& home);

// Where the user keeps pictures: XDG_PICTURES_DIR from the environment when
// it holds an absolute path, else XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config/user-dirs.dirs), else
// the home folder.
std::filesystem::path picturesFolder();

}  // namespace mirrabel
