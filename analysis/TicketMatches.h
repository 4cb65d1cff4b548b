#pragma once

#include <array>
#include <span>
#include <vector>

#include "analysis/MatchSumLaw.h"
#include "history/Ticket.h"

namespace mirrabel {

// The draws of 1..newest that a ticket was played for: first..last, none
// while its first draw lies beyond the newest.
struct PlayedDraws {
  DrawIndex first = 1;
  DrawIndex last = 0;
  int count() const { return last < first ? 0 : last - first + 1; }
};
PlayedDraws playedDraws(const Ticket& ticket, DrawIndex newest);

// How many of the ticket's numbers a draw holds.
int matchesOf(const Draw& numbers, const Draw& drawn);

// What a ticket matched over the draws it was played for.
struct TicketMatches {
  PlayedDraws played;
  std::array<int, kPickSize + 1> drawsWithMatches{};  // draws of 0..6 matches
  int total = 0;
  int best = 0;            // the most matches of one draw
  DrawIndex bestDraw = 0;  // the newest draw that gave them; 0 before any draw
};

// `draws` are draws 1..newest.
TicketMatches ticketMatches(std::span<const Draw> draws, const Ticket& ticket);

// The same for many tickets at once over the same draws, each number's
// draws kept as bits so that 64 draws of a ticket are counted together.
std::vector<TicketMatches> ticketsMatches(std::span<const Draw> draws,
                                          std::span<const Ticket> tickets);

// The played draws of each era of the game, oldest first, with the highest
// number the game drew from then.
struct EraDraws {
  PlayedDraws draws;
  int highest = 0;
};
std::vector<EraDraws> playedByEra(const PlayedDraws& played);

// How many of the played draws drew from each era's numbers, with how many of
// the ticket's numbers in play: the laws of chance of its matches.
std::vector<DrawLawCount> chanceLawsOf(const Draw& numbers, const PlayedDraws& played);

}  // namespace mirrabel
