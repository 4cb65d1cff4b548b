#pragma once

#include "app/CommandTable.h"
#include "app/ProgramServices.h"
#include "core/AppState.h"

namespace mirrabel {

// The My Tickets screen's opening: the ticket book read from its file with
// the prize table beside it, the picture of two years, and the ticket
// chosen the last time when the book still has it, else its first.
void openTicketBook(AppState& state, const ProgramServices& services);
// The chosen ticket's figures over the picture's span, as of the view's draw.
void makeTicketFigures(AppState& state);
// The picker's opening: no number chosen yet, played from the draw after
// the newest stored one on.
void startNewTicket(AppState& state, const ProgramServices& services);

// Why the book cannot take a change: it could not be read, or it is no
// ticket book; empty when it can.
std::string ticketBookProblem(const AppState& state);

// The ticket named `name` chosen on the My Tickets screen, which must be on
// top and show a book that has it; the screen shows it at once.
Result<void> chooseTicket(AppState& state, ui::WindowSystem& system, const std::string& name);

// Ticket DN and Ticket UP: the ticket before or after the chosen one, the
// first after the last and the last before the first.
bool stepTicket(CommandContext& context, int command);
// First DN, First UP, Last DN, Last UP and No Last on the picker. The first
// draw stays within 1..the most a history holds, the last at or after it;
// Last UP without a last draw makes it the first draw.
bool stepTicketDraws(CommandContext& context, int command);
// Save Ticket: a ticket of the six numbers and the draws, named after its
// numbers, added to the book, which is written at once; the picker then
// closes and the new ticket is the chosen one. A draft that is no ticket
// is answered by doing nothing; a book that could not be written says why
// in a dialog and stays as it was, and so does the picker.
bool saveNewTicket(CommandContext& context, int command);
// Remove Ticket: asks first whether to remove the chosen ticket.
bool askToRemoveTicket(CommandContext& context, int command);
// The answer Remove: the chosen ticket taken out of the book, which is
// written at once, and the next one chosen; a failure says why in a dialog.
bool removeTicket(CommandContext& context, int command);

// The question's buttons: Cancel comes first and takes the focus, and
// Enter, Escape and the close box cancel too.
inline constexpr int kRemoveTicketCancel = 2;
inline constexpr int kRemoveTicketConfirm = 3;

}  // namespace mirrabel
