#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/WindowRaise.h"
#include "file_contents.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using fixtures::fileText;
using fixtures::TempFolder;

void writeFileText(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// What askWindowToRaise answers in another process, as a second start asks.
bool askedFromAnotherProcess(const fs::path& socket, std::chrono::milliseconds patience = 2s) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(askWindowToRaise(socket, patience) ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WindowRaise, ASecondProcessReachesTheWindowThatListens) {
  TempFolder folder;
  const fs::path socket = folder.path() / "raise.socket";
  std::atomic<int> raised{0};
  std::atomic<bool> canRaise{true};
  {
    Result<std::unique_ptr<RaiseListener>> listener = RaiseListener::listen(socket, [&] {
      ++raised;
      return canRaise.load();
    });
    ASSERT_TRUE(listener) << listener.error().message();
    EXPECT_TRUE(askedFromAnotherProcess(socket));
    EXPECT_TRUE(askedFromAnotherProcess(socket));
    EXPECT_EQ(raised, 2);
    // A window that could not pass the request on says so.
    canRaise = false;
    EXPECT_FALSE(askedFromAnotherProcess(socket));
    EXPECT_EQ(raised, 3);
  }
  // Once the window has ended nobody answers, and its socket is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(askedFromAnotherProcess(socket, 200ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(WindowRaise, ASocketLeftByAKilledWindowIsReplacedAnythingElseIsNot) {
  TempFolder folder;
  const fs::path socket = folder.path() / "raise.socket";
  {
    // A listener in a child that is killed leaves its socket file behind.
    const pid_t child = ::fork();
    if (child == 0) {
      auto listener = RaiseListener::listen(socket, [] { return true; });
      ::pause();
      ::_exit(0);
    }
    for (int i = 0; i < 200 && !fs::exists(fs::symlink_status(socket)); ++i)
      std::this_thread::sleep_for(10ms);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ASSERT_TRUE(fs::is_socket(fs::symlink_status(socket)));
  {
    auto listener = RaiseListener::listen(socket, [] { return true; });
    ASSERT_TRUE(listener) << listener.error().message();
    EXPECT_TRUE(askedFromAnotherProcess(socket));
  }
  // A file that is no socket is never removed: the listener gives up.
  writeFileText(socket, "mine");
  EXPECT_FALSE(RaiseListener::listen(socket, [] { return true; }));
  EXPECT_EQ(fileText(socket), "mine");
}

TEST(WindowRaise, TheSocketIsNamedAfterTheLockInTheRuntimeFolder) {
  TempFolder folder;
  const fs::path run = folder.path() / "run";
  fs::create_directories(run);
  fs::create_directories(folder.path() / "data");
  const fs::path lock = folder.path() / "data" / "draws.bin.lock";
  writeFileText(lock, "");
  writeFileText(folder.path() / "data" / "other.bin.lock", "");
  fs::create_directory_symlink(folder.path() / "data", folder.path() / "link");

  ScopedEnv runtime("XDG_RUNTIME_DIR", run.string());
  const auto socket = raiseSocketPath(lock);
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->parent_path(), run);
  EXPECT_TRUE(socket->filename().string().starts_with("mirrabel-"));
  // Every way to the lock file meets the same window; another file does not.
  EXPECT_EQ(raiseSocketPath(folder.path() / "link" / "draws.bin.lock"), socket);
  EXPECT_NE(raiseSocketPath(folder.path() / "data" / "other.bin.lock"), socket);
  // No lock file to name it after, no private folder, or no room in an address.
  EXPECT_FALSE(raiseSocketPath(folder.path() / "data" / "missing.lock"));
  {
    ScopedEnv unset("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_FALSE(raiseSocketPath(lock));
  }
  {
    ScopedEnv relative("XDG_RUNTIME_DIR", "run");
    EXPECT_FALSE(raiseSocketPath(lock));
  }
  {
    ScopedEnv tooLong("XDG_RUNTIME_DIR", "/" + std::string(120, 'r'));
    EXPECT_FALSE(raiseSocketPath(lock));
  }
}

}  // namespace
}  // namespace mirrabel::testing
