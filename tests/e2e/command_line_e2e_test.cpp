/*
 * Runs the built program as a child process, once for each row of a table, and checks what a
 * caller sees: the exit code, the whole of standard error and the files left behind. A row gets a
 * folder of its own, sets up files there, has the "@" in its arguments replaced, and is run with a
 * changed environment; its check comes last, after the helper folders are gone. In these rows 0
 * goes with success, 1 with a write that failed, and 2 with arguments, scripts, files or a display
 * that could not be used. Some rows cap the file size, which makes writes fail without a full
 * disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "history/DrawHistory.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;
using fixtures::namesIn;

// One run of the built program: its arguments ("@" stands for the test's
// folder), what to put in place first, and what must come out.
struct Case {
  // Shown with a failure, as all the rows share one test.
  std::string name;
  // Only a whole "@" or a leading "@/" is replaced. Script text is left alone, so setUp writes
  // full paths into it.
  std::vector<std::string> args;
  // May be null. If no s.txt is there afterwards, the test adds a short script of its own.
  std::function<void(const fs::path& folder)> setUp;
  int exitCode;
  // An empty one demands silence. A dot does not match a newline, so ".*" stays within one line
  // and an unexpected second line fails the row.
  std::string err;  // a regular expression for the whole of standard error
  // May be null, when exit code and standard error say enough.
  std::function<void(const fs::path& folder, const Finished& run)> check;
};

// Serves twice: as a valid history for the program to read, and afterwards as proof that a failed
// save left the file unchanged.
std::string shippedBlock() {
  const std::vector<std::uint8_t> bytes = serializeDrawHistory(shippedDrawHistory());
  return {bytes.begin(), bytes.end()};
}

// The shipped draws with number 17 put into every third draw and taken out
// of every other, each time in place of the lowest other number.
std::string loadedBlock() {
  DrawHistory history = shippedDrawHistory();
  // Of 1014 draws, 338 have an index divisible by 3, so 17 ends up in exactly one draw out of
  // three. Draw 1014, 11 14 15 28 29 47, loses its 11 and is sorted to 14 15 17 28 29 47.
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    Draw& draw = history.archive[static_cast<std::size_t>(d - 1)];
    const bool has = std::find(draw.begin(), draw.end(), 17) != draw.end();
    if (d % 3 == 0 && !has) draw[draw[0] == 17 ? 1 : 0] = 17;
    if (d % 3 != 0 && has) {
      // Counts up from 1 to the smallest number that the draw lacks, so the draw keeps six
      // different numbers.
      Number other = 1;
      while (std::find(draw.begin(), draw.end(), other) != draw.end()) ++other;
      *std::find(draw.begin(), draw.end(), 17) = other;
    }
    // A number put in place of another can break the ascending order.
    std::sort(draw.begin(), draw.end());
  }
  // The newest kRingSlots draws are stored a second time in a ring. They are copied again after
  // the change, or the block would hold two versions of them. Slots count from 1, so draw
  // kRingSlots + 1 comes round to slot 1 again.
  for (DrawIndex d = history.lastDrawIndex() - kRingSlots + 1; d <= history.lastDrawIndex(); ++d)
    history.ringSlot((d - 1) % kRingSlots + 1) = history.draw(d);
  const std::vector<std::uint8_t> bytes = serializeDrawHistory(history);
  return {bytes.begin(), bytes.end()};
}

bool isCharacterDevice(const char* path) {
  struct stat info {};
  // lstat does not follow links, so a link put in the device's place is noticed, just as a plain
  // file renamed over it would be.
  return ::lstat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// The program with its file size limit at 4096 bytes (a full disk, as far
// as it can tell) and the signal of a larger write ignored, so the write
// fails.
std::vector<std::string> underASmallDisk(std::vector<std::string> args) {
  // The shell takes the argument after its script as $0, here the program, and the others as "$@".
  // exec puts the program in the shell's place, so the exit code is the program's own, while the
  // limit and the ignored signal carry over. The limit counts units of 512 bytes: 8 * 512 = 4096.
  args.insert(args.begin(), {"sh", "-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""});
  return args;
}

void writeScript(const fs::path& folder, const std::string& text) {
  // The fixed name is what rows mean by "@/s.txt" and what the test looks for before it adds its
  // default script.
  writeFile(folder / "s.txt", text);
}

const std::string kMirrabel = MIRRABEL_BINARY;

std::vector<Case> cases() {
  // Starts the patterns for standard error. It holds no character that is special in a regular
  // expression; what the rows append is a pattern too, which is why the brackets around "try
  // --help" are escaped.
  const std::string usage = "mirrabel: ";
  auto script = [](std::string text) {
    // text is captured by copy, because the returned function is called long after script has
    // ended.
    return [text](const fs::path& folder) { writeScript(folder, text); };
  };
  auto brokenHistory = [](const fs::path& folder) { writeFile(folder / "broken.bin", "junk"); };
  auto keptAsIs = [](const fs::path& folder, const Finished&) {
    // An export only reads the history: it must neither write out.csv nor move the broken file
    // aside under a new name, as an accepted import does.
    EXPECT_EQ(fileText(folder / "broken.bin"), "junk");
    EXPECT_EQ(namesIn(folder).count("out.csv"), 0u);
    for (const std::string& name : namesIn(folder))
      EXPECT_EQ(name.find(".broken-"), std::string::npos);
  };
  return {
      {"help lists the exit codes",
       {kMirrabel, "--help"},
       nullptr,
       0,
       "",
       [](const fs::path&, const Finished& run) {
         EXPECT_NE(run.out.find("Exit codes:"), std::string::npos);
         EXPECT_NE(run.out.find("--list-ids"), std::string::npos);
       }},
      {"list-ids names every screen's buttons and the keys",
       {kMirrabel, "--list-ids"},
       nullptr,
       0,
       "",
       [](const fs::path&, const Finished& run) {
         // The newline belongs to the search, so the label must end there.
         EXPECT_NE(run.out.find("  button 1001\tRegression Analyses\n"), std::string::npos);
         EXPECT_NE(run.out.find("Screen mode 13: Enter New Data\n"), std::string::npos);
         EXPECT_NE(run.out.find("Keys: Tab BackTab"), std::string::npos);
       }},
      {"an unknown option",
       {kMirrabel, "--bogus"},
       nullptr,
       2,
       usage + "unknown option '--bogus' \\(try --help\\)\n",
       nullptr},
      {"an empty --data",
       {kMirrabel, "--data", "", "--export-csv", "@/out.csv"},
       nullptr,
       2,
       usage + "option --data wants FILE, not ''\n",
       nullptr},
      {"a repeated option",
       {kMirrabel, "--data", "@/a", "--data", "@/b"},
       nullptr,
       2,
       usage + "option --data is given more than once\n",
       nullptr},
      {"an option without effect",
       {kMirrabel, "--scale", "2", "--script", "@/s.txt"},
       nullptr,
       2,
       usage + "option --scale has no effect with --script\n",
       nullptr},
      {"export to standard output",
       {kMirrabel, "--data", "@/h.bin", "--export-csv", "-"},
       [](const fs::path& folder) { writeFile(folder / "h.bin", shippedBlock()); },
       0,
       "",
       [](const fs::path&, const Finished& run) {
         // The header must come first, with nothing printed before it, and the first row must be
         // draw 1.
         EXPECT_EQ(run.out.rfind("draw,weekday,date,n1,n2,n3,n4,n5,n6\n1,", 0), 0u);
       }},
      {"export to a full device",
       {kMirrabel, "--data", "@/h.bin", "--export-csv", "/dev/full"},
       [](const fs::path& folder) { writeFile(folder / "h.bin", shippedBlock()); },
       1,
       usage + "cannot write '/dev/full': No space left on device\n",
       [](const fs::path&, const Finished&) { EXPECT_TRUE(isCharacterDevice("/dev/full")); }},
      {"export to /dev/null keeps the device",
       {kMirrabel, "--data", "@/h.bin", "--export-csv", "/dev/null"},
       [](const fs::path& folder) { writeFile(folder / "h.bin", shippedBlock()); },
       0,
       "",
       [](const fs::path&, const Finished&) { EXPECT_TRUE(isCharacterDevice("/dev/null")); }},
      {"export of a broken --data",
       {kMirrabel, "--data", "@/broken.bin", "--export-csv", "@/out.csv"},
       brokenHistory,
       2,
       usage + "'.*broken.bin' holds no valid draw history \\(.*\\); nothing exported\n",
       keptAsIs},
      {"analyses of a broken --data",
       {kMirrabel, "--data", "@/broken.bin", "--export-analyses", "@/out"},
       brokenHistory,
       2,
       usage + "'.*broken.bin' holds no valid draw history \\(.*\\); nothing exported\n",
       [](const fs::path& folder, const Finished&) {
         // No folder named out was made. s.txt is the default script, which the test adds even to
         // rows that do not run one.
         EXPECT_EQ(namesIn(folder), (std::set<std::string>{"broken.bin", "s.txt"}));
       }},
      // The two examples of the README's chance section, and a history in
      // which number 17 is drawn in every third draw.
      {"the chance report of the built-in draws finds nothing",
       {kMirrabel, "--chance-report"},
       nullptr,
       0,
       "",
       [](const fs::path&, const Finished& run) {
         // Without --data the program looks where the environment points, which is inside the
         // test's folder. No history is there, so it reports on the built-in draws.
         EXPECT_EQ(run.out.rfind("What chance alone would show\n", 0), 0u);
         EXPECT_NE(run.out.find("\n  No family's evidence has reached 20"), std::string::npos);
         EXPECT_NE(run.out.find("\nOver every draw nothing differs from chance more than chance "
                                "itself"),
                   std::string::npos);
       }},
      {"the chance report reads --data and names a loaded number",
       {kMirrabel, "--data", "@/mine.bin", "--chance-report"},
       [](const fs::path& folder) { writeFile(folder / "mine.bin", loadedBlock()); },
       0,
       "",
       [](const fs::path&, const Finished& run) {
         // The loaded number must turn up in three places: among the counts, among the numbers
         // named for their evidence, and in the verdict over all draws. The figures themselves are
         // left open.
         EXPECT_NE(run.out.find("\n  the count of number 17: adjusted p-value "), std::string::npos)
             << run.out;
         EXPECT_NE(run.out.find("\n  Named: number 17, evidence "), std::string::npos) << run.out;
         EXPECT_NE(run.out.find(" of number 17 over every draw differs from chance"),
                   std::string::npos)
             << run.out;
       }},
      {"the chance report's figures as CSV files",
       {kMirrabel, "--data", "@/mine.bin", "--chance-report-csv", "@/chance"},
       [](const fs::path& folder) { writeFile(folder / "mine.bin", shippedBlock()); },
       0,
       "",
       [](const fs::path& folder, const Finished&) {
         // The report makes the folder itself. The set is compared as a whole, so an extra file
         // fails the row just as a missing one does.
         EXPECT_EQ(namesIn(folder / "chance"),
                   (std::set<std::string>{"chance-evidence.csv", "chance-families.csv",
                                          "chance-numbers.csv", "chance-pairs.csv",
                                          "chance-windows.csv"}));
         // Fixes the first two columns of the header and leaves the others open.
         EXPECT_EQ(fileText(folder / "chance" / "chance-windows.csv").rfind("window,first,", 0),
                   0u);
       }},
      {"--chance starts a script with chance shown",
       {kMirrabel, "--data", "@/h.bin", "--chance", "--script", "@/s.txt"},
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         writeScript(folder, "state " + (folder / "st.json").string() + "\n");
       },
       0,
       "",
       [](const fs::path& folder, const Finished&) {
         // The script does nothing before it writes the state, so chance can have been turned on
         // only by the option.
         EXPECT_NE(fileText(folder / "st.json").find("\"chance\":true"), std::string::npos);
       }},
      {"the chance report of a missing --data",
       {kMirrabel, "--data", "@/missing.bin", "--chance-report-csv", "@/chance"},
       nullptr,
       2,
       usage + ".*missing.bin.*\n",
       [](const fs::path& folder, const Finished&) {
         // Neither the folder for the report nor a file at the missing path may have been made.
         EXPECT_EQ(namesIn(folder), (std::set<std::string>{"s.txt"}));
       }},
      {"export of a --data folder",
       {kMirrabel, "--data", "@", "--export-csv", "@/out.csv"},
       nullptr,
       2,
       usage + "cannot read the history file '.*': Is a directory\n",
       [](const fs::path& folder, const Finished&) {
         // A lone "@" is the test's folder itself, so --data names a folder here.
         EXPECT_FALSE(fs::exists(folder / "out.csv"));
       }},
      {"export of a missing --data",
       {kMirrabel, "--data", "@/none.bin", "--export-csv", "@/out.csv"},
       nullptr,
       2,
       usage + "cannot read the history file '.*none.bin': No such file or directory\n",
       nullptr},
      {"analyses that fail part way leave the folder as it was",
       underASmallDisk({kMirrabel, "--data", "@/h.bin", "--export-analyses", "@/out"}),
       [](const fs::path& folder) {
         // Written by the test, which is not under the limit; only the program started through the
         // shell is.
         writeFile(folder / "h.bin", shippedBlock());
         fs::create_directory(folder / "out");
         // An older file in the target folder, which must come through with its text unchanged.
         writeFile(folder / "out" / "trend.csv", "old");
       },
       1, usage + "cannot write the analyses into '.*out': .*File too large; nothing was written\n",
       [](const fs::path& folder, const Finished&) {
         EXPECT_EQ(namesIn(folder), (std::set<std::string>{"h.bin", "out", "s.txt"}));
         // Analyses small enough to fit under the limit must not stay behind either: they arrive
         // together or not at all.
         EXPECT_EQ(namesIn(folder / "out"), (std::set<std::string>{"trend.csv"}));
         EXPECT_EQ(fileText(folder / "out" / "trend.csv"), "old");
       }},
      {"a script that never ends is refused",
       {kMirrabel, "--data", "@/h.bin", "--script", "/dev/zero"},
       nullptr,
       2,
       usage + "script '/dev/zero' is larger than 4 MiB; no script needs that much\n",
       nullptr},
      {"a byte-order mark is skipped",
       {kMirrabel, "--data", "@/h.bin", "--script", "@/s.txt"},
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         writeScript(folder,
                     "\xef\xbb\xbf"
                     "state " +
                         (folder / "st.json").string() + "\n");
       },
       0,
       "",
       [](const fs::path& folder, const Finished&) {
         // If the mark were read as part of the first word, the command would not be recognised
         // and no file would appear.
         EXPECT_TRUE(fs::exists(folder / "st.json"));
       }},
      {"a NUL byte in a file name is refused",
       {kMirrabel, "--data", "@/h.bin", "--script", "@/s.txt"},
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         // The NUL is added as a string of length 1, because a literal turned into a string would
         // end at it.
         writeScript(folder,
                     "state " + (folder / "st.json").string() + std::string(1, '\0') + "x\n");
       },
       2,
       usage + ".*s.txt:1: the line holds a NUL byte\n",
       [](const fs::path& folder, const Finished&) {
         // A path passed on as a C string would end at the NUL and name st.json, so that file must
         // not appear.
         EXPECT_FALSE(fs::exists(folder / "st.json"));
       }},
      {"a new --data file is announced",
       {kMirrabel, "--data", "@/new.bin", "--script", "@/s.txt"},
       script("key Tab\n"),
       0,
       usage + "'.*new.bin' does not exist yet; it will be made on the first save\n",
       nullptr},
      {"a --data path needing more than one new folder is refused",
       {kMirrabel, "--data", "@/a/b/new.bin", "--script", "@/s.txt"},
       script("key Tab\n"),
       2,
       usage + "cannot use --data '.*/a/b/new.bin': the folder '.*/a' that would hold its folder: "
               "No such file or directory\n",
       [](const fs::path& folder, const Finished&) { EXPECT_FALSE(fs::exists(folder / "a")); }},
      {"a save that fails is a failure of its line",
       underASmallDisk({kMirrabel, "--data", "@/h.bin", "--script", "@/s.txt"}),
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         // The newest draw, 11 14 15 28 29 47, corrected to hold 12 for 11.
         writeScript(folder, "button 1006\nbutton 1020\npick 11\npick 12\nbutton 1000\nstate " +
                                 (folder / "st.json").string() + "\n");
       },
       1, usage + ".*s.txt:5: Draw Not Saved: .*cannot write '.*h.bin.*': File too large\n",
       [](const fs::path& folder, const Finished&) {
         // The program's own write would go past 4096 bytes and fails, and the old file must stay
         // whole.
         EXPECT_EQ(fileText(folder / "h.bin"), shippedBlock());
         // Nothing in the script closes the dialog, so the state must still show it open.
         EXPECT_NE(fileText(folder / "st.json").find("\"dialog\":\"Draw Not Saved\""),
                   std::string::npos);
       }},
      {"a shot that fails keeps the old file",
       underASmallDisk({kMirrabel, "--data", "@/h.bin", "--script", "@/s.txt"}),
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         writeFile(folder / "old.png", "old");
         // The picture needs more than 4096 bytes, so the second command fails.
         writeScript(folder, "button 1004\nshot " + (folder / "old.png").string() + "\n");
       },
       1, usage + ".*s.txt:2: cannot write '.*old.png': File too large\n",
       [](const fs::path& folder, const Finished&) {
         EXPECT_EQ(fileText(folder / "old.png"), "old");
         // Only the lock file is new; a half-written picture under another name would show up
         // here.
         EXPECT_EQ(namesIn(folder),
                   (std::set<std::string>{"h.bin", "h.bin.lock", "old.png", "s.txt"}));
       }},
      {"a shot to /dev/null keeps the device",
       {kMirrabel, "--data", "@/h.bin", "--script", "@/s.txt"},
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         // Three commands that write a file. One that renamed a finished file over its target
         // would leave a plain file where the device was.
         writeScript(folder, "shot /dev/null\nops /dev/null\nstate /dev/null\n");
       },
       0,
       "",
       [](const fs::path&, const Finished&) { EXPECT_TRUE(isCharacterDevice("/dev/null")); }},
      {"a button under a dialog stops the script",
       {kMirrabel, "--data", "@/h.bin", "--script", "@/s.txt"},
       [](const fs::path& folder) {
         writeFile(folder / "h.bin", shippedBlock());
         // The menu command opens the dialog 'About ', which lies over button 1000. Pressing a
         // covered button is a mistake in the script, hence 2 and not 1.
         writeScript(folder, "menu 12\nbutton 1000\n");
       },
       2,
       usage + ".*s.txt:2: push button 1000 of .* lies under the open dialog 'About ', .*\n",
       nullptr},
      {"a display that cannot be opened is named",
       {kMirrabel, "--data", "@/h.bin"},
       [](const fs::path& folder) { writeFile(folder / "h.bin", shippedBlock()); },
       2,
       usage + "cannot open the display DISPLAY=':97'.*\n",
       nullptr},
  };
}

TEST(CommandLineRun, EveryOptionAndActionTellsTheTruthInItsExitCodeAndOneLine) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Made anew in each round and removed at its end, so rows cannot see one another's files.
    TempFolder folder;
    fs::create_directories(folder.path() / "run");
    if (c.setUp) c.setUp(folder.path());
    // Rows may name "@/s.txt" without writing it. This is also why s.txt appears in the expected
    // folder contents.
    if (!fs::exists(folder.path() / "s.txt")) writeScript(folder.path(), "key Tab\n");
    std::vector<std::string> args;
    // Taken by value, as it is changed below while the table stays as it is.
    for (std::string arg : c.args) {
      if (arg == "@") arg = folder.path().string();
      // Both characters go: with the slash left on, "/h.bin" would be an absolute path and
      // operator/ would drop the folder. An argument replaced just above starts with a slash by
      // now, so it is not touched again.
      if (arg.rfind("@/", 0) == 0) arg = (folder.path() / arg.substr(2)).string();
      args.push_back(arg);
    }
    // HOME and XDG_DATA_HOME lie in the test's folder, so a run does not find the history of
    // whoever runs the tests. The row about the display expects to see :97 in its message and
    // relies on no display answering there.
    const EnvChanges env{{"HOME", folder.path().string()},
                         {"XDG_DATA_HOME", (folder.path() / "data").string()},
                         {"XDG_RUNTIME_DIR", std::nullopt},
                         {"SDL_VIDEODRIVER", std::nullopt},
                         {"DISPLAY", ":97"},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         // A sanitizer build checks the program's own memory,
                         // not the display libraries'.
                         {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" MIRRABEL_SOURCE_DIR
                                          "/tests/e2e/display_libraries.supp"}};
    const fs::path output = folder.path() / "run";
    const Finished run = runToEnd(args, env, output);
    // A run without an exit code ends the whole test, later rows included, since the next line
    // reads the value.
    ASSERT_TRUE(run.exitCode.has_value()) << "it hung";
    EXPECT_EQ(*run.exitCode, c.exitCode) << run.err;
    // regex_match wants the whole text to match, not just a part of it, so an extra message fails
    // the row as well.
    EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << run.err;
    // The lock and the per-user folder are no concern of the checks.
    fs::remove_all(folder.path() / "data");
    // Gone before the check, so the exact sets of names in the rows need not list it.
    fs::remove_all(output);
    if (c.check) c.check(folder.path(), run);
  }
}

}  // namespace
}  // namespace mirrabel::testing
