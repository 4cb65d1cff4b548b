/*
 * Checks that readCsvRecords takes the separator from the first line, cleans up the fields, and
 * gives a record the line of the text on which it starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/CsvRecords.h"

namespace mirrabel {
namespace {

using Fields = std::vector<std::string>;

// Once the header has settled on ';', a comma is plain data, so "1,5;2;3" gives the fields "1,5",
// "2" and "3".
TEST(CsvRecords, TheFirstLineChoosesTheSeparator) {
  struct Case {
    const char* text;
    char separator;
    Fields second;
  };
  const Case cases[] = {
      {"a,b,c\n1,2,3\n", ',', {"1", "2", "3"}},
      {"a;b;c\n1,5;2;3\n", ';', {"1,5", "2", "3"}},
      {"a\tb\tc\n1\t 2 \t3\n", '\t', {"1", "2", "3"}},
      {"\"a;b\",c\n1,2\n", ',', {"1", "2"}},  // the ';' is quoted
      {"one\n1\n", ',', {"1"}},
  };
  for (const Case& c : cases) {
    const CsvRecords csv = readCsvRecords(c.text);
    EXPECT_EQ(csv.separator, c.separator) << c.text;
    ASSERT_EQ(csv.records.size(), 2u) << c.text;
    EXPECT_EQ(csv.records[1].fields, c.second) << c.text;
  }
}

TEST(CsvRecords, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
  // The byte-order mark is a literal of its own because a hex escape takes in all the hex digits
  // after it: joined to "Date", \xBF would swallow the D and the a.
  const CsvRecords csv = readCsvRecords(
      "\xEF\xBB\xBF"
      "Date,Note,N1\r\n"
      "\"2024-01-03\",\"a, \"\"b\"\"\r\nand c\", 7 \r\n"
      "\r\n"
      "  \"x\" ,,\"\"\n"
      "last,line,\"9\"");
  EXPECT_EQ(csv.unclosedQuoteLine, 0);
  ASSERT_EQ(csv.records.size(), 4u);
  EXPECT_EQ(csv.records[0].fields, (Fields{"Date", "Note", "N1"})) << "byte-order mark dropped";
  EXPECT_EQ(csv.records[1].fields, (Fields{"2024-01-03", "a, \"b\"\nand c", "7"}));
  EXPECT_EQ(csv.records[1].line, 2);
  EXPECT_EQ(csv.records[2].fields, (Fields{"x", "", ""})) << "the blank line is left out";
  EXPECT_EQ(csv.records[2].line, 5) << "the quoted line break counts as a line";
  EXPECT_EQ(csv.records[3].fields, (Fields{"last", "line", "9"}));
  EXPECT_EQ(csv.records[3].line, 6);
}

TEST(CsvRecords, AQuoteLeftOpenStopsTheRecordsAtItsLine) {
  const CsvRecords csv = readCsvRecords("a,b\n1,2\n3,\"4\n5,6\n");
  EXPECT_EQ(csv.unclosedQuoteLine, 3);
  EXPECT_EQ(csv.records.size(), 2u);
}

}  // namespace
}  // namespace mirrabel
