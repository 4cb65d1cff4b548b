/*
 * Gathers what is shown of one ticket. scoreTickets judges it as a book of one, and the played
 * range found there then bounds both the picture and the evidence path, so that all three agree on
 * which draws count. Draw k sits at index k - 1 of the span throughout.
 */
#include "analysis/TicketFigures.h"

#include <algorithm>

#include "history/GameEras.h"

namespace mirrabel {

namespace {

TicketPicture pictureOf(std::span<const Draw> draws, const Ticket& ticket,
                        const PlayedDraws& played, TicketReach reach) {
  TicketPicture picture;
  if (played.count() == 0) return picture;
  picture.last = played.last;
  picture.first = reach == TicketReach::AllDraws
                      ? played.first
                      : std::max(played.first, played.last - kPictureColumns + 1);
  // Rounded up, so that the columns stay within kPictureColumns: 500 draws give (500 + 207) / 208
  // = 3 a column, hence 167 columns.
  picture.drawsPerColumn = (picture.draws() + kPictureColumns - 1) / kPictureColumns;
  for (DrawIndex k = picture.first; k <= picture.last; ++k) {
    const Draw& drawn = draws[static_cast<std::size_t>(k - 1)];
    std::uint8_t hit = 0;
    int matches = 0;
    for (std::size_t j = 0; j < ticket.numbers.size(); ++j) {
      if (contains(drawn, ticket.numbers[j])) {
        hit = static_cast<std::uint8_t>(hit | 1u << j);
        ++matches;
      }
    }
    // The first draw shown leaves remainder 0 and so opens a column, which gives back() below an
    // element to work on.
    if ((k - picture.first) % picture.drawsPerColumn == 0) {
      picture.matches.push_back(0);
      picture.hits.push_back(0);
    }
    // A column keeps the matches of its best draw but the union of its draws' hits, so with
    // several draws a column more bits can be set than it has matches.
    picture.matches.back() = std::max(picture.matches.back(), static_cast<std::uint8_t>(matches));
    picture.hits.back() = static_cast<std::uint8_t>(picture.hits.back() | hit);
  }
  return picture;
}

// The mean matches chance gives the ticket in each played draw, by its era.
EvidencePath evidenceOf(std::span<const Draw> draws, const Ticket& ticket,
                        const PlayedDraws& played) {
  MatchEvidence evidence(played.first);
  for (DrawIndex k = played.first; k <= played.last; ++k) {
    const int highest = highestNumberDrawnIn(k);
    const auto inPlay = std::count_if(ticket.numbers.begin(), ticket.numbers.end(),
                                      [&](Number n) { return n <= highest; });
    // With five of the ticket's numbers in play out of 40, the mean is 5 * 6 / 40 = 0.75 matches.
    evidence.add({matchesOf(ticket.numbers, draws[static_cast<std::size_t>(k - 1)]),
                  static_cast<double>(inPlay) * kPickSize / highest});
  }
  return evidence.path();
}

}  // namespace

TicketFigures ticketFigures(std::span<const Draw> draws, const Ticket& ticket,
                            const std::optional<Prizes>& prizes, TicketReach reach) {
  TicketFigures figures;
  const std::vector<Ticket> alone{ticket};
  figures.score = scoreTickets(draws, alone, prizes).front();
  const PlayedDraws& played = figures.score.matches.played;
  figures.picture = pictureOf(draws, ticket, played, reach);
  figures.evidence = evidenceOf(draws, ticket, played);
  return figures;
}

}  // namespace mirrabel
