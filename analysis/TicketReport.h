#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/CsvText.h"
#include "analysis/TicketChance.h"
#include "analysis/TicketMatches.h"
#include "analysis/TicketMoney.h"

namespace mirrabel {

// Everything the book says of one ticket, judged on draws 1..newest.
struct TicketScore {
  Ticket ticket;
  TicketMatches matches;
  TicketChance chance;
  // Holm's adjustment of the p-values of the tickets that have played a
  // draw, over as many tickets; 1 for a ticket that has not.
  double holmP = 1.0;
  TicketMoney money;
  // The evidence against chance of its matches now, as a bettor on them
  // from its first draw on would hold it (MatchEvidence): 1 before any draw.
  double evidence = 1.0;
};

// `draws` are draws 1..newest.
std::vector<TicketScore> scoreTickets(std::span<const Draw> draws, std::span<const Ticket> book,
                                      const std::optional<Prizes>& prizes);

// How many tickets have played a draw: the p-values Holm's adjustment
// corrects for.
int ticketsJudged(std::span<const TicketScore> scores);

// The book's evidence: the mean of the tickets' that have played, 1 with none.
double bookEvidence(std::span<const TicketScore> scores);

// The text of --tickets: one block a ticket, then what its p-values mean.
// Columns aligned for a terminal.
std::string ticketsReportText(std::span<const TicketScore> scores);

// The header "ticket,draw,date,matches", then one line for each draw each
// ticket was played for, in the book's order.
void ticketsCsv(std::span<const Draw> draws, std::span<const Ticket> book, CsvText& csv);

// "52.0", "1.81", "0.095", "6.4e-06": what chance gives, to two or three figures.
std::string expectedText(double value);

}  // namespace mirrabel
