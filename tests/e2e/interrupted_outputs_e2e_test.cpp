// Outputs cut short by the user (Ctrl+C, a SIGTERM, a closed terminal)
// leave nothing behind, and neither does a later run after a kill.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "history/DrawHistory.h"
#include "history/fixture_history.h"
#include "history/history_copies.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kMirrabel = MIRRABEL_BINARY;

class InterruptedOutputs : public ::testing::Test {
 protected:
  // The largest history there is: its export takes long enough to be cut.
  void SetUp() override {
    writeFile(history_, fixtures::blockText(fixtures::historyOfCount(53248)));
  }

  // The names in the test's folder that an export stages its files under.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  TempFolder folder_;
  fs::path history_ = folder_.path() / "draws.bin";
  const EnvChanges env_{{"HOME", folder_.path().string()}, {"DISPLAY", std::nullopt}};
};

TEST_F(InterruptedOutputs, ASignalDuringTheAnalysesExportRemovesWhatItWasWriting) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    ChildProcess child({kMirrabel, "--data", history_.string(), "--export-analyses",
                        (folder_.path() / "out").string()},
                       env_, folder_.path());
    // Sent once the export is writing its staging folder.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (leftovers().empty() && std::chrono::steady_clock::now() < deadline &&
           child.isRunning()) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(leftovers().empty()) << "the export ended before it could be interrupted";
    child.signal(signal);
    EXPECT_EQ(child.wait(20s), 128 + signal) << child.err();
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(folder_.path() / "out"));
  }
}

// What a kill (which no handler sees) left is removed by the next export of
// the same name, unless a live process still holds it.
TEST_F(InterruptedOutputs, TheNextExportRemovesTemporariesNoLiveProcessHolds) {
  writeFile(history_, fixtures::blockText(fixtures::historyOfCount(300)));
  const fs::path abandoned = folder_.path() / "out.csv.tmp-Ab12Cd";
  const fs::path held = folder_.path() / "out.csv.tmp-Zz99Yy";
  const fs::path stagingLeft = folder_.path() / ".out.tmp-Qr34St";
  writeFile(abandoned, "killed half-way");
  writeFile(held, "being written");
  fs::create_directory(stagingLeft);
  writeFile(stagingLeft / "frequency.csv", "killed half-way");
  const int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  const Finished csv = runToEnd({kMirrabel, "--data", history_.string(), "--export-csv",
                                 (folder_.path() / "out.csv").string()},
                                env_, folder_.path());
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  const Finished analyses = runToEnd({kMirrabel, "--data", history_.string(), "--export-analyses",
                                      (folder_.path() / "out").string()},
                                     env_, folder_.path());
  EXPECT_EQ(analyses.exitCode, 0) << analyses.err;
  ::close(holder);
  EXPECT_EQ(leftovers(), std::vector<std::string>{"out.csv.tmp-Zz99Yy"});
}

}  // namespace
}  // namespace mirrabel::testing
