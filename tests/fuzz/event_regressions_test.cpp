// Every event script under tests/fuzz/regressions/ is an input that once made
// the event fuzzer fail; each must now run clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "fuzz/EventScript.h"
#include "fuzz/FuzzSession.h"

namespace mirrabel::fuzz {
namespace {

TEST(EventRegressions, EveryKeptScriptRunsClean) {
  const std::filesystem::path folder =
      std::filesystem::path(MIRRABEL_SOURCE_DIR) / "tests" / "fuzz" / "regressions";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".events") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Result<EventScript> parsed = parseEventScript(text);
    if (!parsed) {
      ADD_FAILURE() << parsed.error().message();
      continue;
    }
    EXPECT_EQ(replayEventScript(*parsed), "");
  }
}

}  // namespace
}  // namespace mirrabel::fuzz
