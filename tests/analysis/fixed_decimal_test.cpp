/*
 * Checks fixedDecimal and leftFilled against literal texts. Tables of value, decimals, width and
 * expected text run through one loop each, which names the value when a row fails. The expected
 * texts fix three rules: rounding is decided on the exact binary value, the minus sign on whether
 * the value is below zero, and the width is met last, with blanks on the left.
 */
#include <gtest/gtest.h>

#include <limits>

#include "analysis/FixedDecimal.h"

namespace mirrabel {
namespace {

struct Case {
  double value;
  int decimals;
  // Least length of the text; 0 asks for no filling.
  int width;
  const char* text;
};

// Scaling by a power of ten before rounding would fail here: the double nearest 1.005 lies a
// little below it, so two decimals give 1.00, while 0.125 is stored exactly and goes up to 0.13.
TEST(FixedDecimalTest, HalvesRoundAwayFromZeroOnTheExactValue) {
  const Case cases[] = {
      {0.125, 2, 0, "0.13"},  // an exact half
      {-0.125, 2, 0, "-0.13"},
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {0.5, 0, 0, "1"},
      {0.0625, 3, 0, "0.063"},
      {99.5, 0, 0, "100"},
      // Below the half once written out exactly, although 0.045 * 100 is 4.5.
      {0.045, 2, 0, "0.04"},
      {1.005, 2, 0, "1.00"},
      {2.675, 2, 0, "2.67"},
      {9.995, 2, 0, "9.99"},
      {9.9951, 2, 0, "10.00"},  // the carry runs through every digit
      {-999.9999, 3, 0, "-1000.000"},
      {69.93006993006993, 2, 0, "69.93"},
      {0.64775, 4, 0, "0.6478"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedDecimal(c.value, c.decimals, c.width), c.text) << c.value;
  }
}

// The sign is settled before rounding: -0.004 keeps its minus although only zeros are left of it.
TEST(FixedDecimalTest, NegativeValuesKeepTheirSignWhenRoundedToZero) {
  const Case cases[] = {
      {-1e-9, 2, 0, "-0.00"},
      {-0.004, 2, 0, "-0.00"},
      {-0.0049999, 2, 6, " -0.00"},
      {-0.005, 2, 0, "-0.01"},  // just above the half when written exactly
      {-0.4, 0, 0, "-0"},
      {-0.0, 2, 0, "0.00"},  // negative zero is not a negative value
      {-std::numeric_limits<double>::denorm_min(), 3, 0, "-0.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedDecimal(c.value, c.decimals, c.width), c.text) << c.value;
  }
}

// 0.6478 has six characters, so width 8 puts two blanks before it. The greatest double needs 309
// digits, so the text must have room for them.
TEST(FixedDecimalTest, LeadingZeroAndLeftFill) {
  const Case cases[] = {
      {0.6477503, 4, 8, "  0.6478"},
      {-0.6477503, 4, 8, " -0.6478"},
      {0.0, 2, 7, "   0.00"},
      {100.0, 2, 5, "100.00"},  // a longer text stays whole
      {16.666666666666668, 2, 5, "16.67"},
      {7, 0, 2, " 7"},
      {17, 0, 3, " 17"},
      {1014, 0, 0, "1014"},
      {1e20, 0, 0, "100000000000000000000"},
      {1e-300, 2, 0, "0.00"},
      {std::numeric_limits<double>::max(), 0, 0,
       "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
       "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
       "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
       "168738177180919299881250404026184124858368"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedDecimal(c.value, c.decimals, c.width), c.text) << c.value;
  }
  EXPECT_EQ(leftFilled("--.---", 8), "  --.---");
  EXPECT_EQ(leftFilled("{41.958%}", 3), "{41.958%}");
}

// The width holds for words too: nan at width 5 gets two blanks.
TEST(FixedDecimalTest, ValuesThatAreNoNumberAreWrittenAsWords) {
  EXPECT_EQ(fixedDecimal(std::numeric_limits<double>::quiet_NaN(), 2, 5), "  nan");
  EXPECT_EQ(fixedDecimal(std::numeric_limits<double>::infinity(), 2, 0), "inf");
  EXPECT_EQ(fixedDecimal(-std::numeric_limits<double>::infinity(), 2, 0), "-inf");
}

}  // namespace
}  // namespace mirrabel
