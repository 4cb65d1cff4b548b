/*
 * Paints the picker of a new ticket and places its buttons; the grid, the clicks and the keys come
 * from NumberGridScreen. paintView writes the draw range from state.ticketDraws, then has the base
 * class paint the grid and the draft. The base's paintDraft calls back into paintDraftMessage, so
 * the message is also rewritten when only a number was toggled. The screen holds no ticket data
 * itself: everything shown is read from AppState at each paint.
 */
#include "screens/NewTicketScreen.h"

#include <string>

#include "history/Calendar.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

// The right column, beside the grid; its buttons keep right of the cells of
// 50 and 51 (x up to 410) and clear of them below.
constexpr int kColumnTextX = 360;
constexpr Point kFirstDrawAt{kColumnTextX, 125};
constexpr Point kFirstDateAt{kColumnTextX, 142};
constexpr Point kLastDrawAt{kColumnTextX, 240};
constexpr Point kLastDateAt{kColumnTextX, 257};
constexpr Point kNumbersHintAt{kColumnTextX, 316};
constexpr Point kDrawsHintAt{kColumnTextX, 334};
constexpr Point kHeadingAt{41, 7};
constexpr Point kSpanAt{80, 33};
// Where the entry screen writes whether its draw can be saved.
constexpr Point kMessageAt{62, 114};

// drawLine("First", 1200) gives "First Draw: 1200"; it builds text, whereas the drawLine of
// Primitives.h, told apart by its parameters, draws a stroke.
std::string drawLine(const char* which, DrawIndex draw) {
  return std::string(which) + " Draw: " + std::to_string(draw);
}

}  // namespace

NewTicketScreen::NewTicketScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : NumberGridScreen(system, input, ScreenMode::NewTicket, parent) {
  // Every row of buttons ends at x = 632: 353 + 279 here, 528 + 104 for the First pair, 537 + 95
  // for the Last row.
  addButton(cmd::kSaveTicket, "Save Ticket", Rect::ofSize(353, 67, 279, 50));
  addButton(cmd::kFirstDrawDown, "First DN", Rect::ofSize(420, 160, 104, 30));
  addButton(cmd::kFirstDrawUp, "First UP", Rect::ofSize(528, 160, 104, 30));
  addButton(cmd::kLastDrawDown, "Last DN", Rect::ofSize(353, 276, 91, 30));
  addButton(cmd::kLastDrawUp, "Last UP", Rect::ofSize(445, 276, 91, 30));
  addButton(cmd::kNoLastDraw, "No Last", Rect::ofSize(537, 276, 95, 30));
  addButton(cmd::kExitSecondScreen, "Exit without Saving", Rect::ofSize(353, 356, 279, 80));
}

void NewTicketScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder, kBorderWidth, palette::red);
  // Without ticketDraws in the state, a default TicketDraws is shown, so the paint needs no
  // separate empty case.
  const TicketDraws draws = state.ticketDraws.value_or(TicketDraws{});
  drawText(dc, kHeadingAt, "New Ticket: the Six Numbers you play", palette::darkBlue);
  const std::string first = dateText(draws.first);
  drawText(dc, kSpanAt,
           draws.last ? first + " to " + dateText(*draws.last) : "From " + first + " on",
           palette::yellow);

  drawText(dc, kFirstDrawAt, drawLine("First", draws.first), palette::darkBlue);
  drawText(dc, kFirstDateAt, first, palette::blue);
  // An empty last draw is a valid state, a ticket without an end; it must be tested before it is
  // dereferenced.
  if (draws.last) {
    drawText(dc, kLastDrawAt, drawLine("Last", *draws.last), palette::darkBlue);
    drawText(dc, kLastDateAt, dateText(*draws.last), palette::blue);
  } else {
    drawText(dc, kLastDrawAt, "Last Draw: none", palette::darkBlue);
    drawText(dc, kLastDateAt, "every Draw from the First on", palette::blue);
  }
  drawText(dc, kNumbersHintAt, "Numbers: click, or arrows and Space", palette::darkBlue);
  drawText(dc, kDrawsHintAt, "Draws: the DN and UP buttons", palette::darkBlue);
  // The grid goes first: its slot boxes are filled and would wipe out the numbers that paintDraft
  // writes into them.
  paintGrid(dc);
  paintDraft(dc, state);
}

// Each message is padded to the longest, so that it covers the one before.
void NewTicketScreen::paintDraftMessage(gfx::DrawContext& dc, const AppState& state) const {
  const EntryDraft draft = state.entryDraft.value_or(EntryDraft{});
  const TicketDraws draws = state.ticketDraws.value_or(TicketDraws{});
  std::string message;
  gfx::Color color = palette::red;
  // The count of numbers is tested first, so draft.draw() is reached only with a draft that is not
  // invalid.
  if (draft.entryInvalid()) {
    message = "Choose 6 Numbers: " + std::to_string(draft.numbersHeld()) + " Chosen";
  } else if (const std::optional<NumberOutOfPlay> out =
                 numberOutOfPlay(draft.draw(), draws.first, draws.last)) {
    message = std::to_string(out->number) + " is not drawn in Draw " + std::to_string(out->draw);
  } else {
    message = "Ticket is VALID and CAN be Saved";
    color = palette::blue;
  }
  constexpr std::size_t kMessageWidth = 36;
  // The valid message has 32 characters and gets 4 spaces; std::max keeps a text longer than 36
  // from being cut.
  message.resize(std::max(message.size(), kMessageWidth), ' ');
  drawText(dc, kMessageAt, message, color);
}

}  // namespace mirrabel
