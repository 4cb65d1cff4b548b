/*
 * Reads the ticket book into the state, and chooses, steps through, adds and removes its tickets.
 * openTicketBook fills state.ticketBook, on which the later steps work; the choice is kept as a
 * name in state.selectedTicket and looked up anew by chosenTicket. Adding and removing build a
 * changed list, which writeBook puts into the state only once the file is written. After a change
 * of the choice makeTicketFigures has to run, as the figures in the state do not follow it by
 * themselves.
 */
#include "app/TicketHandlers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Dialogs.h"
#include "app/Handlers.h"
#include "base/Quoted.h"
#include "core/CommandIds.h"
#include "history/DrawsImport.h"
#include "history/TicketBookFile.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "screens/ChartRepaint.h"

namespace mirrabel {

namespace {

constexpr const char* kRemoveQuestionName = "REMOVE_TICKET_QUESTION";

// "FILE:3: the number 5 comes twice", and how many lines more are wrong.
std::string refusedBookText(const std::filesystem::path& book, const TicketsRead& read) {
  // Needs at least one refused line: front() and the subtraction below rely on it.
  const RefusedLine& first = read.refused.front();
  std::string text = printableName(book.string()) + ":" + std::to_string(first.line) + ": " +
                     first.problem + "; it is no ticket book the program can use";
  // With three refused lines the first is quoted and the text ends in "(2 other lines are wrong)",
  // or "(2 or more other lines are wrong)" when reading stopped early.
  const std::size_t more = read.refused.size() - 1;
  if (more > 0) {
    text += " (" + std::to_string(more) + (read.stoppedEarly ? " or more" : "") +
            (more == 1 ? " other line is wrong)" : " other lines are wrong)");
  }
  return text;
}

// Null when no book was read or no ticket has the selected name. The pointer leads into the book's
// own vector, so it must not be used after writeBook has replaced the tickets.
const Ticket* chosenTicket(const AppState& state) {
  if (!state.ticketBook) return nullptr;
  const std::vector<Ticket>& tickets = state.ticketBook->tickets;
  const auto chosen = std::find_if(tickets.begin(), tickets.end(),
                                   [&](const Ticket& t) { return t.name == state.selectedTicket; });
  return chosen == tickets.end() ? nullptr : &*chosen;
}

// The book after a change, written to its file; on success it is what the
// screen shows, and what did not go as it should after the book was written
// is the caveat.
Result<std::optional<Error>> writeBook(AppState& state, std::vector<Ticket> tickets) {
  // Needs state.ticketBook to be set; the callers check it, directly or through chosenTicket.
  TicketBookShown& shown = *state.ticketBook;
  Result<std::optional<Error>> saved = saveTicketBook(state.ticketBookFile, tickets, shown.known);
  // Moved in only after the save, so a failed write leaves the shown tickets untouched.
  if (saved) shown.tickets = std::move(tickets);
  return saved;
}

// What did not go as it should after a change of the book was written,
// said over the screen the change went back to.
void sayCaveat(CommandContext& context, const std::optional<Error>& caveat, const char* caption) {
  // Asked for anew instead of taking context.window, because saveNewTicket has already sent the
  // command that leaves its screen by the time it calls this.
  ui::Window* screen = context.system.activeScreen();
  if (caveat && screen != nullptr) {
    openFailureDialog(context.services, context.system, *screen, caption, caveat->message());
  }
}

// The My Tickets screen with the chosen ticket's figures made anew.
void showBookAgain(CommandContext& context) {
  makeTicketFigures(context.state);
  context.window.invalidate();
}

ui::DialogTemplate removeQuestion(const Ticket& ticket) {
  ui::DialogTemplate dialog;
  dialog.name = kRemoveQuestionName;
  dialog.caption = "Remove the Ticket?";
  dialog.rect = {4, 14, 270, 66};
  ui::DialogControl text;
  text.kind = ui::DialogControl::Kind::Text;
  text.text = "The ticket " + quotedName(ticket.name) + " (" + drawText(ticket.numbers) +
              ") leaves the ticket book; the book as it was stays as its backup.";
  text.rect = {6, 6, 258, 36};
  auto button = [](const char* label, int id, int x) {
    ui::DialogControl control;
    control.kind = ui::DialogControl::Kind::Button;
    control.text = label;
    control.id = id;
    control.rect = {x, 44, 60, 18};
    return control;
  };
  dialog.controls = {text, button("Cancel", kRemoveTicketCancel, 70),
                     button("Remove", kRemoveTicketConfirm, 140)};
  return dialog;
}

}  // namespace

// A book that cannot be read or is refused still gives a TicketBookShown, with no tickets and the
// reason in its problem. The prizes are read separately, so trouble with one file does not hide
// the other.
void openTicketBook(AppState& state, const ProgramServices&) {
  TicketBookShown shown;
  const Result<TicketBookContents> contents = readTicketBookFile(state.ticketBookFile);
  if (!contents) {
    shown.problem = contents.error().message();
  } else if (!contents->read.accepted()) {
    shown.problem = refusedBookText(state.ticketBookFile, contents->read);
  } else {
    shown.tickets = contents->read.tickets;
    shown.known = contents->known;
  }
  const Result<std::optional<Prizes>> prizes = readPrizesBeside(state.ticketBookFile);
  if (prizes) {
    shown.prizes = *prizes;
  } else {
    shown.prizesProblem = prizes.error().message();
  }
  // Has to be in the state before chosenTicket is asked below, which looks in this book.
  state.ticketBook = std::move(shown);
  state.screenChoice = cmd::kTicketsTwoYears;
  // A selection made earlier stays when the book still has a ticket of that name; otherwise the
  // first ticket is chosen, or an empty name for an empty book.
  if (chosenTicket(state) == nullptr) {
    const std::vector<Ticket>& tickets = state.ticketBook->tickets;
    state.selectedTicket = tickets.empty() ? std::string() : tickets.front().name;
  }
}

void makeTicketFigures(AppState& state) {
  const Ticket* ticket = chosenTicket(state);
  // Without a ticket the old figures are dropped, so that those of an earlier choice do not stay.
  if (ticket == nullptr) {
    state.ticketFigures.reset();
    return;
  }
  // Any choice other than all draws counts as two years.
  const TicketReach reach =
      state.screenChoice == cmd::kTicketsAllDraws ? TicketReach::AllDraws : TicketReach::TwoYears;
  state.ticketFigures =
      ticketFigures(state.view().draws(), *ticket, state.ticketBook->prizes, reach);
}

// Starts with an empty draft and the draw after the last one stored: with a last index of 2000 the
// first draw is 2001, and no last draw is set.
void startNewTicket(AppState& state, const ProgramServices&) {
  state.entryDraft = EntryDraft{};
  state.entryToggle.reset();
  state.ticketDraws = TicketDraws{state.store.lastDrawIndex() + 1, std::nullopt};
}

// An empty text means that the book was read and accepted; the removal functions use it as their
// test.
std::string ticketBookProblem(const AppState& state) {
  if (!state.ticketBook) return "the ticket book was not read";
  return state.ticketBook->problem;
}

// Both checks come before the first change, so an error leaves the selection and the figures as
// they were.
Result<void> chooseTicket(AppState& state, ui::WindowSystem& system, const std::string& name) {
  ui::Window* screen = system.activeScreen();
  if (state.screenMode != ScreenMode::MyTickets || !state.ticketBook || screen == nullptr) {
    return Error("ticket " + quotedName(name) + " needs the My Tickets screen on top");
  }
  const std::vector<Ticket>& tickets = state.ticketBook->tickets;
  if (std::none_of(tickets.begin(), tickets.end(),
                   [&](const Ticket& t) { return t.name == name; })) {
    return Error("no ticket of the book is named " + quotedName(name));
  }
  state.selectedTicket = name;
  makeTicketFigures(state);
  chartRepaint(*screen);
  // Pending work, the repaint asked for above included, is handled before the caller goes on.
  system.processPending();
  return {};
}

bool stepTicket(CommandContext& context, int command) {
  AppState& state = context.state;
  const Ticket* chosen = chosenTicket(state);
  if (chosen == nullptr) return true;
  const std::vector<Ticket>& tickets = state.ticketBook->tickets;
  const auto count = static_cast<std::ptrdiff_t>(tickets.size());
  const std::ptrdiff_t at = chosen - tickets.data();
  // A step back is count - 1 forward, which keeps the remainder from going negative: with three
  // tickets, back from place 0 is (0 + 2) % 3 = 2. The count is at least 1, as a ticket was
  // chosen.
  const std::ptrdiff_t step = command == cmd::kTicketUp ? 1 : count - 1;
  state.selectedTicket = tickets[static_cast<std::size_t>((at + step) % count)].name;
  makeTicketFigures(state);
  chartRepaint(context.window);
  return true;
}

// Each step keeps the first draw at 1 or above, and a last draw, when there is one, never below
// the first. Raising either stops at kMostDraws.
bool stepTicketDraws(CommandContext& context, int command) {
  if (!context.state.ticketDraws) return true;
  TicketDraws& draws = *context.state.ticketDraws;
  switch (command) {
    case cmd::kFirstDrawDown:
      draws.first = std::max(1, draws.first - 1);
      break;
    case cmd::kFirstDrawUp:
      draws.first = std::min(kMostDraws, draws.first + 1);
      // The first draw pushes the last ahead of it: from 10 to 10, one step up gives 11 to 11.
      if (draws.last && *draws.last < draws.first) draws.last = draws.first;
      break;
    case cmd::kLastDrawDown:
      if (draws.last) draws.last = std::max(draws.first, *draws.last - 1);
      break;
    case cmd::kLastDrawUp:
      // With no last draw yet, the first press sets it to the first draw, a range of one draw;
      // later presses raise it.
      draws.last = draws.last ? std::min(kMostDraws, *draws.last + 1) : draws.first;
      break;
    default:
      // Any other command takes the last draw away, which leaves the range open.
      draws.last.reset();
      break;
  }
  context.window.invalidate();
  return true;
}

bool saveNewTicket(CommandContext& context, int) {
  AppState& state = context.state;
  if (!state.entryDraft || !state.ticketDraws || !state.ticketBook) return true;
  const EntryDraft& draft = *state.entryDraft;
  const TicketDraws& draws = *state.ticketDraws;
  // The picker answers an incomplete ticket by doing nothing, as the entry
  // screen answers an incomplete draw; whoever listens (a script) is told.
  std::string problem;
  // The count is tested first, so checkTicketDraws is only given the numbers of a draft that
  // passed it.
  if (draft.entryInvalid()) {
    problem = "the ticket holds " + std::to_string(draft.numbersHeld()) + " of 6 numbers";
  } else if (Result<void> playable = checkTicketDraws(draft.draw(), draws.first, draws.last);
             !playable) {
    problem = playable.error().message();
  }
  if (!problem.empty()) {
    if (context.services.failureShown)
      context.services.failureShown("Ticket Not Saved: " + problem);
    return true;
  }
  const std::vector<Ticket>& tickets = state.ticketBook->tickets;
  const Ticket ticket{freeTicketName(tickets, draft.draw()), draft.draw(), draws.first, draws.last,
                      std::nullopt};
  // A new list is built beside the shown one, so neither a refusal here nor a failed write changes
  // the book on the screen. Either error ends up in written.
  Result<std::vector<Ticket>> added = withTicket(tickets, ticket);
  Result<std::optional<Error>> written =
      added ? writeBook(state, std::move(*added)) : Result<std::optional<Error>>(added.error());
  if (!written) {
    openFailureDialog(context.services, context.system, context.window, "Ticket Not Saved",
                      written.error().message() + "; the ticket book is as it was");
    return true;
  }
  // Chosen only now, since chosenTicket finds the name only after writeBook has put the new list
  // in place.
  state.selectedTicket = ticket.name;
  makeTicketFigures(state);
  // Leaves the picker as "Exit without Saving" does; the book beneath it
  // shows the new ticket as it paints again.
  dispatchCommand(cmd::kExitSecondScreen, context);
  sayCaveat(context, *written, "Ticket Saved");
  return true;
}

bool askToRemoveTicket(CommandContext& context, int) {
  const Ticket* chosen = chosenTicket(context.state);
  if (chosen == nullptr) return true;
  // Told before the question is asked, so that the user does not confirm a removal that cannot be
  // done.
  if (const std::string problem = ticketBookProblem(context.state); !problem.empty()) {
    openFailureDialog(context.services, context.system, context.window, "Ticket Not Removed",
                      problem);
    return true;
  }
  ui::Dialog& question = context.system.openDialog(context.window, removeQuestion(*chosen));
  // The answer may come after this function has returned, so the callback holds the system and the
  // window themselves and not this command's context. Both have to outlive the dialog.
  ui::WindowSystem& system = context.system;
  ProgramWindow& window = context.window;
  question.whenEnded([&system, &window](int answer) {
    // The callback changes nothing itself; it sends a command to the window, and any other answer
    // leaves the book alone.
    if (answer == kRemoveTicketConfirm) system.sendCommandTo(window, cmd::kRemoveTicketAnswered);
  });
  return true;
}

bool removeTicket(CommandContext& context, int) {
  AppState& state = context.state;
  const Ticket* chosen = chosenTicket(state);
  // Looks up the ticket and tests the book again instead of relying on what held when the question
  // was opened. It returns without a message, which askToRemoveTicket gives.
  if (chosen == nullptr || !ticketBookProblem(state).empty()) return true;
  const std::vector<Ticket>& tickets = state.ticketBook->tickets;
  // The place and the name are copied now, because writeBook replaces the vector that chosen
  // points into.
  const std::size_t at = static_cast<std::size_t>(chosen - tickets.data());
  const std::string removed = chosen->name;
  Result<std::vector<Ticket>> kept = withoutTicket(tickets, removed);
  Result<std::optional<Error>> written =
      kept ? writeBook(state, std::move(*kept)) : Result<std::optional<Error>>(kept.error());
  if (!written) {
    openFailureDialog(context.services, context.system, context.window, "Ticket Not Removed",
                      written.error().message() + "; the ticket book is as it was");
    return true;
  }
  // The ticket that took its place, or the one before it at the end.
  const std::vector<Ticket>& left = state.ticketBook->tickets;
  // Removing place 2 of three leaves two, and min(2, 1) chooses place 1; removing place 0 chooses
  // the ticket that moved down to 0. The test for an empty list comes first, as size() - 1 would
  // wrap around on it.
  state.selectedTicket = left.empty() ? std::string() : left[std::min(at, left.size() - 1)].name;
  showBookAgain(context);
  sayCaveat(context, *written, "Ticket Removed");
  return true;
}

}  // namespace mirrabel
