#pragma once

#include <memory>

#include "history/DrawHistory.h"
#include "history/HistoryFile.h"
#include "shell/shell_fixture.h"

namespace mirrabel::testing {

// The started program with `history` in its history file instead of the
// shipped draws.
class FixtureProgram : public ShellProgram {
 public:
  explicit FixtureProgram(const DrawHistory& history) {
    const std::filesystem::path file = folder_.path() / "fixture_history.bin";
    if (saveHistoryFile(file, history)) {
      app_ = std::make_unique<Application>(options_, file);
      system().processPending();
    }
  }
};

}  // namespace mirrabel::testing
