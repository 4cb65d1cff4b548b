/*
 * Checks how a ticket book goes from CSV text to tickets and back, how tickets are added and
 * removed by name, and how amounts and prizes are parsed. readTicketBook and readPrizes return
 * what they could read beside a list of refused lines, each with its line number and a problem in
 * words. Those words are compared in full, so rewording a message means changing the expectation
 * here too. withTicket and withoutTicket answer with a new list or an error and leave the list
 * passed in as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/TicketBook.h"

namespace mirrabel {
namespace {

std::string bookOf(const std::vector<std::string>& lines) {
  std::string text = "name,n1,n2,n3,n4,n5,n6,first,last,cost\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The input is looser than what is written: it has a byte order mark, capitals in the header,
// CRLF, an empty line and a row that ends after its first draw. The text written back has one
// form, with numbers ascending, so 47,4,9,33,39,36 becomes 4,9,33,36,39,47, and the cost 2.5 as
// 2.50.
TEST(TicketBookTest, ReadsWhatItWritesAndNamesTicketsWithoutOne) {
  const TicketsRead read = readTicketBook(
      "\xEF\xBB\xBFName,N1,N2,N3,N4,N5,N6,First,Last,Cost\r\n"
      "\"Mum, Sundays\",47,4,9,33,39,36,1015,,2.5\r\n"
      ",1,2,3,4,5,6,485,500,\r\n"
      "\r\n"
      ",6,5,4,3,2,1,1996-12-25\r\n"
      "\"say \"\"hi\"\"\",7,8,9,10,11,12,300,337,0.75\r\n");
  ASSERT_TRUE(read.accepted()) << read.refused.front().problem;
  const std::vector<Ticket> expected{
      {"Mum, Sundays", {4, 9, 33, 36, 39, 47}, 1015, std::nullopt, 250},
      {"1-2-3-4-5-6", {1, 2, 3, 4, 5, 6}, 485, 500, std::nullopt},
      // Wednesday 1996-12-25 is draw 1015; the numbers' name is taken.
      {"1-2-3-4-5-6 #2", {1, 2, 3, 4, 5, 6}, 1015, std::nullopt, std::nullopt},
      {"say \"hi\"", {7, 8, 9, 10, 11, 12}, 300, 337, 75},
  };
  EXPECT_EQ(read.tickets, expected);
  const std::string text = ticketBookText(read.tickets);
  EXPECT_EQ(text,
            "name,n1,n2,n3,n4,n5,n6,first,last,cost\n"
            "\"Mum, Sundays\",4,9,33,36,39,47,1015,,2.50\n"
            "1-2-3-4-5-6,1,2,3,4,5,6,485,500,\n"
            "1-2-3-4-5-6 #2,1,2,3,4,5,6,1015,,\n"
            "\"say \"\"hi\"\"\",7,8,9,10,11,12,300,337,0.75\n");
  EXPECT_EQ(readTicketBook(text).tickets, expected);
  EXPECT_TRUE(readTicketBook(bookOf({})).tickets.empty());
}

TEST(TicketBookTest, RefusesEveryBadLineByItsNumber) {
  struct Case {
    std::string line;
    std::string problem;
  };
  // The range depends on the draw, and a span of draws is refused at the first one whose range
  // lacks the number: 52 played for 400..500 passes up to 484 under 1..53 and fails at 485, where
  // 1..51 begins.
  const Case cases[] = {
      {"a,1,2,3,4,5,1015",
       "the line has 7 fields, not 10 (name,n1,n2,n3,n4,n5,n6,first,last,cost)"},
      {"a,1,2,3,4,5,6,7,1015,,,",
       "the line has 12 fields, not 10 (name,n1,n2,n3,n4,n5,n6,first,last,cost)"},
      {"a,1,2,3,4,5,5,1015,,", "the number 5 comes twice"},
      {"a,0,2,3,4,5,6,1015,,",
       "0 is not a number of the game, which draws from 1..49, 1..53 or 1..51"},
      {"a,x,2,3,4,5,6,1015,,", "'x' is not a whole number"},
      {"a,1,2,3,4,5,52,1015,,",
       "the game draws from 1..51 from draw 485 on, so 52 cannot be played for draw 1015"},
      {"a,1,2,3,4,5,52,400,500,",
       "the game draws from 1..51 from draw 485 on, so 52 cannot be played for draw 485"},
      // 50 is not in play in draws 1..337, which the game drew from 1..49.
      {"a,1,2,3,4,5,50,300,400,",
       "the game draws from 1..49 in draws 1..337, so 50 cannot be played for draw 300"},
      {"a,1,2,3,4,5,6,1020,1015,", "the first draw, 1020, comes after the last, 1015"},
      {"a,1,2,3,4,5,6,,,", "first: '' is neither a draw number nor a date YYYY-MM-DD"},
      {"a,1,2,3,4,5,6,0,,", "first: draw 0 lies outside 1..53248"},
      {"a,1,2,3,4,5,6,1996-12-24,,",
       "first: 1996-12-24 is not a draw day; the nearest are draw 1014, Saturday 1996-12-21 "
       "and draw 1015, Wednesday 1996-12-25"},
      {"a,1,2,3,4,5,6,1986-10-11,,",
       "first: 1986-10-11 lies before the first draw, draw 1, Saturday 1986-10-18"},
      {"a,1,2,3,4,5,6,1015,1996-02-30,",
       "last: '1996-02-30' is neither a draw number nor a date YYYY-MM-DD"},
      {"a,1,2,3,4,5,6,1015,,2.505", "the cost '2.505' is not an amount such as 2.50"},
      {"a,1,2,3,4,5,6,1015,,-1", "the cost '-1' is not an amount such as 2.50"},
      {"\x01,1,2,3,4,5,6,1015,,",
       "a ticket's name holds only letters, digits, blanks and the signs of plain ASCII"},
      {std::string(33, 'x') + ",1,2,3,4,5,6,1015,,",
       "a ticket's name has at most 32 characters, not 33"},
      {"taken,1,2,3,4,5,6,1015,,", "the name 'taken' is taken by line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TicketsRead read = readTicketBook(bookOf({"taken,7,8,9,10,11,12,1,,", c.line}));
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].line, 3);
    EXPECT_EQ(read.refused[0].problem, c.problem);
  }
  const TicketsRead noHeader = readTicketBook("a,1,2,3,4,5,6,1015,,\n");
  ASSERT_EQ(noHeader.refused.size(), 1u);
  EXPECT_EQ(noHeader.refused[0].problem,
            "the first line must be the header name,n1,n2,n3,n4,n5,n6,first,last,cost");
  // A file that is not a ticket book at all stops after twenty refused lines.
  std::vector<std::string> junk(30, "x");
  EXPECT_TRUE(readTicketBook(bookOf(junk)).stoppedEarly);
}

TEST(TicketBookTest, AddsAndRemovesByName) {
  const std::vector<Ticket> book{{"a", {1, 2, 3, 4, 5, 6}, 1, std::nullopt, std::nullopt}};
  const Ticket b{"b", {1, 2, 3, 4, 5, 7}, 1015, std::nullopt, 200};
  const Result<std::vector<Ticket>> added = withTicket(book, b);
  ASSERT_TRUE(added);
  EXPECT_EQ(*added, (std::vector<Ticket>{book[0], b}));
  EXPECT_EQ(withTicket(*added, book[0]).error().message(),
            "a ticket named 'a' is in the book already");
  EXPECT_EQ(*withoutTicket(*added, "a"), std::vector<Ticket>{b});
  EXPECT_EQ(withoutTicket(*added, "c").error().message(), "no ticket is named 'c'");
  // Only names count here: the book has a ticket with these same numbers, but it is called 'a', so
  // no #2 is added.
  EXPECT_EQ(freeTicketName(book, {1, 2, 3, 4, 5, 6}), "1-2-3-4-5-6");
}

TEST(TicketBookTest, AmountsHaveAtMostTwoDecimals) {
  EXPECT_EQ(centsOf("2.50"), 250);
  EXPECT_EQ(centsOf("2.5"), 250);
  EXPECT_EQ(centsOf("3"), 300);
  EXPECT_EQ(centsOf("0"), 0);
  EXPECT_EQ(centsOf("1000000000000"), kMostCents);
  // A third decimal is refused, not rounded, and so are signs, exponents and blanks. The last
  // entry is ten times the largest amount accepted above, 1000000000000, which is 100000000000000
  // cents.
  for (const char* bad :
       {"", ".", "2.", "2.505", "-1", "+1", "1e3", "2,50", " 2", "10000000000000"}) {
    EXPECT_FALSE(centsOf(bad)) << bad;
  }
  EXPECT_EQ(centsText(250), "2.50");
  EXPECT_EQ(centsText(7), "0.07");
}

TEST(TicketBookTest, PrizesGiveAnAmountToEachClassTheyName) {
  const PrizesRead read = readPrizes("matches,amount\n3,10\n4,55.5\n6,1000000\n");
  ASSERT_TRUE(read.accepted());
  // The index is the number of matches, 0 to 6, and classes without a line stay empty: 4,55.5 puts
  // 5550 cents at index 4.
  EXPECT_EQ(read.prizes, (Prizes{std::nullopt, std::nullopt, std::nullopt, 1000, 5550, std::nullopt,
                                 100000000}));
  const PrizesRead bad = readPrizes("matches,amount\n3,10\n3,11\n7,1\n2,x\n2\n");
  ASSERT_EQ(bad.refused.size(), 4u);
  EXPECT_EQ(bad.refused[0].problem, "3 matches have a prize on line 2");
  EXPECT_EQ(bad.refused[1].problem, "matches '7' is not one of 0..6");
  EXPECT_EQ(bad.refused[2].problem, "the amount 'x' is not an amount such as 2.50");
  EXPECT_EQ(bad.refused[3].line, 6);
  EXPECT_EQ(readPrizes("3,10\n").refused.front().problem,
            "the first line must be the header matches,amount");
}

}  // namespace
}  // namespace mirrabel
