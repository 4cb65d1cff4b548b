#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "platform/libpng/ReadPng.h"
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
  // Under the most careless umask, so that no file takes its mode from it;
  // one install at a time, as they share the build's install_manifest.txt,
  // which is kept beside the prefix.
  void SetUp() override {
    const std::string build = MIRRABEL_BUILD_DIR;
    const Finished install = runToEnd(
        {"flock", build + "/install-test.lock", "sh", "-c",
         "umask 000 && cmake --install \"$0\" --prefix \"$1\" && cp \"$0/install_manifest.txt\" "
         "\"$2\"",
         build, prefix().string(), manifest().string()},
        {}, folder_.path(), 60s);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }
  path prefix() const { return folder_.path() / "prefix"; }
  path manifest() const { return folder_.path() / "install_manifest.txt"; }
  path share() const { return prefix() / "share"; }
  path entryFile() const { return share() / "applications" / (std::string(kId) + ".desktop"); }

  TempFolder folder_;
};

TEST_F(InstalledProgram, EveryFileIsInTheManifestWithAModeOfItsOwn) {
  std::istringstream lines(fileText(manifest()));
  std::set<std::string> listed;
  for (std::string line; std::getline(lines, line);) listed.insert(line);
  for (const path& file : std::filesystem::recursive_directory_iterator(prefix())) {
    if (!std::filesystem::is_regular_file(file)) continue;
    EXPECT_TRUE(listed.contains(file.string())) << file << " is not in the manifest";
    // Nothing may be written by others, whatever the installer's umask.
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_write | std::filesystem::perms::others_write),
              std::filesystem::perms::none)
        << file;
  }
  EXPECT_EQ(std::filesystem::status(entryFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
}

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

  // Every screenshot is a picture of the guide, at the size it states.
  int screenshots = 0;
  const std::regex image(
      R"re(<image type="source" width="(\d+)" height="(\d+)">https://[^<]*/guide/([a-z-]+\.png)</image>)re");
  for (auto found = std::sregex_iterator(text.begin(), text.end(), image);
       found != std::sregex_iterator(); ++found) {
    const path picture = path(MIRRABEL_SOURCE_DIR) / "docs" / "guide" / (*found)[3].str();
    const Result<gfx::Surface> read = gfx::readPng(picture);
    ASSERT_TRUE(read) << picture << ": " << read.error().message();
    EXPECT_EQ(read->width(), std::stoi((*found)[1])) << picture;
    EXPECT_EQ(read->height(), std::stoi((*found)[2])) << picture;
    ++screenshots;
  }
  int images = 0;
  for (std::size_t at = text.find("<image"); at != std::string::npos;
       at = text.find("<image", at + 1))
    ++images;
  EXPECT_NE(screenshots, 0);
  EXPECT_EQ(images, screenshots) << "a screenshot that is not a guide picture";

  if (!onPath("appstreamcli")) GTEST_SKIP() << "needs appstreamcli";
  // Pedantic, and not even a note: every line it prints is a finding.
  const Finished validated =
      runToEnd({"appstreamcli", "validate", "--pedantic", "--no-net", metainfo.string()}, {},
               folder_.path());
  EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
  EXPECT_EQ(validated.out, "\u2714 Validation was successful.\n") << validated.err;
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

// A gzip member as `gzip -9n` writes it: no file name and no time in the
// header (so the same text always gives the same bytes), and the flag of the
// best compression.
void expectGzip9n(const std::string& bytes, const path& file) {
  ASSERT_GE(bytes.size(), 10u) << file;
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f) << file;
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b) << file;
  constexpr unsigned char kNameFlag = 0x08;
  EXPECT_EQ(static_cast<unsigned char>(bytes[3]) & kNameFlag, 0) << file << " names its input";
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << file << " holds a time";
  constexpr unsigned char kBestCompression = 2;
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]), kBestCompression) << file;
}

// What `gzip -dc` makes of a file.
std::string gunzipped(const path& file, const path& folder) {
  const Finished run = runToEnd({"gzip", "-dc", file.string()}, {}, folder);
  EXPECT_EQ(run.exitCode, 0) << file << run.err;
  return run.out;
}

TEST_F(InstalledProgram, TheManPageDescribesEveryOption) {
  const path page = share() / "man" / "man1" / "mirrabel.1.gz";
  expectGzip9n(fileText(page), page);
  const std::string text = gunzipped(page, folder_.path());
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
  writeFile(folder_.path() / "mirrabel.1", text);
  const Finished formatted = runToEnd(
      {"groff", "-man", "-z", "-ww", (folder_.path() / "mirrabel.1").string()}, {}, folder_.path());
  EXPECT_EQ(formatted.exitCode, 0);
  EXPECT_EQ(formatted.err, "") << "groff warns";
}

TEST_F(InstalledProgram, TheChangelogReleasesThisVersion) {
  const path changelog = share() / "doc" / "mirrabel" / "changelog.gz";
  expectGzip9n(fileText(changelog), changelog);
  const std::string text = gunzipped(changelog, folder_.path());
  EXPECT_TRUE(text.starts_with("mirrabel (" MIRRABEL_VERSION ") ")) << text.substr(0, 80);

  if (!onPath("dpkg-parsechangelog")) GTEST_SKIP() << "needs dpkg-parsechangelog";
  writeFile(folder_.path() / "changelog", text);
  const Finished parsed = runToEnd(
      {"dpkg-parsechangelog", "-l", (folder_.path() / "changelog").string(), "-S", "Version"}, {},
      folder_.path());
  EXPECT_EQ(parsed.exitCode, 0) << parsed.err;
  EXPECT_EQ(parsed.out, MIRRABEL_VERSION "\n");
  EXPECT_EQ(parsed.err, "") << "dpkg-parsechangelog warns";
}

// The machine-readable copyright's Files patterns, each with its License.
std::vector<std::pair<std::string, std::string>> filesParagraphs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> paragraphs;
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> patterns;
  bool inFiles = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("Files:")) {
      patterns.clear();
      std::istringstream words(line.substr(6));
      std::string word;
      while (words >> word) patterns.push_back(word);
      inFiles = true;
    } else if (inFiles && line.starts_with(" ") && !patterns.empty()) {
      std::istringstream words(line);
      std::string word;
      while (words >> word) patterns.push_back(word);
    } else if (line.starts_with("License:")) {
      for (const std::string& pattern : patterns) paragraphs.emplace_back(pattern, line.substr(9));
      patterns.clear();
      inFiles = false;
    } else if (!line.starts_with(" ")) {
      inFiles = false;
    }
  }
  return paragraphs;
}

TEST_F(InstalledProgram, TheCopyrightCoversEveryThirdPartyPiece) {
  const path file = share() / "doc" / "mirrabel" / "copyright";
  const std::string text = fileText(file);
  EXPECT_TRUE(text.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  const auto paragraphs = filesParagraphs(text);
  ASSERT_FALSE(paragraphs.empty());
  EXPECT_EQ(paragraphs.front().first, "*") << "the first paragraph covers the whole tree";

  // Every named file is in the source tree, so a renamed file cannot leave
  // its paragraph behind; and every table that a tool generated from a font
  // (the only generated sources of platform/) has a paragraph of its own,
  // whose licence is not ours.
  const path source = MIRRABEL_SOURCE_DIR;
  std::map<std::string, std::string> licenceOf;
  for (const auto& [pattern, licence] : paragraphs) {
    if (pattern == "*") continue;
    EXPECT_TRUE(std::filesystem::exists(source / pattern)) << pattern << " is not in the tree";
    licenceOf[pattern] = licence;
  }
  EXPECT_EQ(licenceOf.count("history/draw_history.bin"), 1u) << "the made-up draws";
  int fonts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "platform")) {
    if (!entry.is_regular_file()) continue;
    if (fileText(entry.path()).find("Generated by tools/") == std::string::npos) continue;
    const std::string name = std::filesystem::relative(entry.path(), source).string();
    ASSERT_EQ(licenceOf.count(name), 1u) << name << " has no paragraph";
    EXPECT_NE(licenceOf[name], paragraphs.front().second) << name;
    ++fonts;
  }
  EXPECT_GT(fonts, 0) << "no font table found";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST(BuiltProgram, IsHardenedAsDebianBuildsItsPackages) {
  if (!onPath("hardening-check")) GTEST_SKIP() << "needs hardening-check";
  // Debian 12's C start-up files carry no control-flow protection marks; the
  // sanitizer builds leave out the fortified calls, which would bypass their
  // checks.
  std::vector<std::string> args{"hardening-check", "--nocfprotection"};
  if (kSanitized) args.push_back("--nofortify");
  args.push_back(MIRRABEL_BINARY);
  const Finished checked = runToEnd(args, {}, MIRRABEL_BUILD_DIR);
  EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

}  // namespace
}  // namespace mirrabel::testing
