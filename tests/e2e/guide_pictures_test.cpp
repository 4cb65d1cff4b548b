// The pictures of docs/guide.md are what docs/guide/screens.script makes
// today, and they show every screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/libpng/ReadPng.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = MIRRABEL_SOURCE_DIR;
// Built from kSource, as kScript and kChanceScript are built from this one. Constants in one
// source file are initialised from top to bottom, so this order must stay.
const fs::path kGuideFolder = kSource / "docs" / "guide";
const fs::path kScript = kGuideFolder / "screens.script";
// The same screens with chance shown, for docs/chance.md.
const fs::path kChanceScript = kGuideFolder / "chance.script";

constexpr const char* kRegenerate =
    "If the screen was changed on purpose, make the pictures anew with\n"
    "    bash tools/make_guide_pictures.sh\n"
    "(after building) and commit docs/guide/*.png.";

// The pictures that the script's `shot` lines name, in order.
std::vector<std::string> shotsOfScript(const fs::path& script = kScript) {
  // A script that cannot be opened gives an empty list and no error, which is why the picture
  // comparison asserts that its lists are not empty.
  std::ifstream in(script);
  std::vector<std::string> shots;
  std::string line;
  while (std::getline(in, line)) {
    // Position 0 makes this a test of the line's start, so an indented line or one with "shot "
    // further in does not count. The five characters of "shot " are cut off: "shot main.png" gives
    // "main.png".
    if (line.rfind("shot ", 0) == 0) shots.push_back(line.substr(5));
  }
  return shots;
}

// How two pictures differ, or "" when they are the same.
std::string differenceOf(const gfx::Surface& committed, const gfx::Surface& made) {
  // The sizes must agree before the loops, which walk the made picture and read the committed one
  // at the same coordinates.
  if (committed.width() != made.width() || committed.height() != made.height()) {
    return "the sizes differ";
  }
  int count = 0;
  std::string first;
  for (int y = 0; y < made.height(); ++y) {
    for (int x = 0; x < made.width(); ++x) {
      if (committed.pixel(x, y) == made.pixel(x, y)) continue;
      // Every differing pixel is counted but only the first is described: the topmost, and the
      // leftmost in its row. With three differences the result starts "3 pixels differ (the first
      // at (".
      if (count++ == 0) {
        first = " (the first at (" + std::to_string(x) + ", " + std::to_string(y) +
                "): " + committed.pixel(x, y).hex() + " committed, " + made.pixel(x, y).hex() +
                " made)";
      }
    }
  }
  if (count == 0) return "";
  return (count == 1 ? "1 pixel differs" : std::to_string(count) + " pixels differ") + first;
}

class GuidePictures : public ::testing::Test {
 protected:
  // Gives the path only; a test that uses it has to create the "made" folder first.
  fs::path made(const std::string& name) const { return folder_.path() / "made" / name; }

  TempFolder folder_;
};

TEST_F(GuidePictures, CommittedPicturesAreWhatTheScriptMakesToday) {
  fs::create_directories(folder_.path() / "made");
  const Finished run = runToEnd({"bash", (kSource / "tools" / "make_guide_pictures.sh").string(),
                                 MIRRABEL_BINARY, (folder_.path() / "made").string()},
                                {}, folder_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<std::string> shots = shotsOfScript();
  ASSERT_FALSE(shots.empty());
  const std::vector<std::string> chanceShots = shotsOfScript(kChanceScript);
  ASSERT_FALSE(chanceShots.empty());
  // From here one list serves both the pixel comparison and the check of the folder's names, so a
  // picture from either script goes through both.
  shots.insert(shots.end(), chanceShots.begin(), chanceShots.end());
  // The chance page's evidence, drawn from the chance report by the tool.
  shots.push_back("chance-evidence.png");
  for (const std::string& name : shots) {
    SCOPED_TRACE(name);
    // The committed picture is read first, and a failure here comes with the advice to regenerate.
    // Each result is asserted before it is dereferenced below.
    const Result<gfx::Surface> committed = gfx::readPng(kGuideFolder / name);
    ASSERT_TRUE(committed) << committed.error().message() << "\n" << kRegenerate;
    const Result<gfx::Surface> picture = gfx::readPng(made(name));
    ASSERT_TRUE(picture) << picture.error().message();
    const std::string difference = differenceOf(*committed, *picture);
    EXPECT_EQ(difference, "") << "docs/guide/" << name
                              << " is not what docs/guide/screens.script makes today: "
                              << difference << ".\n"
                              << kRegenerate;
  }

  // No picture is left behind that the script no longer makes.
  std::set<std::string> committedNames;
  for (const fs::directory_entry& entry : fs::directory_iterator(kGuideFolder)) {
    if (entry.path().extension() == ".png") committedNames.insert(entry.path().filename());
  }
  // Comparing sets catches a difference either way, a committed picture that no script names as
  // well as a named one that is not committed. Order and repeated names do not matter.
  EXPECT_EQ(committedNames, std::set<std::string>(shots.begin(), shots.end()))
      << "docs/guide/ holds exactly the pictures that docs/guide/screens.script and "
         "chance.script make, and chance-evidence.png";
}

// Each picture is taken on a screen of its own, the main window and all 16
// screens, and the guide shows each of them.
TEST_F(GuidePictures, TheScriptShowsEveryScreenOnceAndTheGuideShowsEveryPicture) {
  // The tour once more, with the working values written beside each picture.
  std::ifstream in(kScript);
  std::ostringstream tour;
  std::string line;
  int shot = 0;
  while (std::getline(in, line)) {
    tour << line << "\n";
    // The state line directly follows its shot, before the script can move to another screen. The
    // number goes up before it is written, so the first shot gets 1.json, the second 2.json, and
    // shot ends as the number of files to read.
    if (line.rfind("shot ", 0) == 0) tour << "state " << ++shot << ".json\n";
  }
  writeFile(folder_.path() / "tour.script", tour.str());
  fs::create_directories(folder_.path() / "run");
  // With sh -c the first argument after the command is $0, here the folder, and the second is $1,
  // the program. The cd comes first because tour.script and the state files are named without a
  // folder, and the checks below look for them in this one.
  const Finished run = runToEnd({"sh", "-c", "cd \"$0\" && exec \"$1\" --script tour.script",
                                 folder_.path().string(), MIRRABEL_BINARY},
                                {{"HOME", folder_.path().string()},
                                 {"XDG_DATA_HOME", (folder_.path() / "data").string()},
                                 {"XDG_RUNTIME_DIR", (folder_.path() / "run").string()},
                                 {"DISPLAY", std::nullopt},
                                 {"WAYLAND_DISPLAY", std::nullopt}},
                                folder_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<int> modes;
  const std::regex modeKey("\"screenMode\":([0-9]+)");
  // Starts at 1 to match the names given while the tour was written.
  for (int i = 1; i <= shot; ++i) {
    const std::string state = fileText(folder_.path() / (std::to_string(i) + ".json"));
    std::smatch match;
    // Stops the test on a state without a screen mode, as the number below is taken from the
    // match.
    ASSERT_TRUE(std::regex_search(state, match, modeKey)) << state;
    modes.push_back(std::stoi(match[1]));
  }
  // Sorting leaves the script free to visit the screens in any order.
  std::sort(modes.begin(), modes.end());
  // Modes 0 to 16, each exactly once. A screen left out or shown twice makes the lists differ: 0,
  // 1, 1, 3 in place of 0, 1, 2, 3 fails.
  std::vector<int> everyMode(17);
  std::iota(everyMode.begin(), everyMode.end(), 0);
  EXPECT_EQ(modes, everyMode);

  const std::string guide = fileText(kSource / "docs" / "guide.md");
  for (const std::string& name : shotsOfScript()) {
    // Looks for the tail of a Markdown link, such as "](guide/main.png)", so a picture's name in
    // plain text is not enough. The closing bracket keeps a longer file name from matching.
    EXPECT_NE(guide.find("](guide/" + name + ")"), std::string::npos)
        << "docs/guide.md does not show guide/" << name;
  }
}

// Needs no fixture, since it runs no program and only compares two files of the source tree. Link
// paths are relative to docs/, where the page lies.
TEST(ChancePictures, TheChancePageShowsEveryPictureOfItsScript) {
  const std::string page = fileText(kSource / "docs" / "chance.md");
  for (const std::string& name : shotsOfScript(kChanceScript)) {
    EXPECT_NE(page.find("](guide/" + name + ")"), std::string::npos)
        << "docs/chance.md does not show guide/" << name;
  }
}

}  // namespace
}  // namespace mirrabel::testing
