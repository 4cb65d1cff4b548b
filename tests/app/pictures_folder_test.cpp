#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/PicturesFolder.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace mirrabel::testing {
namespace {

using std::filesystem::path;

TEST(PicturesFolder, ReadsXdgPicturesDirFromUserDirsText) {
  struct Case {
    const char* text;
    std::optional<path> folder;
  };
  const Case cases[] = {
      // As xdg-user-dirs writes it, among the other folders and comments.
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
       path("/home/ada/Pictures")},
      {"XDG_PICTURES_DIR=\"/srv/shared pictures\"\n", path("/srv/shared pictures")},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Shots/\"", path("/home/ada/My \"Best\" Shots")},
      {"  XDG_PICTURES_DIR = \"$HOME/Bilder\"\r\n", path("/home/ada/Bilder")},
      // The later line wins, as the shell reads the file.
      {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", path("/home/ada/New")},
      // The home folder itself means the desktop has no pictures folder.
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
      // Neither absolute nor under $HOME, another variable, unquoted, commented out.
      {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
      {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picturesFolderInUserDirs(c.text, "/home/ada"), c.folder) << c.text;
  }
}

TEST(PicturesFolder, FollowsConfigHomeAndFallsBackToTheHomeFolder) {
  fixtures::TempFolder folder;
  const path home = folder.path() / "home";
  std::filesystem::create_directories(home / ".config");
  std::filesystem::create_directories(folder.path() / "elsewhere");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  std::ofstream(folder.path() / "elsewhere" / "user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";

  ScopedEnv homeVariable("HOME", home.string());
  ScopedEnv noPictures("XDG_PICTURES_DIR", std::nullopt);
  {
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(picturesFolder(), home / "Fotos");
  }
  {
    // Set in the environment, it comes before the file; a relative one does not count.
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv set("XDG_PICTURES_DIR", (folder.path() / "Bilder" / "").string());
    EXPECT_EQ(picturesFolder(), folder.path() / "Bilder");
    ScopedEnv relative("XDG_PICTURES_DIR", "Bilder");
    EXPECT_EQ(picturesFolder(), home / "Fotos");
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", (folder.path() / "elsewhere").string());
    EXPECT_EQ(picturesFolder(), home / "Shots");
  }
  {
    // A relative XDG_CONFIG_HOME is not used, as the base folder rules say.
    ScopedEnv config("XDG_CONFIG_HOME", "elsewhere");
    EXPECT_EQ(picturesFolder(), home / "Fotos");
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", (folder.path() / "missing").string());
    EXPECT_EQ(picturesFolder(), home);
  }
}

}  // namespace
}  // namespace mirrabel::testing
