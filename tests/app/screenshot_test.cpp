/*
 * Checks how a caption and a time become a file name, and how a picture is saved under that name
 * or the failure reported. A fixed time and a repeatable noise picture make the names and pixels
 * predictable, and each saving test works in a temporary folder of its own. The failure tests look
 * at both the message and the folder afterwards, since a failed save must name the folder and
 * leave nothing new in it.
 */
#include "app/Screenshot.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "file_contents.h"
#include "platform/Surface.h"
#include "platform/libpng/ReadPng.h"
#include "temp_folder.h"

namespace mirrabel::testing {
namespace {

using std::filesystem::path;

// 24 December 2026, 09:05:07 in the local time zone.
std::chrono::system_clock::time_point christmasEveMorning() {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 11 is December.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 24;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  // A negative value lets mktime find out whether summer time applies. A fixed 0 would shift the
  // hour in a zone that has summer time in December, and the expected 09-05-07 would no longer
  // match.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// A picture that does not compress to a few bytes.
gfx::Surface noisyScreen() {
  gfx::Surface screen(640, 480);
  // The fixed seed gives the same picture at each call, so a test can compare pixels exactly.
  unsigned seed = 12345;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      // Unsigned overflow wraps, which is well defined. The lowest byte of this sequence repeats
      // after 256 steps, so the colours are taken from the three bytes above it.
      seed = seed * 1103515245u + 12345u;
      screen.setPixel(x, y,
                      {static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 8),
                       static_cast<std::uint8_t>(seed >> 24)});
    }
  }
  return screen;
}

TEST(Screenshot, CaptionsBecomeSafeFileNames) {
  struct Case {
    const char* caption;
    const char* name;
  };
  // Quotes, slashes and the other special characters are dropped, not replaced: "a/b" gives "ab".
  // Runs of blanks and tabs shrink to one blank and vanish at the ends. A caption with nothing
  // left becomes "Screen".
  const Case cases[] = {
      {"Quorvane 'Mirrabel' Analyzer", "Quorvane Mirrabel Analyzer"},
      {"'OVERDUE' Chart", "OVERDUE Chart"},
      {"Frequency Chart - Select Date", "Frequency Chart - Select Date"},
      {"Archives - Trend Graph Select Date", "Archives - Trend Graph Select Date"},
      {"../../etc/passwd", "etcpasswd"},
      {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
      {"  two   blanks\tand a tab  ", "two blanks and a tab"},
      {"'''", "Screen"},
      {"", "Screen"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileNameOfCaption(c.caption), c.name) << c.caption;
  EXPECT_EQ(screenshotStem("'OVERDUE' Chart", christmasEveMorning()),
            "OVERDUE Chart 2026-12-24 09-05-07");
}

TEST(Screenshot, WritesThePictureUnderANewNameAndNeverOverAnother) {
  fixtures::TempFolder folder;
  const path pictures = folder.path() / "Pictures" / "Charts";  // made when missing
  const gfx::Surface screen = noisyScreen();
  // Both saves use this one time, which forces the second to want a name already taken.
  const auto when = christmasEveMorning();

  const Result<path> first = saveScreenshot(screen, "Patterns", pictures, when);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ(*first, pictures / "Patterns 2026-12-24 09-05-07.png");
  const Result<gfx::Surface> read = gfx::readPng(*first);
  ASSERT_TRUE(read) << read.error().message();
  EXPECT_EQ(read->pixels(), screen.pixels());

  // The same second again: the first picture stays, the next gets a number.
  const gfx::Surface other(640, 480, {255, 0, 0});
  const Result<path> second = saveScreenshot(other, "Patterns", pictures, when);
  ASSERT_TRUE(second) << second.error().message();
  EXPECT_EQ(*second, pictures / "Patterns 2026-12-24 09-05-07 (2).png");
  // The first file is read again after the second save, to show that its content was kept as well
  // as its name.
  EXPECT_EQ(gfx::readPng(*first).value().pixels(), screen.pixels());
  EXPECT_EQ(gfx::readPng(*second).value().pixels(), other.pixels());
  // No temporary file is left beside them.
  EXPECT_EQ(fixtures::namesIn(pictures),
            (std::set<std::string>{"Patterns 2026-12-24 09-05-07 (2).png",
                                   "Patterns 2026-12-24 09-05-07.png"}));
}

TEST(Screenshot, AFolderThatCannotBeMadeIsReportedAndNothingIsTouched) {
  fixtures::TempFolder folder;
  const path blocker = folder.path() / "Pictures";
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // save is tried.
  std::ofstream(blocker) << "a file, not a folder";

  const Result<path> result =
      saveScreenshot(noisyScreen(), "Patterns", blocker, christmasEveMorning());
  ASSERT_FALSE(result);
  // rfind with position 0 can match at the start only, so this is a "starts with" test. The reason
  // after the colon comes from the system and is left open.
  EXPECT_EQ(
      result.error().message().rfind("cannot save the screen in '" + blocker.string() + "': ", 0),
      0u)
      << result.error().message();
  EXPECT_EQ(fixtures::namesIn(folder.path()), std::set<std::string>{"Pictures"});
  EXPECT_EQ(fixtures::fileText(blocker), "a file, not a folder");
}

TEST(Screenshot, APicturesFolderThatIsADanglingLinkSaysWhereItLeads) {
  fixtures::TempFolder folder;
  const path pictures = folder.path() / "Pictures";
  // A link can be made without its target, and "gone" is not created. The last check shows that
  // the save did not create it either.
  std::filesystem::create_symlink(folder.path() / "gone", pictures);
  const Result<path> result =
      saveScreenshot(noisyScreen(), "Patterns", pictures, christmasEveMorning());
  ASSERT_FALSE(result);
  // Not "File exists": the link is there, the folder it names is not.
  EXPECT_EQ(result.error().message(),
            "cannot save the screen in '" + pictures.string() + "': it is a link to '" +
                (folder.path() / "gone").string() + "', which does not exist");
  EXPECT_EQ(fixtures::namesIn(folder.path()), std::set<std::string>{"Pictures"});
}

// A file-size limit makes the write fail as a full disk would, also for root.
TEST(Screenshot, AWriteThatFailsHalfWayLeavesNoFileBehind) {
  fixtures::TempFolder folder;
  const path pictures = folder.path() / "Pictures";
  // The folder exists beforehand, so the failure has to come from writing the picture and not from
  // making the folder.
  std::filesystem::create_directories(pictures);
  const gfx::Surface screen = noisyScreen();

  // The size limit and the ignored signal hold for a whole process. Setting them in a child keeps
  // them away from the other tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // By default SIGXFSZ ends a process that passes its file-size limit. With the signal ignored,
  // the write returns an error instead, which is the case to test.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The noise has 640 x 480 x 3 = 921,600 bytes of colour and cannot shrink to 4096, so the
    // write breaks off part way.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Result<path> result = saveScreenshot(screen, "Patterns", pictures, christmasEveMorning());
    // The child passes its verdict on as its exit code, as a failed expectation in it would not
    // reach the parent. _exit skips destructors and buffered output, which belong to the parent.
    const bool reported =
        !result && result.error().message().rfind(
                       "cannot save the screen in '" + pictures.string() + "': ", 0) == 0;
    ::_exit(reported ? 0 : 1);
  }
  int status = 0;
  // The parent has to wait here, or it might look into the folder while the child is still
  // writing.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported as one";
  EXPECT_EQ(fixtures::namesIn(pictures), std::set<std::string>{});
}

}  // namespace
}  // namespace mirrabel::testing
