/*
 * Adds up the prize classes in one walk from 0 matches upward; the order matters, because a class
 * without an amount counts as unknown only once a lower class has had one.
 */
#include "analysis/TicketMoney.h"

namespace mirrabel {

TicketMoney ticketMoney(const Ticket& ticket, const TicketMatches& matches,
                        const TicketChance& chance, const std::optional<Prizes>& prizes) {
  TicketMoney money;
  if (ticket.cost) money.spent = *ticket.cost * matches.played.count();
  if (!prizes) return money;
  // Both sums start together whenever there is a table, so a reader that finds won set may read
  // chanceWins too.
  money.won = 0;
  money.chanceWins = 0.0;
  bool named = false;  // a lower class has an amount
  for (std::size_t m = 0; m <= kPickSize; ++m) {
    const std::optional<Cents>& amount = (*prizes)[m];
    if (amount) {
      named = true;
      *money.won += *amount * matches.drawsWithMatches[m];
      *money.chanceWins += static_cast<double>(*amount) * chance.expectedDraws[m];
    } else if (named) {
      money.drawsWonUnknown += matches.drawsWithMatches[m];
      if (chance.expectedDraws[m] > 0.0) money.chanceWinsUnknownToo = true;
    }
  }
  return money;
}

}  // namespace mirrabel
