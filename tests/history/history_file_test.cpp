/*
 * Checks loading, saving and start-up of the history file against real files in a temporary folder
 * made for each test. Most tests save a history of a chosen size, damage or block the file, then
 * compare the exact message, the bytes on disk and the names left in the folder. Loads are given a
 * fixed time, so the names of files kept aside can be predicted. Failures that need a process-wide
 * limit or lost privileges run in a child process, which reports through its exit code and
 * standard error.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "history/HistoryFile.h"
#include "history/fixture_history.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

// What every message about a broken history file ends with: what helps.
const std::string kHelp = "' (see --list-backups and --restore-backup)";

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using fixtures::errorText;
using fixtures::fileBytes;
using fixtures::namesIn;

// Tuesday December 22, 2026, 13:15:00 UTC.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + std::chrono::hours{13} +
    std::chrono::minutes{15};

// Replaces whatever the path holds, bypassing the program's own save and its checks. An empty
// vector leaves an empty file.
void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Histories are compared in their serialized form throughout, so one comparison covers everything
// that would reach the disk.
Bytes builtInBytes() {
  return serializeDrawHistory(shippedDrawHistory());
}

// Keeps the size of a valid block of 210 draws, so it passes a check of size and fails on its
// content. Each call gives the same bytes, which lets the tests compare a kept file with a fresh
// call.
Bytes brokenBlock() {
  Bytes bytes = serializeDrawHistory(fixtures::historyOfCount(210));
  bytes[0] = 0;
  return bytes;
}

// A missing file is no error: the load succeeds with an empty optional, and start-up then takes
// the built-in draws without a problem to report. Neither call may create a file.
TEST(HistoryFileTest, WithoutAFileTheBuiltInDrawsAreUsed) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  const Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path, kNow);
  ASSERT_TRUE(loaded) << loaded.error().message();
  EXPECT_FALSE(loaded->has_value());
  const StartingDraws starting = startingDraws(path);
  EXPECT_FALSE(starting.problem);
  EXPECT_EQ(serializeDrawHistory(starting.history), builtInBytes());
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

// The first save has to make two levels of folders, the second has to replace a file that exists.
TEST(HistoryFileTest, SavedDrawsLoadBackIntoANewFolder) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "data" / "mirrabel" / "draw_history.bin";
  const DrawHistory first = fixtures::historyOfCount(210);
  ASSERT_EQ(errorText(saveHistoryFile(path, first)), "");
  EXPECT_EQ(fileBytes(path), serializeDrawHistory(first));

  // The ring has 208 places, and 417 is 2 * 208 + 1, so the newest draw sits at place 1 after two
  // full laps. Its distinct numbers show that this place is saved as well.
  DrawHistory grown = fixtures::historyOfCount(417);
  fixtures::setDraw(grown, 417, {3, 13, 23, 33, 43, 51});
  ASSERT_EQ(errorText(saveHistoryFile(path, grown)), "");
  const StartingDraws loaded = startingDraws(path);
  EXPECT_FALSE(loaded.problem);
  EXPECT_EQ(loaded.history.lastDrawIndex(), 417);
  EXPECT_EQ(loaded.history.ringHead, 1);
  EXPECT_EQ(loaded.history.ringLaps, 2);
  EXPECT_EQ(serializeDrawHistory(loaded.history), serializeDrawHistory(grown));
  // No temporary file is left behind.
  EXPECT_EQ(namesIn(path.parent_path()), (std::set<std::string>{"draw_history.bin"}));
}

TEST(HistoryFileTest, NumbersOutsideTheirRangeLoadWithOneWarningNamingTheDraws) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  // 50 before draw 338, 52 and 53 after draw 484; 53 in draw 400 was drawn.
  DrawHistory history = fixtures::historyOfCount(1014);
  // The range depends on the draw: 50 is too high at draw 12, while 53 at draw 400 was allowed and
  // must not be named.
  fixtures::setDraw(history, 12, {1, 2, 3, 4, 5, 50});
  fixtures::setDraw(history, 400, {1, 2, 3, 4, 5, 53});
  // Six draws here and draw 12 make seven to report. The warning spells out five, 12 and 900 to
  // 903, and counts 904 and 905 as "2 more".
  for (DrawIndex n = 900; n <= 905; ++n) fixtures::setDraw(history, n, {7, 8, 9, 10, 52, 53});
  ASSERT_EQ(errorText(saveHistoryFile(path, history)), "");
  const StartingDraws starting = startingDraws(path);
  EXPECT_FALSE(starting.problem);
  // The warning changes nothing: the odd numbers come back exactly as they were saved.
  EXPECT_EQ(serializeDrawHistory(starting.history), serializeDrawHistory(history));
  EXPECT_EQ(starting.warning,
            "warning: '" + path.string() +
                "' holds numbers above the range the game drew from at their draw: draw 12 (50), "
                "draw 900 (52, 53), draw 901 (52, 53), draw 902 (52, 53), draw 903 (52, 53) and 2 "
                "more; they stay as stored, and the analyses count only 1..51. To correct them, "
                "export the draws with --export-csv, change those lines and import the file again");

  // The same count of draws without the odd numbers gives no warning, so the size of the history
  // was not its cause.
  ASSERT_EQ(errorText(saveHistoryFile(path, fixtures::historyOfCount(1014))), "");
  EXPECT_EQ(startingDraws(path).warning, std::nullopt);
}

TEST(HistoryFileTest, ABrokenFileIsKeptAsideAndNeverOverwritten) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  const std::string prefix = "'" + path.string() + "' is not a history file the program can use: ";
  // The first name is taken already; the second broken file gets "-2".
  const Bytes earlier{1, 2, 3};
  // Takes the name that a file broken at kNow would get, which forces the numbered names below.
  writeBytes(folder.path() / "draw_history.bin.broken-20261222-131500", earlier);
  struct Case {
    Bytes bytes;
    std::string message;
    std::string asideName;
  };
  // The order matters: all cases share one folder and one time, so each takes the next free
  // number, from -2 to -4. They cover the right size with wrong first bytes, an empty file and one
  // far too large.
  const Case cases[] = {
      {brokenBlock(),
       prefix +
           "its first bytes are not those of a draw history; it was kept as "
           "'draw_history.bin.broken-20261222-131500-2" +
           kHelp,
       "draw_history.bin.broken-20261222-131500-2"},
      {Bytes{},
       prefix +
           "it is not the size of a draw history (cut short, grown, or another kind of file); "
           "it was kept as 'draw_history.bin.broken-20261222-131500-3" +
           kHelp,
       "draw_history.bin.broken-20261222-131500-3"},
      {Bytes(400000, 7),
       prefix +
           "it is not the size of a draw history (cut short, grown, or another kind of file); "
           "it was kept as 'draw_history.bin.broken-20261222-131500-4" +
           kHelp,
       "draw_history.bin.broken-20261222-131500-4"},
  };
  // The file must be moved, not copied: its old name is free afterwards and the bytes are
  // unchanged under the new one.
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    EXPECT_EQ(errorText(loadHistoryFile(path, kNow)), c.message);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fileBytes(folder.path() / c.asideName), c.bytes);
  }
  EXPECT_EQ(fileBytes(folder.path() / "draw_history.bin.broken-20261222-131500"), earlier);

  // The next save starts a new file and leaves the kept ones alone.
  ASSERT_EQ(errorText(saveHistoryFile(path, fixtures::historyOfCount(208))), "");
  EXPECT_EQ(fileBytes(folder.path() / "draw_history.bin.broken-20261222-131500-2"), brokenBlock());
  // The file that was there first, the three kept aside and the newly saved history.
  EXPECT_EQ(namesIn(folder.path()).size(), 5u);

  // Start-up goes on with the built-in draws and says why.
  writeBytes(path, brokenBlock());
  const StartingDraws starting = startingDraws(path);
  ASSERT_TRUE(starting.problem);
  // startingDraws takes no time, so the name it gives the kept file cannot be predicted. Only the
  // text before and after that name is checked; rfind from position 0 tests for a prefix.
  EXPECT_EQ(starting.problem->message().rfind(
                prefix + "its first bytes are not those of a draw history; it was kept as ", 0),
            0u);
  EXPECT_TRUE(starting.problem->message().ends_with(kHelp + "; the built-in draws are used"));
  EXPECT_TRUE(starting.problem->message().ends_with("; the built-in draws are used"))
      << starting.problem->message();
  EXPECT_EQ(serializeDrawHistory(starting.history), builtInBytes());
}

// Something that is not a regular file is not treated as a broken history: it is neither renamed
// nor replaced, and a save over it is refused for the same reason.
TEST(HistoryFileTest, AFileThatCannotBeReadIsLeftWhereItIs) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  struct Case {
    bool pipe;  // else a folder
    std::string reason;
  };
  // A named pipe must not hang the start waiting for a writer.
  const Case cases[] = {{false, "Is a directory"}, {true, "not a regular file"}};
  // Each round clears what the last one left, as mkfifo and create_directory both need the name to
  // be free.
  for (const Case& c : cases) {
    fs::remove_all(path);
    if (c.pipe) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_directory(path);
    }
    EXPECT_EQ(errorText(loadHistoryFile(path, kNow)),
              "cannot read '" + path.string() + "': " + c.reason);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draw_history.bin"}));
    EXPECT_EQ(errorText(saveHistoryFile(path, fixtures::historyOfCount(210))),
              "cannot read '" + path.string() + "': " + c.reason + "; it was not replaced");
  }
}

TEST(HistoryFileTest, AHistoryFileThatIsALinkStaysALinkWithItsModeAndOwner) {
  fixtures::TempFolder folder;
  fs::create_directory(folder.path() / "shared");
  const fs::path target = folder.path() / "shared" / "draws.bin";
  const fs::path link = folder.path() / "draw_history.bin";
  ASSERT_EQ(errorText(saveHistoryFile(target, fixtures::historyOfCount(210))), "");
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  constexpr uid_t kNobody = 65534;
  // Only the super-user may give a file away, so the owner is checked only when the tests run as
  // root; the mode is checked for every user.
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
  }
  // The link's text is relative, so it has to be resolved from the folder that holds the link, not
  // from the working directory.
  fs::create_symlink("shared/draws.bin", link);

  const DrawHistory saved = fixtures::historyOfCount(211);
  ASSERT_EQ(errorText(saveHistoryFile(link, saved)), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fileBytes(target), serializeDrawHistory(saved));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask keeps the permission bits and the set-id and sticky bits, and drops the file type.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  if (asRoot) {
    EXPECT_EQ(info.st_uid, kNobody);
  }

  // A broken target is kept aside beside itself; the link then leads the
  // next save to a new file where the old one was.
  writeBytes(target, brokenBlock());
  // The message names the file that held the draws, the link's target.
  EXPECT_EQ(errorText(loadHistoryFile(link, kNow)),
            "'" + target.string() +
                "' is not a history file the program can use: its first bytes are not those of a "
                "draw history; it was kept as 'draws.bin.broken-20261222-131500" +
                kHelp);
  EXPECT_EQ(fileBytes(folder.path() / "shared" / "draws.bin.broken-20261222-131500"),
            brokenBlock());
  // The link now points to nothing, as its target was moved aside. The save must follow it and
  // make the target again instead of replacing the link.
  ASSERT_EQ(errorText(saveHistoryFile(link, saved)), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fileBytes(target), serializeDrawHistory(saved));
  // Nothing else may appear beside the link: the kept file belongs in the target's folder.
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"shared", "draw_history.bin"}));
}

// Any name derived from this one, such as that of a temporary file, would be too long if something
// were simply added to it. The second save checks this when a file is already there.
TEST(HistoryFileTest, ANameAtTheLengthLimitIsSavedAndKeptAside) {
  fixtures::TempFolder folder;
  // 255 bytes, the longest a name may be, ending in a two-byte character.
  const std::string name = std::string(249, 'h') + ".bin\xc3\xa9";
  // 249 letters, four bytes of ".bin" and two for the last character.
  ASSERT_EQ(name.size(), 255u);
  const fs::path path = folder.path() / name;
  ASSERT_EQ(errorText(saveHistoryFile(path, fixtures::historyOfCount(210))), "");
  ASSERT_EQ(errorText(saveHistoryFile(path, fixtures::historyOfCount(211))), "");
  EXPECT_EQ(loadHistoryFile(path, kNow).value()->lastDrawIndex(), 211);
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{name}));

  writeBytes(path, brokenBlock());
  const std::string message = errorText(loadHistoryFile(path, kNow));
  EXPECT_NE(message.find("not those of a draw history; it was kept as '"), std::string::npos)
      << message;
  const std::set<std::string> names = namesIn(folder.path());
  // Guards the dereference of begin() below, and shows that the broken file was renamed with no
  // second copy left.
  ASSERT_EQ(names.size(), 1u);
  const std::string aside = *names.begin();
  // The suffix takes 23 bytes, so at most 232 of the original 255 can stay in front of it.
  EXPECT_LE(aside.size(), 255u);
  EXPECT_TRUE(aside.ends_with(".broken-20261222-131500")) << aside;
  EXPECT_TRUE(message.ends_with("'" + aside + kHelp));
  EXPECT_EQ(fileBytes(folder.path() / aside), brokenBlock());
}

TEST(HistoryFileTest, SavesThatWouldLoseDataAreRefused) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";

  // A broken file that could not be kept aside is not replaced either.
  writeBytes(path, brokenBlock());
  // A save checks the existing file itself, without a load first. Zeroing the first byte turned
  // the ring head into 0, which is what the message reports.
  EXPECT_EQ(
      errorText(saveHistoryFile(path, fixtures::historyOfCount(210))),
      "'" + path.string() +
          "' holds no valid draw history (ring head 0 is outside 1..208); it was not replaced");
  EXPECT_EQ(fileBytes(path), brokenBlock());

  // Draws that break an invariant are never written.
  const fs::path other = folder.path() / "other.bin";
  // 210 draws are one lap of 208 and a ring head of 2. With one draw taken off the archive the two
  // no longer agree, and the save must notice before it makes a file.
  DrawHistory broken = fixtures::historyOfCount(210);
  broken.archive.pop_back();
  EXPECT_EQ(errorText(saveHistoryFile(other, broken)),
            "the draws were not saved: the archive holds 209 draws where ring head and laps "
            "give 210");
  EXPECT_FALSE(fs::exists(other));

  // A folder that cannot be made.
  writeBytes(folder.path() / "plain", Bytes{1});
  EXPECT_EQ(errorText(saveHistoryFile(folder.path() / "plain" / "draw_history.bin",
                                      fixtures::historyOfCount(210))),
            "cannot open the folder '" + (folder.path() / "plain").string() + "': Not a directory");
}

// Run in a child process: saves a block larger than the file size limit
// and exits with 0 when the save reported its failure.
[[noreturn]] void saveUnderAFileSizeLimit(const fs::path& path) {
  // By default this signal ends a process that writes past the limit. Ignored, the write fails
  // with an error that the save can report.
  std::signal(SIGXFSZ, SIG_IGN);
  // 3000 bytes is less than the block of 420 draws needs, so the write has to stop part way.
  const rlimit limit{3000, 3000};
  setrlimit(RLIMIT_FSIZE, &limit);
  const Result<void> saved = saveHistoryFile(path, fixtures::historyOfCount(420));
  std::fprintf(stderr, "%s\n", errorText(saved).c_str());
  // The code is reversed on purpose: a save that succeeds under the limit is the failure here. The
  // message on standard error is what EXPECT_EXIT matches.
  std::exit(saved ? 1 : 0);
}

TEST(HistoryFileTest, AFailedWriteLeavesTheOldFile) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  const DrawHistory old = fixtures::historyOfCount(210);
  ASSERT_EQ(errorText(saveHistoryFile(path, old)), "");
  // A file size limit makes the write of the larger new block fail for any
  // user, the super-user too; the child process keeps the limit to itself.
  EXPECT_EXIT(saveUnderAFileSizeLimit(path), ::testing::ExitedWithCode(0),
              "cannot write '.*draw_history.bin': File too large");
  // The old block must be whole, and no partly written temporary file may stay beside it.
  EXPECT_EQ(fileBytes(path), serializeDrawHistory(old));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draw_history.bin"}));
}

// Run in a child process: gives up the super-user's rights (which ignore
// permissions) when it has them, then saves into a folder it may not write,
// and exits with 0 when the save reported its failure.
[[noreturn]] void saveAsAUserWhoMayNotWrite(const fs::path& path) {
  constexpr uid_t kNobody = 65534;
  // The order is needed: once setuid has given up root, the groups can no longer be changed. For
  // an ordinary user the first test is false and nothing is called.
  if (geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
    std::fprintf(stderr, "cannot give up the super-user's rights\n");
    // The test expects exit code 0, so it fails here instead of passing or failing on a save made
    // with root's rights.
    std::exit(1);
  }
  const Result<void> saved = saveHistoryFile(path, fixtures::historyOfCount(211));
  std::fprintf(stderr, "%s\n", errorText(saved).c_str());
  std::exit(saved ? 1 : 0);
}

TEST(HistoryFileTest, AnUnwritableFolderLeavesTheOldFile) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  const DrawHistory old = fixtures::historyOfCount(210);
  ASSERT_EQ(errorText(saveHistoryFile(path, old)), "");
  // Readable by all, writable by none.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Without write permission on the folder no file can be created or renamed in it, while read and
  // search permission still let the child reach the old file.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EXIT(saveAsAUserWhoMayNotWrite(path), ::testing::ExitedWithCode(0),
              "cannot write '" + path.string() + "': Permission denied");
  // The refused save must leave the old block and the list of names as they were.
  EXPECT_EQ(fileBytes(path), serializeDrawHistory(old));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draw_history.bin"}));
}

}  // namespace
}  // namespace mirrabel
