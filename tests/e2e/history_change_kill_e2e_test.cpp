// The built program's import, append and restore, killed at a random moment:
// the copies on disk keep every history they held, and the next start
// settles them into the state before the change or the one after it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "history/DrawsCsv.h"
#include "history/HistoryBackup.h"
#include "history/fixture_history.h"
#include "history/history_copies.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using fixtures::blockText;
using fixtures::Copies;
using fixtures::copiesOf;

// Each round costs two program starts, the killed one and the one that settles, so this number
// sets most of the test's running time.
constexpr int kKills = 40;

struct Case {
  const char* name;
  std::vector<std::string> args;  // after --data FILE; a leading "@" is the test's folder
  int newest;                     // the draws of the history after the change; 0: a restore
  bool noFile = false;            // no history file before the change, only backups
};

class HistoryChangeKill : public ::testing::TestWithParam<Case> {
 protected:
  fs::path historyFile() const { return folder_.path() / "data" / "draws.bin"; }

  // The history and five backups, no two alike.
  Copies before() const {
    // The history holds 300 draws and the backups 250, 251, 252 and so on. None of these counts is
    // one a change produces (305 or 420), so a file's bytes alone tell which copy it is.
    Copies copies;
    if (!GetParam().noFile) {
      copies[historyFile().filename().string()] = blockText(fixtures::historyOfCount(300));
    }
    const std::vector<fs::path> backups = historyBackupsOf(historyFile());
    for (std::size_t i = 0; i < backups.size(); ++i) {
      copies[backups[i].filename().string()] =
          blockText(fixtures::historyOfCount(250 + static_cast<int>(i)));
    }
    return copies;
  }

  // Works out the folder a finished change must leave, from the state before it. Called once per
  // case and first checked against an undisturbed run.
  Copies after(const Copies& was) const {
    Copies copies = was;
    const std::string name = historyFile().filename().string();
    const std::vector<fs::path> backups = historyBackupsOf(historyFile());
    if (GetParam().newest == 0) {
      // A restore trades places: the newest backup becomes the history and the history the newest
      // backup. The other four stay where they are, so nothing is lost.
      std::swap(copies[name], copies[backups[0].filename().string()]);
      return copies;
    }
    copies[name] = blockText(fixtures::historyOfCount(GetParam().newest));
    // Every backup moves one place on, read from `was` so that no moved copy is moved twice. The
    // last place takes the 253 draws of the one before it, and its own 254 draws are the only copy
    // to go.
    for (std::size_t i = backups.size() - 1; i > 0; --i) {
      copies[backups[i].filename().string()] = was.at(backups[i - 1].filename().string());
    }
    // Without a file the built-in draws stood for it.
    copies[backups[0].filename().string()] =
        GetParam().noFile ? blockText(shippedDrawHistory()) : was.at(name);
    return copies;
  }

  // The whole folder goes first, so no lock, staged file or moved backup of the last round reaches
  // the next one.
  void put(const Copies& copies) const {
    fs::remove_all(historyFile().parent_path());
    fs::create_directories(historyFile().parent_path());
    for (const auto& [name, bytes] : copies) {
      std::ofstream(historyFile().parent_path() / name, std::ios::binary) << bytes;
    }
  }

  std::vector<std::string> command(const std::vector<std::string>& args) const {
    std::vector<std::string> all{MIRRABEL_BINARY, "--data", historyFile().string()};
    for (const std::string& arg : args) {
      // "@/draws.csv" becomes the test folder's path followed by "/draws.csv"; the cases are built
      // before any folder exists.
      all.push_back(arg.starts_with("@") ? folder_.path().string() + arg.substr(1) : arg);
    }
    return all;
  }

  // Must stay declared before env_, whose initializer reads its path.
  TempFolder folder_;
  const EnvChanges env_{{"HOME", folder_.path().string()},
                        {"XDG_RUNTIME_DIR", std::nullopt},
                        {"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_P(HistoryChangeKill, AKilledRunLosesNoCopyAndTheNextStartSettlesIt) {
  std::ofstream(folder_.path() / "draws.csv", std::ios::binary)
      << drawsCsv(fixtures::historyOfCount(420));
  std::ofstream(folder_.path() / "more.csv", std::ios::binary)
      << drawsCsv(fixtures::historyOfCount(305));
  std::ofstream(folder_.path() / "start.txt") << "# a start, nothing more\n";
  const Copies was = before();
  const Copies will = after(was);
  const std::string oldest = historyBackupsOf(historyFile()).back().filename().string();

  // One run left alone comes first: it shows that after() is right, and its length bounds the
  // waits below.
  put(was);
  const auto started = std::chrono::steady_clock::now();
  const Finished whole = runToEnd(command(GetParam().args), env_, folder_.path());
  const auto oneRun = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  ASSERT_EQ(copiesOf(historyFile()), will);

  const unsigned seed = std::random_device{}();
  // The seed brings back the same waits, but not the same moments within the program's work, which
  // depend on the machine.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A run of 30000 microseconds gives waits of 0 to 30000, so kills fall from before the first
  // step to about the last.
  std::uniform_int_distribution<long> wait(0, oneRun.count());
  int sawBefore = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    put(was);
    {
      ChildProcess child(command(GetParam().args), env_, folder_.path());
      std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
      child.kill();
    }
    const Copies now = copiesOf(historyFile());
    const std::string name = historyFile().filename().string();
    // The oldest backup's draws may be gone only once an import or append has put its new history
    // in place. Before that, and at any moment of a restore, all copies must still be found, so no
    // name is passed.
    const bool replaced = now.count(name) != 0 && now.at(name) == will.at(name);
    fixtures::expectNoCopyLost(was, now,
                               GetParam().newest != 0 && replaced ? oldest : std::string());
    // A script start holds the lock and settles what the kill left.
    const Finished start = runToEnd(command({"--script", (folder_.path() / "start.txt").string()}),
                                    env_, folder_.path());
    ASSERT_EQ(start.exitCode, 0) << start.err;
    const Copies settled = copiesOf(historyFile());
    // Nothing between the two is accepted, such as the new history beside backups that have not
    // moved.
    ASSERT_TRUE(settled == was || settled == will) << "neither as before nor as after";
    if (settled == was) ++sawBefore;
    // Six copies and the lock make seven names; a staged file left behind would make eight.
    EXPECT_EQ(fixtures::namesIn(historyFile().parent_path()).size(), settled.size() + 1)
        << "only the history, its backups and the lock stay";
  }
  // Printed and not checked, since the split depends on timing. A count all on one side hints that
  // the waits missed the change itself.
  std::printf("%d kills: %d left the history as before, %d as after\n", kKills, sawBefore,
              kKills - sawBefore);
}

// The first argument, the suite's prefix, is left empty on purpose. The case names become part of
// the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , HistoryChangeKill,
    ::testing::Values(Case{"Import", {"--import-csv", "@/draws.csv"}, 420},
                      Case{"Append", {"--import-csv", "@/more.csv", "--append"}, 305},
                      Case{"Restore", {"--restore-backup"}, 0},
                      Case{"ImportWithoutAFile", {"--import-csv", "@/draws.csv"}, 420, true}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace mirrabel::testing
