// Every event script under tests/fuzz/regressions/ is an input that once made
// the event fuzzer fail; each must now run clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "file_contents.h"
#include "fuzz/EventScript.h"
#include "fuzz/FuzzSession.h"

namespace mirrabel::fuzz {
namespace {

TEST(EventRegressions, EveryKeptScriptRunsClean) {
  const std::filesystem::path folder =
      std::filesystem::path(MIRRABEL_SOURCE_DIR) / "tests" / "fuzz" / "regressions";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".events") continue;
    ++replayed;
    SCOPED_TRACE(entry.path().filename().string());
    const Result<EventScript> parsed = parseEventScript(fixtures::fileText(entry.path()));
    if (!parsed) {
      ADD_FAILURE() << parsed.error().message();
      continue;
    }
    EXPECT_EQ(replayEventScript(*parsed), "");
  }
  // A folder that lost its scripts (or a wrong path) would pass unseen.
  EXPECT_GE(replayed, 1) << "no kept event script in " << folder;
}

}  // namespace
}  // namespace mirrabel::fuzz
