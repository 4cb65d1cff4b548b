#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "base/AtomicFile.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::errorText;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingElse) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draws.csv";
  { std::ofstream(path) << std::string(20000, 'x'); }
  ASSERT_EQ(errorText(writeFileAtomically(path, "a,b\n1,2\n")), "");
  EXPECT_EQ(contentsOf(path), "a,b\n1,2\n");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draws.csv"}));

  // Shared files get the umask's mode; private ones only the owner's.
  struct stat info {};
  ASSERT_TRUE(writeFileAtomically(path, "x", FileAccess::Private));
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, ALinkKeepsPointingAtTheFileItReplaces) {
  fixtures::TempFolder folder;
  const fs::path target = folder.path() / "real.csv";
  const fs::path link = folder.path() / "link.csv";
  { std::ofstream(target) << "old"; }
  fs::create_symlink(target, link);
  ASSERT_EQ(errorText(writeFileAtomically(link, "new")), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contentsOf(target), "new");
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
  std::thread reader([&] { read = contentsOf(fifo); });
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
  EXPECT_EQ(contentsOf(path), "old");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"out.txt"}));
}

}  // namespace
}  // namespace mirrabel
