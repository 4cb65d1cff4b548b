/*
 * Kills a child process at random moments while it saves two histories in turn to the same path.
 * After each kill the file must hold one of the two blocks in full. At the end the file must still
 * load, and clearing the interrupted writes must leave it alone in the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/AtomicFile.h"
#include "file_contents.h"
#include "history/HistoryFile.h"
#include "history/fixture_history.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using fixtures::errorText;
using fixtures::fileBytes;
using fixtures::namesIn;

constexpr int kKills = 300;

// A child that saves the two histories in turn until it is killed.
pid_t startSavingInALoop(const fs::path& path, const DrawHistory& one, const DrawHistory& other) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The loop has no normal end: the child stops by the signal, or with status 1 when a save
    // fails.
    for (;;) {
      if (!saveHistoryFile(path, one) || !saveHistoryFile(path, other)) ::_exit(1);
    }
  }
  return child;
}

TEST(SaveCrash, AKillAtAnyMomentLeavesTheOldBlockOrTheNew) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  const DrawHistory older = fixtures::historyOfCount(210);
  DrawHistory newer = fixtures::historyOfCount(417);
  fixtures::setDraw(newer, 417, {3, 13, 23, 33, 43, 51});
  const Bytes olderBytes = serializeDrawHistory(older);
  const Bytes newerBytes = serializeDrawHistory(newer);

  // The kills fall anywhere within a few saves, whatever a save takes here.
  const auto started = std::chrono::steady_clock::now();
  // This save is timed and also puts a valid block in place, so even a kill before the child's
  // first save must find a whole file.
  ASSERT_EQ(errorText(saveHistoryFile(path, older)), "");
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A save of 1000 microseconds gives waits of 0 to 3200. The added 200 keeps some spread when a
  // save is very quick.
  std::uniform_int_distribution<long> wait(0, 3 * oneSave.count() + 200);

  int sawOlder = 0;
  int sawNewer = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    const pid_t child = startSavingInALoop(path, newer, older);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Ending by any other way than a signal means that a save failed, which would make the kills
    // meaningless.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, status " << status;

    const Bytes found = fileBytes(path);
    ASSERT_TRUE(found == olderBytes || found == newerBytes)
        << "after kill " << kill << " the file holds " << found.size() << " bytes of neither";
    ++(found == olderBytes ? sawOlder : sawNewer);
  }
  // One name is the history file itself; the others are remains of killed saves, which are counted
  // here but are no failure.
  const std::size_t leftOver = namesIn(folder.path()).size() - 1;
  std::printf("%d kills: %d left the older block, %d the newer, %zu temporary files left\n", kKills,
              sawOlder, sawNewer, leftOver);

  const Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path);
  ASSERT_TRUE(loaded) << loaded.error().message();
  EXPECT_TRUE(checkInvariants(loaded->value()));
  // What the kills left is cleared; the history file stays.
  ASSERT_EQ(errorText(removeInterruptedWrites(path)), "");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draw_history.bin"}));
}

}  // namespace
}  // namespace mirrabel
