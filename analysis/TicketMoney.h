#pragma once

#include <optional>

#include "analysis/TicketChance.h"
#include "analysis/TicketMatches.h"
#include "history/TicketBook.h"

namespace mirrabel {

// What a ticket cost and won over the draws it was played for, and what
// chance expects it to win in them. A class of matches wins the amount the
// prize table gives it. A class above the lowest the table names but without
// an amount there (a jackpot that varies, say) won something not known; the
// classes below the lowest it names win nothing.
struct TicketMoney {
  std::optional<Cents> spent;  // the cost a draw times the draws; none without a cost
  // None without a prize table.
  std::optional<Cents> won;
  int drawsWonUnknown = 0;            // draws of a class the table gives no amount
  std::optional<double> chanceWins;   // in cents: the amounts times chance's counts
  bool chanceWinsUnknownToo = false;  // and chance gives classes without an amount
};

TicketMoney ticketMoney(const Ticket& ticket, const TicketMatches& matches,
                        const TicketChance& chance, const std::optional<Prizes>& prizes);

}  // namespace mirrabel
