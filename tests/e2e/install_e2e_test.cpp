#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "platform/Png.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

using namespace std::chrono_literals;
using std::filesystem::path;

constexpr const char* kId = MIRRABEL_DESKTOP_ID;

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> entryKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// The program installed with the one install command into a prefix of its own.
class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const Finished install =
        runToEnd({"cmake", "--install", MIRRABEL_BUILD_DIR, "--prefix", prefix().string()}, {},
                 folder_.path(), 60s);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }
  path prefix() const { return folder_.path() / "prefix"; }
  path share() const { return prefix() / "share"; }
  path entryFile() const { return share() / "applications" / (std::string(kId) + ".desktop"); }

  TempFolder folder_;
};

TEST_F(InstalledProgram, DesktopEntryIsValidAndItsExecAndIconResolve) {
  const auto keys = entryKeys(fileText(entryFile()));
  EXPECT_EQ(keys.at("Name"), "Quorvane 'Mirrabel' Analyzer");
  // The window's class, which the program sets, matches the entry.
  EXPECT_EQ(keys.at("StartupWMClass"), kId);

  const path exec = keys.at("Exec");
  EXPECT_EQ(exec, prefix() / "bin" / "mirrabel");
  EXPECT_EQ(::access(exec.c_str(), X_OK), 0) << exec;

  EXPECT_EQ(keys.at("Icon"), kId);
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const path icon = share() / "icons" / "hicolor" / folder / "apps" / (std::string(kId) + ".png");
    const Result<gfx::Surface> read = gfx::readPng(icon);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(read->width(), size) << icon;
    EXPECT_EQ(read->height(), size) << icon;
  }

  // The font's copyright and permission notice travel with the program.
  EXPECT_NE(fileText(share() / "doc" / "mirrabel" / "NOTICE").find("Digital Equipment Corporation"),
            std::string::npos);

  if (!onPath("desktop-file-validate")) GTEST_SKIP() << "needs desktop-file-validate";
  const Finished validated =
      runToEnd({"desktop-file-validate", entryFile().string()}, {}, folder_.path());
  EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
  EXPECT_EQ(validated.out, "");
}

TEST_F(InstalledProgram, AppStreamMetadataIsValidAndLaunchesTheEntry) {
  const path metainfo = share() / "metainfo" / (std::string(kId) + ".metainfo.xml");
  const std::string text = fileText(metainfo);
  EXPECT_NE(text.find("<id>" + std::string(kId) + "</id>"), std::string::npos);
  EXPECT_NE(
      text.find("<launchable type=\"desktop-id\">" + std::string(kId) + ".desktop</launchable>"),
      std::string::npos);
  EXPECT_NE(text.find("<release version=\"" MIRRABEL_VERSION "\""), std::string::npos)
      << "the newest release is this version";

  if (!onPath("appstreamcli")) GTEST_SKIP() << "needs appstreamcli";
  const Finished validated =
      runToEnd({"appstreamcli", "validate", "--no-net", metainfo.string()}, {}, folder_.path());
  EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
}

TEST_F(InstalledProgram, TheInstalledBinaryRunsWithoutADisplay) {
  const path binary = prefix() / "bin" / "mirrabel";
  const EnvChanges env{{"DISPLAY", std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       {"HOME", folder_.path().string()},
                       {"XDG_DATA_HOME", (folder_.path() / "data").string()},
                       {"XDG_RUNTIME_DIR", std::nullopt}};
  const Finished version = runToEnd({binary.string(), "--version"}, env, folder_.path());
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out, "Quorvane 'Mirrabel' Analyzer " MIRRABEL_VERSION "\n");

  const path state = folder_.path() / "state.json";
  writeFile(folder_.path() / "script.txt",
            "button 1001\nstate " + state.string() + "\nbutton 1013\n");
  const Finished script = runToEnd(
      {binary.string(), "--script", (folder_.path() / "script.txt").string()}, env, folder_.path());
  EXPECT_EQ(script.exitCode, 0) << script.err;
  EXPECT_NE(fileText(state).find("\"caption\":\"Regression Analyzer\""), std::string::npos);

  // Plain `mirrabel` without a display says so and does not hang.
  const Finished window = runToEnd({binary.string()}, env, folder_.path(), 10s);
  EXPECT_EQ(window.exitCode, 2);
}

TEST_F(InstalledProgram, TheManPageDescribesEveryOption) {
  const path page = share() / "man" / "man1" / "mirrabel.1";
  const std::string text = fileText(page);
  ASSERT_FALSE(text.empty()) << page;
  // Every option of --help, as roff writes the dashes.
  std::istringstream usage(usageText());
  std::string word;
  int options = 0;
  while (usage >> word) {
    if (!word.starts_with("--")) continue;
    // An option named inside a sentence: "--script," is --script.
    while (!word.empty() && !std::isalpha(static_cast<unsigned char>(word.back()))) word.pop_back();
    std::string roff;
    for (char c : word) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(text.find(roff), std::string::npos) << word << " is not in the man page";
    ++options;
  }
  EXPECT_GT(options, 0);

  if (!onPath("groff")) GTEST_SKIP() << "needs groff";
  const Finished formatted =
      runToEnd({"groff", "-man", "-z", "-ww", page.string()}, {}, folder_.path());
  EXPECT_EQ(formatted.exitCode, 0);
  EXPECT_EQ(formatted.err, "") << "groff warns";
}

}  // namespace
}  // namespace mirrabel::testing
