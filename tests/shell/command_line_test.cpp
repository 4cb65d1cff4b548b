/*
 * Feeds argument lists to the command line parser and checks the options it yields or the exact
 * message it refuses them with. Both tests go through one helper that supplies the program name,
 * so their lists hold only what a user would type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace mirrabel {
namespace {

Result<Options> parse(std::vector<const char*> args) {
  // parseCommandLine takes arguments in the form main gets them, with the program's name in front;
  // without it the first option would stand in that place.
  args.insert(args.begin(), "mirrabel");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  const auto parsed = parse({"--script", "run.txt", "--data", "mine.bin", "--time-of-day",
                             "23:59:58.07", "--scale", "3"});
  ASSERT_TRUE(parsed) << parsed.error().message();
  const Options& options = *parsed;
  EXPECT_EQ(options.action, Options::Action::Script);
  EXPECT_EQ(options.actionPath, "run.txt");
  EXPECT_EQ(options.dataFile, "mine.bin");
  ASSERT_TRUE(options.timeOfDay.has_value());
  EXPECT_EQ(options.timeOfDay->hours, 23);
  EXPECT_EQ(options.timeOfDay->minutes, 59);
  EXPECT_EQ(options.timeOfDay->seconds, 58);
  // The digits after the point count hundredths, so ".07" is 7 and not 70.
  EXPECT_EQ(options.timeOfDay->hundredths, 7);
  EXPECT_EQ(options.scale, 3);

  const auto plain = parse({});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->action, Options::Action::Window);
}

// The values sit just past what is accepted: hour 24, an hour of one digit, scale 0, and a number
// with a letter after it.
TEST(CommandLine, RefusesWithOneLine) {
  const struct {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (try --help)"},
      {{"--export-csv"}, "option --export-csv needs a value"},
      {{"--time-of-day", "24:00:00.00"}, "--time-of-day wants HH:MM:SS.hh, not '24:00:00.00'"},
      {{"--time-of-day", "8:15:30.25"}, "--time-of-day wants HH:MM:SS.hh, not '8:15:30.25'"},
      {{"--scale", "0"}, "--scale wants a whole number 1..16, not '0'"},
      {{"--scale", "2x"}, "--scale wants a whole number 1..16, not '2x'"},
      {{"--help", "--version"}, "option --version cannot be combined with another action"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.args);
    ASSERT_FALSE(parsed) << c.message;
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

}  // namespace
}  // namespace mirrabel
