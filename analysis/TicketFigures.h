#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/BettingEvidence.h"
#include "analysis/TicketReport.h"

namespace mirrabel {

// The picture of a ticket's draws: its newest 208 played draws, or all of
// them.
enum class TicketReach { TwoYears, AllDraws };

// At most this many columns: one a draw for the newest 208 draws, as the
// two-year screens show them.
inline constexpr int kPictureColumns = 208;

// The draws the picture shows, first..last, in columns of drawsPerColumn
// consecutive draws (the last column may hold fewer), oldest first: each
// column's most matches, and which of the ticket's numbers its draws drew
// (bit j for the j-th number, ascending).
struct TicketPicture {
  DrawIndex first = 1;
  DrawIndex last = 0;  // before first: no draw to show
  int drawsPerColumn = 1;
  std::vector<std::uint8_t> matches;
  std::vector<std::uint8_t> hits;
  int draws() const { return last < first ? 0 : last - first + 1; }
};

// Everything the My Tickets screen shows of one ticket, judged on draws
// 1..newest: its score alone (its p corrected for nothing), its picture,
// and the evidence against chance of its matches draw by draw.
struct TicketFigures {
  TicketScore score;
  TicketPicture picture;
  EvidencePath evidence;
};

// `draws` are draws 1..newest.
TicketFigures ticketFigures(std::span<const Draw> draws, const Ticket& ticket,
                            const std::optional<Prizes>& prizes, TicketReach reach);

}  // namespace mirrabel
