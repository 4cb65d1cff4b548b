#include "base/Result.h"

#include <gtest/gtest.h>

#include <string>

namespace mirrabel {
namespace {

// Reaches both outcomes through implicit conversion: half(8) returns 4, half(7) the error "7 is
// odd".
Result<int> half(int n) {
  if (n % 2 != 0) return Error(std::to_string(n) + " is odd");
  return n / 2;
}

TEST(Result, HoldsTheValueOrTheErrorLine) {
  const Result<int> good = half(8);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(good.value(), 4);
  EXPECT_EQ(good.value_or(0), 4);

  const Result<int> bad = half(7);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message(), "7 is odd");
  EXPECT_EQ(bad.value_or(-1), -1);
  // Reading the value of a failure throws the error's line, which main reports.
  try {
    (void)bad.value();
    ADD_FAILURE() << "value() of a failure did not throw";
  } catch (const BadResultAccess& error) {
    EXPECT_STREQ(error.what(), "7 is odd");
  }

  const Result<void> done;
  EXPECT_TRUE(done);
  const Result<void> failed = Error("cannot write x: Is a directory");
  EXPECT_FALSE(failed);
  EXPECT_THROW(failed.value(), BadResultAccess);
}

// The debug and sanitizer builds keep asserts; there a misuse stops the
// program with a line that says what the caller got wrong.
#ifndef NDEBUG
TEST(ResultDeathTest, ReadingTheWrongSideStopsWithWhatWentWrong) {
  const Result<int> bad = half(7);
  EXPECT_DEATH((void)*bad, "\\* or -> on a failed result");
  const Result<std::string> missing = Error("no name");
  EXPECT_DEATH((void)missing->size(), "\\* or -> on a failed result");
  const Result<int> good = half(8);
  EXPECT_DEATH((void)good.error(), "error\\(\\) on a result that holds a value");
  const Result<void> done;
  EXPECT_DEATH((void)done.error(), "error\\(\\) on a success");
}
#endif

}  // namespace
}  // namespace mirrabel
