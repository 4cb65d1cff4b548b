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
    const EventScriptParse parsed = parseEventScript(text);
    if (const auto* error = std::get_if<ScriptParseError>(&parsed)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      continue;
    }
    EXPECT_EQ(replayEventScript(std::get<EventScript>(parsed)), "");
  }
}

}  // namespace
}  // namespace mirrabel::fuzz
