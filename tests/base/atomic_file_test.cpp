#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/SystemCalls.h"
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
  // Several files at once: another in this folder, one in a folder of its
  // own, and one whose folder is not there yet, which has nothing to do.
  fs::create_directory(folder.path() / "sub");
  std::ofstream(folder.path() / "sub" / "x.bin.tmp-AbC123") << "half";
  std::ofstream(folder.path() / "sub" / "x.bin") << "kept";
  const std::vector<fs::path> several = {folder.path() / longName, folder.path() / "sub" / "x.bin",
                                         folder.path() / "none" / "draws.bin"};
  ASSERT_EQ(errorText(removeInterruptedWrites(several)), "");
  std::set<std::string> leftWithSub = left;
  leftWithSub.insert("sub");
  EXPECT_EQ(namesIn(folder.path()), leftWithSub);
  EXPECT_EQ(namesIn(folder.path() / "sub"), std::set<std::string>{"x.bin"});
  EXPECT_EQ(fileText(folder.path() / "draws.bin.tmp-AbC12"), "kept");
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

// The calls of `write` that reach the system call seam, by kind.
std::map<sys::Call, int> callsOf(const std::function<void()>& write) {
  std::map<sys::Call, int> calls;
  const sys::FaultHook previous = sys::setFaultHook([&calls](sys::Call call) {
    ++calls[call];
    return 0;
  });
  write();
  sys::setFaultHook(previous);
  return calls;
}

TEST(AtomicFile, OnlyWhatCannotBeMadeAgainIsFlushedToDisk) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "file";
  const std::vector<fs::path> names = {folder.path() / "new", folder.path() / "new (2)"};
  const std::vector<std::uint8_t> bytes = {'x', 'y'};
  struct Case {
    const char* what;
    std::function<void()> write;
    int flushes;  // of the file and of its folder
  };
  const Case cases[] = {
      {"a saved file", [&] { ASSERT_TRUE(writeFileAtomically(path, "saved")); }, 1},
      {"a saved new file", [&] { ASSERT_TRUE(writeNewFileAtomically(names, bytes)); }, 1},
      {"an output", [&] { ASSERT_TRUE(writeOutputAtomically(path, "remade")); }, 0},
      {"a new output", [&] { ASSERT_TRUE(writeNewOutputAtomically(names, bytes)); }, 0},
      {"an output in pieces",
       [&] {
         ASSERT_TRUE(writeOutputAtomically(path, [](OutputSink& sink) { sink.write("remade"); }));
       },
       0},
  };
  for (const Case& c : cases) {
    std::map<sys::Call, int> calls = callsOf(c.write);
    EXPECT_EQ(calls[sys::Call::SyncFile], c.flushes) << c.what;
    EXPECT_EQ(calls[sys::Call::SyncFolder], c.flushes) << c.what;
  }
  EXPECT_EQ(fileText(path), "remade");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"file", "new", "new (2)"}));
}

// An output over an older file takes its name in one swap and the older goes;
// where the swap is refused (a file system without it, or any other error)
// a rename does the same. Another name of the older file keeps its bytes,
// as after a rename, and nothing is left beside them.
TEST(AtomicFile, AnOutputTakesTheOldFilesNameBySwapOrByRename) {
  struct Case {
    const char* what;
    int swapFault;
    int renameFault;
    int swaps;
    int renames;
    const char* error;  // with the folder's path in front
  };
  const Case cases[] = {
      {"swapped", 0, 0, 1, 0, ""},
      {"no swap on this file system", EINVAL, 0, 1, 1, ""},
      {"the swap failing", EIO, 0, 1, 1, ""},
      {"both failing", EIO, EIO, 1, 1, "/out.png': Input/output error"},
  };
  for (const Case& c : cases) {
    fixtures::TempFolder folder;
    const fs::path path = folder.path() / "out.png";
    const fs::path other = folder.path() / "other name";
    { std::ofstream(path) << "old"; }
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    std::map<sys::Call, int> calls;
    const sys::FaultHook previous = sys::setFaultHook([&](sys::Call call) {
      ++calls[call];
      if (call == sys::Call::Exchange) return c.swapFault;
      return call == sys::Call::Rename ? c.renameFault : 0;
    });
    const Result<void> written = writeOutputAtomically(path, "new");
    sys::setFaultHook(previous);
    const bool fails = *c.error != '\0';
    EXPECT_EQ(errorText(written), fails ? "cannot write '" + folder.path().string() + c.error : "")
        << c.what;
    EXPECT_EQ(fileText(path), fails ? "old" : "new") << c.what;
    EXPECT_EQ(fileText(other), "old") << c.what;
    EXPECT_EQ(calls[sys::Call::Exchange], c.swaps) << c.what;
    EXPECT_EQ(calls[sys::Call::Rename], c.renames) << c.what;
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"other name", "out.png"})) << c.what;
  }

  // With no file there yet, nothing to swap with: a rename.
  fixtures::TempFolder folder;
  std::map<sys::Call, int> calls =
      callsOf([&] { ASSERT_TRUE(writeOutputAtomically(folder.path() / "new.png", "new")); });
  EXPECT_EQ(calls[sys::Call::Exchange], 0);
  EXPECT_EQ(calls[sys::Call::Rename], 1);
  EXPECT_EQ(fileText(folder.path() / "new.png"), "new");
}

// 20 MB in pieces of up to 1 KiB each: the file holds them all in order,
// written in large writes rather than one a piece, and an output keeps the
// mode of the file it replaces as a saved file does.
TEST(AtomicFile, AnOutputInPiecesArrivesWholeInLargeWrites) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "trend.csv";
  { std::ofstream(path) << "old"; }
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string expected;
  const auto fill = [&expected](OutputSink& sink) {
    for (int piece = 0; expected.size() < 20'000'000; ++piece) {
      const std::string text(static_cast<std::size_t>(piece % 1024) + 1,
                             static_cast<char>('a' + piece % 26));
      sink.write(text);
      expected += text;
    }
  };
  std::map<sys::Call, int> calls =
      callsOf([&] { ASSERT_EQ(errorText(writeOutputAtomically(path, fill)), ""); });
  EXPECT_EQ(fileText(path), expected);
  EXPECT_EQ(modeOf(path), 0640u);
  EXPECT_LT(calls[sys::Call::Write], 400);
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"trend.csv"}));
}

// A write that fails half way through the pieces (the second of its large
// writes) leaves the old file and no temporary one; a pipe takes the pieces
// in place.
TEST(AtomicFile, AnOutputInPiecesThatFailsLeavesTheOldFile) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "out.csv";
  ASSERT_TRUE(writeOutputAtomically(path, "old"));
  const auto fill = [](OutputSink& sink) {
    for (int i = 0; i < 100'000; ++i) sink.write("1,2,3\n");
  };
  int writes = 0;
  const sys::FaultHook previous = sys::setFaultHook(
      [&writes](sys::Call call) { return call == sys::Call::Write && ++writes == 2 ? EIO : 0; });
  const Result<void> written = writeOutputAtomically(path, fill);
  sys::setFaultHook(previous);
  EXPECT_EQ(errorText(written), "cannot write '" + path.string() + "': Input/output error");
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(fileText(path), "old");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"out.csv"}));

  const fs::path fifo = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = fileText(fifo); });
  Result<void> streamed = Error("not tried");
  for (int attempt = 0; attempt < 500 && !streamed; ++attempt) {
    streamed = writeOutputAtomically(fifo, fill);
    if (!streamed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  reader.join();
  EXPECT_EQ(errorText(streamed), "");
  EXPECT_EQ(read.size(), 600'000u);
}

}  // namespace
}  // namespace mirrabel
