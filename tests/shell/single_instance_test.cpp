#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "shell/SingleInstance.h"
#include "shell_fixture.h"

namespace mirrabel::testing {
namespace {

// Points the runtime folder at a test folder for the test's length.
class RuntimeFolder {
 public:
  explicit RuntimeFolder(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~RuntimeFolder() {
    if (old_.empty()) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

TEST(SingleInstance, OneLockPerHistoryFileWhateverItsSpelling) {
  TempFolder folder;
  RuntimeFolder runtime(folder.path());
  const auto file = folder.path() / "draws.bin";
  const auto lock = instanceLockPath(file);
  EXPECT_EQ(lock.parent_path(), folder.path());
  EXPECT_EQ(lock.extension(), ".lock");
  EXPECT_EQ(instanceLockPath(folder.path() / "sub" / ".." / "draws.bin"), lock);
  EXPECT_NE(instanceLockPath(folder.path() / "other.bin"), lock);
}

TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  const auto lockFile = folder.path() / "a.lock";
  {
    LockAttempt first = acquireInstanceLock(lockFile);
    ASSERT_EQ(first.outcome, LockOutcome::Acquired) << first.problem;
    EXPECT_EQ(acquireInstanceLock(lockFile).outcome, LockOutcome::HeldElsewhere);
    EXPECT_EQ(acquireInstanceLock(folder.path() / "b.lock").outcome, LockOutcome::Acquired);
  }
  // The file stays behind, as after a crash; it blocks nothing.
  EXPECT_TRUE(std::filesystem::exists(lockFile));
  EXPECT_EQ(acquireInstanceLock(lockFile).outcome, LockOutcome::Acquired);
}

TEST(SingleInstance, AnUnusableLockFolderIsReportedNotFatal) {
  const LockAttempt attempt = acquireInstanceLock("/proc/mirrabel-cannot-be-here/x.lock");
  EXPECT_EQ(attempt.outcome, LockOutcome::Unavailable);
  EXPECT_NE(attempt.problem.find("/proc/mirrabel-cannot-be-here/x.lock"), std::string::npos);
}

}  // namespace
}  // namespace mirrabel::testing
