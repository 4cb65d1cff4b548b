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
  const std::filesystem::path lock = instanceLockPath(file).value();
  EXPECT_EQ(lock.parent_path(), folder.path());
  EXPECT_EQ(lock.extension(), ".lock");
  EXPECT_EQ(instanceLockPath(folder.path() / "sub" / ".." / "draws.bin").value(), lock);
  EXPECT_NE(instanceLockPath(folder.path() / "other.bin").value(), lock);
}

TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  const auto lockFile = folder.path() / "a.lock";
  // A lock, when this process became the one instance.
  auto held = [](const Result<std::optional<InstanceLock>>& attempt) {
    return attempt.has_value() && attempt->has_value();
  };
  {
    const Result<std::optional<InstanceLock>> first = acquireInstanceLock(lockFile);
    ASSERT_TRUE(held(first)) << (first ? "held elsewhere" : first.error().message());
    const Result<std::optional<InstanceLock>> second = acquireInstanceLock(lockFile);
    ASSERT_TRUE(second) << second.error().message();
    EXPECT_FALSE(second->has_value());
    EXPECT_TRUE(held(acquireInstanceLock(folder.path() / "b.lock")));
  }
  // The file stays behind, as after a crash; it blocks nothing.
  EXPECT_TRUE(std::filesystem::exists(lockFile));
  EXPECT_TRUE(held(acquireInstanceLock(lockFile)));
}

TEST(SingleInstance, AnUnusableLockFolderIsReportedNotFatal) {
  const Result<std::optional<InstanceLock>> attempt =
      acquireInstanceLock("/proc/mirrabel-cannot-be-here/x.lock");
  ASSERT_FALSE(attempt);
  // The folder that could not be made is named, with the real cause.
  EXPECT_EQ(
      attempt.error().message().rfind(
          "cannot make the folder '/proc/mirrabel-cannot-be-here' for the instance lock: ", 0),
      0u)
      << attempt.error().message();
}

}  // namespace
}  // namespace mirrabel::testing
