#include <gtest/gtest.h>

#include <string>

#include "app/SingleInstance.h"
#include "driven_program.h"
#include "scoped_env.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;

TEST(SingleInstance, OneLockBesideTheHistoryFileWhateverLeadsToIt) {
  TempFolder folder;
  const fs::path data = folder.path() / "data";
  const fs::path elsewhere = folder.path() / "elsewhere";
  fs::create_directories(data / "sub");
  fs::create_directories(elsewhere);
  // The file itself is never made, so the paths below must resolve without it. "sub" exists so
  // that "sub/.." can be followed.
  const fs::path file = data / "draws.bin";
  const fs::path lock = data / "draws.bin.lock";
  fs::create_symlink(file, elsewhere / "absolute-link.bin");
  // A relative target counts from the link's own folder: elsewhere/../data/draws.bin is
  // data/draws.bin.
  fs::create_symlink("../data/draws.bin", elsewhere / "relative-link.bin");
  fs::create_symlink("relative-link.bin", elsewhere / "chained-link.bin");
  fs::create_symlink(data, folder.path() / "data-link");

  struct Case {
    fs::path historyFile;
    std::string runtimeFolder;  // sessions of one user may differ in it
  };
  const Case cases[] = {
      {file, "/run/user/1000"},
      {file, "/tmp/ssh-session"},
      {data / "sub" / ".." / "draws.bin", "/run/user/1000"},
      {folder.path() / "data-link" / "draws.bin", "/run/user/1000"},
      {elsewhere / "absolute-link.bin", "/run/user/1000"},
      {elsewhere / "relative-link.bin", "/run/user/1000"},
      {elsewhere / "chained-link.bin", "/tmp/ssh-session"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.historyFile.string() + " with " + c.runtimeFolder);
    // The runtime folder changes between cases while the expected lock does not, so a lock placed
    // by this variable would fail.
    ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeFolder);
    const fs::path found = instanceLockPath(c.historyFile);
    // Either the very name or another spelling of the same folder.
    EXPECT_EQ(found.filename(), lock.filename());
    // Compares the folders themselves, not their spelling, so a path through data-link passes too.
    EXPECT_TRUE(fs::equivalent(found.parent_path(), data));
  }
  EXPECT_EQ(instanceLockPath(data / "other.bin"), data / "other.bin.lock");
  // A link that leads to no file yet: the lock of the file a save will make.
  fs::create_symlink("not-yet.bin", elsewhere / "dangling.bin");
  EXPECT_EQ(instanceLockPath(elsewhere / "dangling.bin"), elsewhere / "not-yet.bin.lock");
}

TEST(SingleInstance, LongHistoryFileNamesGetLockNamesThatFitAndDiffer) {
  TempFolder folder;
  const std::string longest(255, 'd');
  // Both names have 255 characters, and adding ".lock" would make 260, so they must be shortened.
  // They differ only in the last letter, so simply cutting the end off would give both the same
  // lock.
  const std::string alike = std::string(254, 'd') + "e";
  const fs::path first = instanceLockPath(folder.path() / longest);
  const fs::path second = instanceLockPath(folder.path() / alike);
  EXPECT_EQ(first.parent_path(), folder.path());
  EXPECT_LE(first.filename().string().size(), 255u);
  EXPECT_TRUE(first.filename().string().ends_with(".lock"));
  EXPECT_NE(first, second);
  // Shows that the file system accepts the shortened name; the lock is let go at the end of the
  // statement.
  ASSERT_TRUE(acquireInstanceLock(first)) << "the lock file can be made";
}

TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  const auto lockFile = folder.path() / "a.lock";
  // A lock, when this process became the one instance.
  auto held = [](const Result<std::optional<InstanceLock>>& attempt) {
    return attempt.has_value() && attempt->has_value();
  };
  {
    // Holds the lock until the end of this block, which the last check of the test depends on.
    const Result<std::optional<InstanceLock>> first = acquireInstanceLock(lockFile);
    ASSERT_TRUE(held(first)) << (first ? "held elsewhere" : first.error().message());
    const Result<std::optional<InstanceLock>> second = acquireInstanceLock(lockFile);
    // Being refused is a success with an empty optional, not an error, even when the holder is in
    // the same process.
    ASSERT_TRUE(second) << second.error().message();
    EXPECT_FALSE(second->has_value());
    EXPECT_TRUE(held(acquireInstanceLock(folder.path() / "b.lock")));
  }
  // The file stays behind, as after a crash; it blocks nothing.
  EXPECT_TRUE(fs::exists(lockFile));
  EXPECT_TRUE(held(acquireInstanceLock(lockFile)));
}

TEST(SingleInstance, AnUnusableLockFolderIsReportedNotFatal) {
  const Result<std::optional<InstanceLock>> attempt =
      acquireInstanceLock("/proc/mirrabel-cannot-be-here/x.lock");
  ASSERT_FALSE(attempt);
  // The lock is made only in a folder that exists: the folder is named,
  // with the real cause.
  EXPECT_EQ(attempt.error().message(),
            "cannot open the lock '/proc/mirrabel-cannot-be-here/x.lock': cannot open the folder "
            "'/proc/mirrabel-cannot-be-here': No such file or directory");
}

}  // namespace
}  // namespace mirrabel::testing
