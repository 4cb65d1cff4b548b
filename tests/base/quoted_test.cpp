/*
 * Runs a table of raw names through quotedName and compares what it gives with the expected text,
 * byte for byte. A doubled backslash in the expected column stands for one printed backslash.
 */
#include "base/Quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace mirrabel {
namespace {

TEST(Quoted, ShowsEveryNameBetweenQuotesWithUnprintableBytesEscaped) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // The NUL case passes its length, 8, because a string built from the bare literal would stop at
  // the zero byte.
  const Case cases[] = {
      {"", "''"},
      {"draws.bin", "'draws.bin'"},
      {"my draws/2024 list.csv", "'my draws/2024 list.csv'"},
      {"Quorvane 'Mirrabel'", "'Quorvane 'Mirrabel''"},
      {"a\nb\tc", "'a\\x0ab\\x09c'"},
      {std::string("nul\0here", 8), "'nul\\x00here'"},
      {"\x1b[31mred", "'\\x1b[31mred'"},
      {"back\\slash", "'back\\\\slash'"},
      {"\x7f", "'\\x7f'"},
      // Valid UTF-8 prints as itself; a stray or overlong byte does not.
      {"Zahlenb\xc3\xa4r \xe2\x82\xac", "'Zahlenb\xc3\xa4r \xe2\x82\xac'"},
      {"\xff\xc3", "'\\xff\\xc3'"},
      {"\xc0\xaf", "'\\xc0\\xaf'"},
      {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
      {"\xc2\x9b", "'\\xc2\\x9b'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quotedName(c.name), c.shown);
  }
}

}  // namespace
}  // namespace mirrabel
