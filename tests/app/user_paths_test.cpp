/*
 * Checks which history file path follows from XDG_DATA_HOME and HOME. An absolute data home comes
 * first, then .local/share under an absolute home, and with neither the call must fail with a
 * message that names both variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "app/UserPaths.h"
#include "result_text.h"
#include "scoped_env.h"

namespace mirrabel {
namespace {

using testing::ScopedEnv;

TEST(UserPaths, TheHistoryFileFollowsTheDataHomeThenTheHome) {
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string file;  // empty: refused
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/mirrabel/draw_history.bin"},
      {std::nullopt, "/home/u", "/home/u/.local/share/mirrabel/draw_history.bin"},
      // Relative or empty values count as unset.
      {"data", "/home/u", "/home/u/.local/share/mirrabel/draw_history.bin"},
      {"", "/home/u", "/home/u/.local/share/mirrabel/draw_history.bin"},
      // No shared folder such as /tmp is guessed: another user could make it first.
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "home", ""},
  };
  for (const Case& c : cases) {
    // Both variables are set or cleared for each case, so neither the machine's values nor the
    // previous case's can decide the result.
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    const Result<std::filesystem::path> file = defaultHistoryFile();
    if (c.file.empty()) {
      // The text after << is evaluated only when the assertion fails, that is, when there is a
      // path to show; the success branch reads error() under the same rule.
      ASSERT_FALSE(file) << file->string();
      EXPECT_EQ(file.error().message(),
                "XDG_DATA_HOME or HOME must be set to an absolute folder to find the per-user "
                "history file (or name one with --data FILE)");
    } else {
      ASSERT_TRUE(file) << file.error().message();
      EXPECT_EQ(file->string(), c.file);
    }
  }
}

}  // namespace
}  // namespace mirrabel
