#pragma once

#include "screens/NumberGridScreen.h"

namespace mirrabel {

// ScreenMode::NewTicket, over the My Tickets screen: the picker of a new
// ticket, its six numbers chosen on the entry screen's grid (the program's
// entryDraft), its first and last draw (ticketDraws) stepped by buttons,
// saved into the ticket book, or abandoned.
class NewTicketScreen final : public NumberGridScreen {
 public:
  NewTicketScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  // Whether the numbers and the draws make a ticket that can be saved.
  void paintDraftMessage(gfx::DrawContext& dc, const AppState& state) const override;
};

}  // namespace mirrabel
