/*
 * Scores a book of tickets and writes it as a text report or as CSV. scoreTickets builds each
 * score in stages: matches first, then the laws of the draws played, what chance gives under them,
 * the money, and last the Holm p-values and the evidence, which need the whole list.
 * ticketsReportText only formats finished scores, while ticketsCsv goes back to the draws and
 * needs no score. Results that run parallel to the book are joined by position, so their order
 * must be kept.
 */
#include "analysis/TicketReport.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "analysis/Backtest.h"
#include "analysis/BettingEvidence.h"
#include "analysis/HolmAdjustment.h"
#include "base/Quoted.h"
#include "history/Calendar.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

template <class... Values>
std::string formatted(const char* format, Values... values) {
  // The first call only measures. The second writes that many characters and a terminating zero,
  // which falls on the string's own, hence size() + 1. The values pass through C varargs, so
  // strings must come as c_str().
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

constexpr int kColumn = 8;

std::string drawAndDate(DrawIndex n) {
  return "draw " + std::to_string(n) + ", " + weekdayAndIsoDate(dateOfDraw(n));
}

std::string playedText(const TicketScore& score) {
  const Ticket& t = score.ticket;
  const PlayedDraws& played = score.matches.played;
  std::string text = "Ticket " + quotedName(t.name) + ": " + drawText(t.numbers) + ", played ";
  text += t.last ? "for draws " + std::to_string(t.first) + ".." + std::to_string(*t.last)
                 : "from draw " + std::to_string(t.first) + " on";
  if (played.count() == 0) return text + "; no draw of them yet\n";
  return text + "; " + std::to_string(played.count()) +
         (played.count() == 1 ? " draw so far\n" : " draws so far\n");
}

// One column a class of matches, each as wide as the widest of its texts
// and a blank, at least kColumn.
std::string classTable(const TicketScore& score) {
  // All four rows are filled before any is written, because a column's width depends on its widest
  // text in every row. A range "1000-1100" has 9 characters and widens its column to 10 in all
  // rows; "100-130" still fits the usual 8.
  std::array<std::array<std::string, kPickSize + 1>, 4> cells;
  for (std::size_t m = 0; m <= kPickSize; ++m) {
    const CountBand& band = score.chance.drawBands[m];
    cells[0][m] = std::to_string(m);
    cells[1][m] = std::to_string(score.matches.drawsWithMatches[m]);
    cells[2][m] = expectedText(score.chance.expectedDraws[m]);
    cells[3][m] = std::to_string(band.low) + "-" + std::to_string(band.high);
  }
  constexpr const char* kRowNames[] = {"matches", "draws", "chance", "95% chance"};
  std::string text;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    text += formatted("  %-11s", kRowNames[row]);
    for (std::size_t m = 0; m <= kPickSize; ++m) {
      int width = kColumn;
      for (const auto& cellsOfRow : cells) {
        width = std::max(width, static_cast<int>(cellsOfRow[m].size()) + 1);
      }
      text += formatted("%*s", width, cells[row][m].c_str());
    }
    text += '\n';
  }
  return text;
}

std::string pIs(const char* name, double p) {
  const std::string text = pValueText(p);
  // pValueText may give a bound instead of a value: a text "<0.001" reads "p <0.001", while "0.03"
  // reads "p = 0.03".
  return std::string(name) + (text.front() == '<' ? " " : " = ") + text;
}

std::string totalText(const TicketScore& score, int judged) {
  const TicketChance& c = score.chance;
  return "  total " + std::to_string(score.matches.total) + " matches; chance " +
         expectedText(c.expectedTotal) + ", 95% " + std::to_string(c.totalBand.low) + ".." +
         std::to_string(c.totalBand.high) + "; " + pIs("p", c.pValue) + ", " +
         pIs("Holm p", score.holmP) + " over " + std::to_string(judged) +
         (judged == 1 ? " ticket\n" : " tickets\n");
}

std::string moneyText(const TicketMoney& money) {
  std::string text;
  // The first part gets the indent and later ones a semicolon, so the line reads well whichever
  // parts are there. With neither a cost nor a prize table the text stays empty and the report
  // gets no line for money.
  const auto add = [&](const std::string& part) { text += (text.empty() ? "  " : "; ") + part; };
  if (money.spent) add("spent " + centsText(*money.spent));
  if (money.won) {
    std::string won = "won " + centsText(*money.won);
    if (money.drawsWonUnknown > 0) {
      won += " and " + std::to_string(money.drawsWonUnknown) +
             (money.drawsWonUnknown == 1 ? " draw" : " draws") + " of a prize not in the table";
    }
    add(won);
    // Adding a half before the cast cuts off the fraction rounds to the nearest cent: 123.6
    // becomes 124.1 and then 124. This holds for sums that are not negative.
    const Cents expected = static_cast<Cents>(*money.chanceWins + 0.5);
    add("chance expects " + centsText(expected) + " in those draws" +
        (money.chanceWinsUnknownToo ? ", besides prizes not in the table" : ""));
  }
  return text.empty() ? text : text + "\n";
}

// Each ticket's evidence now, from its draws of each count of matches in
// each era: a ticket of one era has them counted already; those of several
// are counted once more, era by era, together.
void evidenceOf(std::span<const Draw> draws, std::vector<TicketScore>& scores) {
  std::vector<Ticket> parts;
  // Runs parallel to parts: entry p tells where the counts of parts[p] belong.
  std::vector<std::pair<std::size_t, double>> partOf;  // its ticket, and its mean matches
  std::vector<std::vector<MatchesAtMean>> byTicket(scores.size());
  for (std::size_t t = 0; t < scores.size(); ++t) {
    const TicketScore& score = scores[t];
    const std::vector<EraDraws> eras = playedByEra(score.matches.played);
    const auto meanIn = [&](const EraDraws& era) {
      const auto inPlay = std::count_if(score.ticket.numbers.begin(), score.ticket.numbers.end(),
                                        [&](Number n) { return n <= era.highest; });
      // Numbers above the era's highest add nothing to the mean: five in play out of 40 give 5 * 6
      // / 40 = 0.75.
      return static_cast<double>(inPlay) * kPickSize / era.highest;
    };
    if (eras.size() == 1) {
      byTicket[t].push_back({meanIn(eras.front()), score.matches.drawsWithMatches});
      continue;
    }
    for (const EraDraws& era : eras) {
      // A copy of the ticket cut down to one era, so that the bit counter can treat it as a ticket
      // of its own. Both ends are set, which also closes a ticket that has no last draw.
      Ticket part = score.ticket;
      part.first = era.draws.first;
      part.last = era.draws.last;
      parts.push_back(part);
      partOf.push_back({t, meanIn(era)});
    }
  }
  // One call for the parts of all tickets, since each call builds the bits of every draw anew.
  const std::vector<TicketMatches> counted = ticketsMatches(draws, parts);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    // Parts were added ticket by ticket with the oldest era first, and each ticket's counts arrive
    // here in that same order.
    byTicket[partOf[p].first].push_back({partOf[p].second, counted[p].drawsWithMatches});
  }
  for (std::size_t t = 0; t < scores.size(); ++t) {
    scores[t].evidence = matchEvidenceNow(byTicket[t]);
  }
}

}  // namespace

std::string expectedText(double value) {
  if (value == 0.0) return "0";
  // The digits shrink as the value grows: 12.34 gives 12.3, 3.456 gives 3.46 and 0.04567 gives
  // 0.046. Very small values turn to exponents by themselves under %.2g.
  if (value >= 10.0) return formatted("%.1f", value);
  if (value >= 1.0) return formatted("%.2f", value);
  return formatted("%.2g", value);
}

std::vector<TicketScore> scoreTickets(std::span<const Draw> draws, std::span<const Ticket> book,
                                      const std::optional<Prizes>& prizes) {
  const std::vector<TicketMatches> matches = ticketsMatches(draws, book);
  std::vector<std::vector<DrawLawCount>> laws;
  laws.reserve(book.size());
  for (std::size_t t = 0; t < book.size(); ++t) {
    // The laws cover only the draws played, so the matches must be counted first.
    laws.push_back(chanceLawsOf(book[t].numbers, matches[t].played));
  }
  const std::vector<TicketChance> chances = ticketsChance(matches, laws);
  std::vector<TicketScore> scores;
  std::vector<double> pValues;
  for (std::size_t t = 0; t < book.size(); ++t) {
    // The 1.0 holds the place of the Holm p, which cannot be known until every p-value is
    // gathered; a ticket without a draw keeps it.
    scores.push_back({book[t], matches[t], chances[t], 1.0,
                      ticketMoney(book[t], matches[t], chances[t], prizes)});
    // A ticket without a draw stays out, or it would raise the number of p-values corrected for
    // and so weaken the others.
    if (matches[t].played.count() > 0) pValues.push_back(chances[t].pValue);
  }
  const std::vector<double> adjusted = holmAdjusted(pValues);
  std::size_t next = 0;
  for (TicketScore& score : scores) {
    // The test must be the same as the one that gathered the p-values, or next falls out of step.
    // If the second of three tickets has not played, adjusted[0] goes to the first and adjusted[1]
    // to the third.
    if (score.matches.played.count() > 0) score.holmP = adjusted[next++];
  }
  // Comes after the scores are filled, as it reads each one's ticket and matches.
  evidenceOf(draws, scores);
  return scores;
}

double bookEvidence(std::span<const TicketScore> scores) {
  double sum = 0.0;
  int played = 0;
  for (const TicketScore& score : scores) {
    // Tickets without a draw count neither in the sum nor in the divisor: evidence of 4 and 1
    // beside an unplayed ticket gives 2.5, not 5 / 3 or 2.
    if (score.matches.played.count() == 0) continue;
    sum += score.evidence;
    ++played;
  }
  return played == 0 ? 1.0 : sum / played;
}

int ticketsJudged(std::span<const TicketScore> scores) {
  int judged = 0;
  // The same test as in scoreTickets, so that the number the report prints beside each Holm p is
  // the number it was corrected for.
  for (const TicketScore& score : scores) judged += score.matches.played.count() > 0 ? 1 : 0;
  return judged;
}

std::string ticketsReportText(std::span<const TicketScore> scores) {
  if (scores.empty()) return "The book holds no ticket yet.\n";
  const int judged = ticketsJudged(scores);
  // The level depends on how many tickets are judged, as the report's closing text spells out:
  // with three, a ticket is named from 3 x 20 = 60 up.
  const double level = memberLevel(judged);
  std::string text;
  // Collected during the walk but added at the very end, after the text that explains what
  // evidence and its share mean.
  std::string named;
  for (const TicketScore& score : scores) {
    text += "\n" + playedText(score);
    if (score.matches.played.count() > 0) {
      text += classTable(score);
      text += totalText(score, judged);
      text += "  best " + std::to_string(score.matches.best) +
              (score.matches.best == 1 ? " match, " : " matches, ") +
              drawAndDate(score.matches.bestDraw) + "\n";
      text += formatted("  evidence against chance %.3g\n", score.evidence);
      text += moneyText(score.money);
      if (score.evidence >= level) {
        named += formatted(
            "The evidence of %s, %.3g, has reached its share %.3g: its matches\n"
            "differ from chance.\n",
            quotedName(score.ticket.name).c_str(), score.evidence, level);
      }
    }
  }
  const std::string tickets = std::to_string(judged) + (judged == 1 ? " ticket" : " tickets");
  text +=
      "\nChance draws every draw as a fair six of its era's numbers. p is the chance of as\n"
      "many matches or more in the ticket's draws; it and the 95% ranges hold for one\n"
      "look at those draws, not for a look after every draw. Holm p corrects p for the\n" +
      tickets + " that have played a draw.\n";
  // With no ticket judged there is no mean to report, so the paragraph on evidence is left out.
  if (judged > 0) {
    text += formatted(
        "The evidence is what a bettor on more matches than chance, staking from the\n"
        "ticket's first draw on, holds now of 1: a fair game lets it reach 20 in at most\n"
        "1 of 20 histories, however often you look. The book's evidence, the mean of\n"
        "its %s', is %.3g; a ticket's own is named once it reaches %d x 20 = %.3g.\n",
        tickets.c_str(), bookEvidence(scores), judged, level);
  }
  text += named;
  return text;
}

void ticketsCsv(std::span<const Draw> draws, std::span<const Ticket> book, CsvText& csv) {
  csv.header("ticket,draw,date,matches").endLine();
  for (const Ticket& ticket : book) {
    const PlayedDraws played = playedDraws(ticket, static_cast<DrawIndex>(draws.size()));
    // A comma in a name would otherwise split it into two fields, so such names, and those with a
    // quote mark, go through quoted().
    const bool quote = ticket.name.find_first_of(",\"") != std::string::npos;
    // A ticket whose first draw is still to come has an empty range and writes no line.
    for (DrawIndex k = played.first; k <= played.last; ++k) {
      if (quote) {
        csv.quoted(ticket.name);
      } else {
        csv.text(ticket.name);
      }
      csv.field(k).text(isoDate(dateOfDraw(k)));
      csv.field(matchesOf(ticket.numbers, draws[static_cast<std::size_t>(k - 1)])).endLine();
    }
  }
}

}  // namespace mirrabel
