#pragma once

#include <array>
#include <span>
#include <vector>

#include "analysis/ExactLaws.h"
#include "analysis/MatchSumLaw.h"
#include "analysis/TicketMatches.h"

namespace mirrabel {

// What chance alone gives a ticket over the draws it was played for: each
// draw a fair six of its era, so that the ticket's matches in one draw follow
// that era's hypergeometric law, independently from draw to draw.
struct TicketChance {
  // Draws of 0..6 matches: how many chance gives on average, and the counts
  // that hold the central 95 % of its exact law (a sum of binomials, one for
  // each era).
  std::array<double, kPickSize + 1> expectedDraws{};
  std::array<CountBand, kPickSize + 1> drawBands{};
  // The total matches: their mean, the central 95 % of their exact law, and
  // P(S >= the ticket's total), the one-sided p of the total.
  double expectedTotal = 0.0;
  CountBand totalBand{};
  double pValue = 1.0;
};

// For each ticket, its matches and the laws of its draws (chanceLawsOf).
std::vector<TicketChance> ticketsChance(std::span<const TicketMatches> matches,
                                        std::span<const std::vector<DrawLawCount>> laws);

}  // namespace mirrabel
