#include <gtest/gtest.h>

#include <vector>

#include "analysis/TicketMatches.h"

namespace mirrabel {
namespace {

constexpr Draw kTicketNumbers{4, 9, 33, 36, 39, 47};

// Draw k holds k mod 7 of the ticket's numbers, the rest from numbers it
// does not play, so that the matches of any run of draws can be counted by
// hand.
std::vector<Draw> drawsMatchingByResidue(int count) {
  constexpr Draw others{1, 2, 3, 5, 6, 7};
  std::vector<Draw> draws;
  for (int k = 1; k <= count; ++k) {
    const auto matches = static_cast<std::size_t>(k % 7);
    Draw drawn{};
    for (std::size_t j = 0; j < drawn.size(); ++j) {
      drawn[j] = j < matches ? kTicketNumbers[j] : others[j];
    }
    sortAscending(drawn);
    draws.push_back(drawn);
  }
  return draws;
}

Ticket ticketOf(DrawIndex first, std::optional<DrawIndex> last) {
  return Ticket{"mine", kTicketNumbers, first, last, std::nullopt};
}

TEST(TicketMatchesTest, CountsEveryPlayedDrawByItsMatches) {
  const std::vector<Draw> draws = drawsMatchingByResidue(130);
  struct Case {
    Ticket ticket;
    std::array<int, 7> classes;
    int total;
    int best;
    DrawIndex bestDraw;
    PlayedDraws played;
  };
  const Case cases[] = {
      // Draws 10..103: 13 of each residue, and 101, 102, 103 give 3, 4, 5 once more.
      {ticketOf(10, 103), {13, 13, 13, 14, 14, 14, 13}, 285, 6, 97, {10, 103}},
      // No last draw: up to the newest, 130; 10..128 are 17 of each, 129 and 130 give 3 and 4.
      {ticketOf(10, std::nullopt), {17, 17, 17, 18, 18, 17, 17}, 364, 6, 125, {10, 130}},
      // One draw, inside one word of 64 draws: draw 64 holds one number.
      {ticketOf(64, 64), {0, 1, 0, 0, 0, 0, 0}, 1, 1, 64, {64, 64}},
      // A last draw beyond the newest stops at the newest.
      {ticketOf(127, 500), {0, 1, 1, 1, 1, 0, 0}, 10, 4, 130, {127, 130}},
      // Played from a draw not drawn yet: nothing to count.
      {ticketOf(131, std::nullopt), {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, {131, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticket.first);
    const std::vector<TicketMatches> together =
        ticketsMatches(draws, std::vector<Ticket>{c.ticket, ticketOf(1, 1)});
    for (const TicketMatches& m : {ticketMatches(draws, c.ticket), together[0]}) {
      EXPECT_EQ(m.drawsWithMatches, c.classes);
      EXPECT_EQ(m.total, c.total);
      EXPECT_EQ(m.best, c.best);
      EXPECT_EQ(m.bestDraw, c.bestDraw);
      EXPECT_EQ(m.played.first, c.played.first);
      EXPECT_EQ(m.played.last, c.played.last);
    }
  }
}

TEST(TicketMatchesTest, SplitsPlayedDrawsByEraWithTheNumbersInPlay) {
  const Draw low{1, 2, 3, 4, 5, 6};
  // Draws 300..500: 38 of 1..49, all 147 of 1..53, 16 of 1..51.
  const std::vector<DrawLawCount> spanning = chanceLawsOf(low, {300, 500});
  ASSERT_EQ(spanning.size(), 3u);
  EXPECT_EQ(spanning[0], (DrawLawCount{49, 6, 38}));
  EXPECT_EQ(spanning[1], (DrawLawCount{53, 6, 147}));
  EXPECT_EQ(spanning[2], (DrawLawCount{51, 6, 16}));
  // 52 and 53 are in play in draws 338..484 only.
  const std::vector<DrawLawCount> high = chanceLawsOf({1, 2, 3, 4, 52, 53}, {400, 484});
  ASSERT_EQ(high.size(), 1u);
  EXPECT_EQ(high[0], (DrawLawCount{53, 6, 85}));
  EXPECT_TRUE(chanceLawsOf(low, {131, 130}).empty());
}

}  // namespace
}  // namespace mirrabel
