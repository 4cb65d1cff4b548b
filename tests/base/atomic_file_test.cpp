#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "file_contents.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::errorText;
using fixtures::fileText;
using fixtures::namesIn;

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingElse) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draws.csv";
  { std::ofstream(path) << std::string(20000, 'x'); }
  ASSERT_EQ(errorText(writeFileAtomically(path, "a,b\n1,2\n")), "");
  EXPECT_EQ(fileText(path), "a,b\n1,2\n");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draws.csv"}));

  // New shared files get the umask's mode; new private ones only the owner's.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(writeFileAtomically(folder.path() / "shared.txt", "x", FileAccess::Shared));
  ASSERT_TRUE(writeFileAtomically(folder.path() / "private.txt", "x", FileAccess::Private));
  ::umask(mask);
  EXPECT_EQ(modeOf(folder.path() / "shared.txt"), 0644u);
  EXPECT_EQ(modeOf(folder.path() / "private.txt"), 0600u);
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndOwnerAndALinkKeepsPointingAtIt) {
  fixtures::TempFolder folder;
  const fs::path target = folder.path() / "real.csv";
  const fs::path link = folder.path() / "link.csv";
  { std::ofstream(target) << "old"; }
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // Only the super-user can give a file away, and only it can keep another's owner.
  constexpr uid_t kNobody = 65534;
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
  }
  fs::create_symlink("real.csv", link);

  for (const FileAccess access : {FileAccess::Private, FileAccess::Shared}) {
    ASSERT_EQ(errorText(writeFileAtomically(link, "new", access)), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real.csv");
    EXPECT_EQ(fileText(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    if (asRoot) {
      EXPECT_EQ(info.st_uid, kNobody);
      EXPECT_EQ(info.st_gid, kNobody);
    }
  }

  // A link that leads nowhere yet gets its file made, and stays a link.
  const fs::path dangling = folder.path() / "later.csv";
  fs::create_symlink("made-later.csv", dangling);
  ASSERT_EQ(errorText(writeFileAtomically(dangling, "first")), "");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(fileText(folder.path() / "made-later.csv"), "first");
  EXPECT_EQ(namesIn(folder.path()),
            (std::set<std::string>{"real.csv", "link.csv", "later.csv", "made-later.csv"}));
}

TEST(AtomicFile, ANameAtTheLengthLimitIsWrittenAndItsTemporaryFitsToo) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / (std::string(251, 'n') + ".bin");
  ASSERT_EQ(errorText(writeFileAtomically(path, "old")), "");
  ASSERT_EQ(errorText(writeFileAtomically(path, "new")), "");
  EXPECT_EQ(fileText(path), "new");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{path.filename().string()}));
}

TEST(AtomicFile, OnlyTheTemporaryFilesOfUnfinishedWritesAreRemoved) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draws.bin";
  const std::string longName(255, 'L');
  const std::set<std::string> left = {
      "draws.bin",
      "draws.bin.tmp-AbC12",    // five letters: not a name the writer makes
      "draws.bin.tmp-AbC1234",  // seven
      "draws.bin.tmp-AbC1.3",   // not a letter or digit
      "other.bin.tmp-AbC123",   // another file's
      ".draws.bin.tmp-AbC123",  // a new file's, which replaces nothing
      "draws.bin.tmp-Folder",   // a folder
      "draws.bin.tmp-Linked",   // a link, whose target is not ours to remove
      "draws.bin.lock",
      longName,
  };
  for (const std::string& name : left) {
    if (name == "draws.bin.tmp-Folder") {
      fs::create_directory(folder.path() / name);
    } else if (name == "draws.bin.tmp-Linked") {
      fs::create_symlink("draws.bin", folder.path() / name);
    } else {
      std::ofstream(folder.path() / name) << "kept";
    }
  }
  // What writes killed before their rename leave, for both names; a long
  // name's temporary files are named within the limit.
  std::string longTemporary = nameWithSuffix(longName, ".tmp-XXXXXX");
  longTemporary.replace(longTemporary.size() - 6, 6, "Q1w2E3");
  for (const std::string& stale :
       {std::string("draws.bin.tmp-AbC123"), std::string("draws.bin.tmp-zz9ZZ0"), longTemporary}) {
    std::ofstream(folder.path() / stale) << "half";
  }
  ASSERT_EQ(errorText(removeInterruptedWrites(path)), "");
  ASSERT_EQ(errorText(removeInterruptedWrites(folder.path() / longName)), "");
  EXPECT_EQ(namesIn(folder.path()), left);
  EXPECT_EQ(fileText(folder.path() / "draws.bin.tmp-AbC12"), "kept");
  // Nothing to do for a file whose folder is not there yet.
  EXPECT_EQ(errorText(removeInterruptedWrites(folder.path() / "none" / "draws.bin")), "");
}

TEST(AtomicFile, FailuresNameTheFileAndLeaveNoTemporaryFile) {
  fixtures::TempFolder folder;
  fs::create_directory(folder.path() / "taken.csv");
  struct Case {
    fs::path path;
    std::string message;
  };
  const Case cases[] = {
      {folder.path() / "missing" / "draws.csv",
       "cannot write '" + (folder.path() / "missing" / "draws.csv").string() +
           "': No such file or directory"},
      {folder.path() / "taken.csv",
       "cannot write '" + (folder.path() / "taken.csv").string() + "': Is a directory"},
      // A device is written in place, never replaced.
      {"/dev/full", "cannot write '/dev/full': No space left on device"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorText(writeFileAtomically(c.path, "text")), c.message);
  }
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"taken.csv"}));
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(AtomicFile, APipeIsWrittenInPlaceAndOneWithoutAReaderFailsAtOnce) {
  fixtures::TempFolder folder;
  const fs::path fifo = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(errorText(writeFileAtomically(fifo, "text")),
            "cannot write '" + fifo.string() + "': nothing reads from it");

  std::string read;
  std::thread reader([&] { read = fileText(fifo); });
  // The reader may not have opened the pipe yet: try until it has.
  Result<void> written = Error("not tried");
  for (int attempt = 0; attempt < 500 && !written; ++attempt) {
    written = writeFileAtomically(fifo, "through the pipe");
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  reader.join();
  EXPECT_EQ(errorText(written), "");
  EXPECT_EQ(read, "through the pipe");
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"pipe"}));
}

// Run in a child process: writes more than the file size limit allows and
// exits with 0 when the write reported its failure.
[[noreturn]] void writeUnderAFileSizeLimit(const fs::path& path) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  const Result<void> written = writeFileAtomically(path, std::string(5000, 'n'));
  std::fprintf(stderr, "%s\n", errorText(written).c_str());
  std::exit(written ? 1 : 0);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileWhole) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "out.txt";
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  // The limit binds the super-user too; the child keeps it to itself.
  EXPECT_EXIT(writeUnderAFileSizeLimit(path), ::testing::ExitedWithCode(0),
              "cannot write '.*out.txt': File too large");
  EXPECT_EQ(fileText(path), "old");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"out.txt"}));
}

}  // namespace
}  // namespace mirrabel
