/*
 * Shows how one ticket of the ticket book has fared: a heading, a picture of its matches draw by
 * draw, and a table comparing them with chance. The figures are ready in the AppState; this code
 * turns them into text and positions and changes nothing there. paintView settles first whether
 * there is anything to show, and paintPicture and paintTable rely on that, reading ticketFigures
 * without testing it. The constructor lays out the row of buttons that step through the tickets,
 * set the span, add or remove a ticket, and leave.
 */
#include "screens/MyTicketsScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/Backtest.h"
#include "history/Calendar.h"
#include "platform/Font.h"
#include "screens/ChanceMarks.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr int kTextX = 12;
constexpr int kHeadingY = 7;
constexpr int kPlayedY = 25;
constexpr int kSpanX = 470;
constexpr int kLinePitch = 18;

// The picture: one column of kColumnPixels a draw (or a group of draws),
// one row a number of the ticket with a mark where it was drawn, and below
// them a bar as high as the column's matches, kPixelsPerMatch a match, over
// dotted guides at each count.
constexpr int kPictureLeft = 60;
constexpr int kColumnPixels = 2;
// The legend begins at kLegendX, so a change to the number or width of the columns must leave this
// edge to its left.
constexpr int kPictureRight = kPictureLeft + kColumnPixels * kPictureColumns;
constexpr int kNumberLabelX = 24;
constexpr int kFirstRowTop = 46;
constexpr int kRowPitch = 16;
constexpr int kMarkTop = 3;
constexpr int kMarkBottom = 13;
// Six matches reach up to y 226 - 6 x 12 = 154, clear of the sixth number's row, whose marks end
// at y 46 + 5 x 16 + 13 = 139.
constexpr int kBarBase = 226;
constexpr int kPixelsPerMatch = 12;
constexpr int kMatchLabelX = 44;
constexpr int kTextHalfHeight = 7;
constexpr int kDrawLabelY = 230;
constexpr int kLegendX = 488;
// A draw of this many matches or more is the picture's news: its bar is red.
constexpr int kRedFrom = 3;

// The table of the classes of matches, and the lines below it.
constexpr int kTableY = 244;
constexpr int kClassX = 130;
constexpr int kClassPitch = 70;
constexpr int kTotalY = 318;

// A text wrapped at blanks into lines of at most this many characters.
constexpr std::size_t kWrapAt = 86;

// The format must take exactly one double. A result longer than 31 characters is cut off, not
// written past the buffer.
std::string formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Fills each line with as many words as fit. An empty text gives no lines, and a word longer than
// the limit gets a line of its own, unbroken.
std::vector<std::string> wrapped(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 stands for the blank before the word: after 80 characters a word of 5 still fits,
    // making 86, while one of 6 starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > kWrapAt) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    // After the last word this lies past the end of the text, which ends the loop.
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int columnX(std::size_t column) {
  // The added 1 puts a line two pixels wide in the middle of its column rather than on its left
  // edge: column 0 is drawn at x 61, column 10 at x 81.
  return kPictureLeft + kColumnPixels * static_cast<int>(column) + 1;
}

int matchY(int matches) {
  return kBarBase - kPixelsPerMatch * matches;
}

std::string playedText(const Ticket& ticket, const PlayedDraws& played) {
  // This drawText takes the numbers alone and returns their text; it paints nothing, unlike the
  // calls that begin with dc.
  std::string text = "Numbers " + drawText(ticket.numbers) + "; played ";
  // A ticket without a last draw is still running, so its text ends in "on" instead of naming a
  // range.
  text += ticket.last
              ? "for Draws " + std::to_string(ticket.first) + ".." + std::to_string(*ticket.last)
              : "from Draw " + std::to_string(ticket.first) + " on";
  if (played.count() == 0) return text + ": no Draw yet";
  return text + ": " + std::to_string(played.count()) +
         (played.count() == 1 ? " Draw so far" : " Draws so far");
}

}  // namespace

MyTicketsScreen::MyTicketsScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::MyTickets, parent) {
  // One row from x = 7 to 632, each button as wide as its text needs.
  struct SizedButton {
    int id;
    const char* text;
    int width;
  };
  constexpr int kRowY = 395;
  constexpr int kRowHeight = 40;
  // The widths add up to 625, which carries the row from x 7 to 632. A button made wider must take
  // its pixels from another, or the row grows past that edge.
  constexpr SizedButton kButtons[] = {
      {cmd::kTicketDown, "Ticket DN", 86},    {cmd::kTicketUp, "Ticket UP", 86},
      {cmd::kTicketsTwoYears, "2 Years", 80}, {cmd::kTicketsAllDraws, "All Draws", 88},
      {cmd::kNewTicket, "New Ticket", 94},    {cmd::kRemoveTicket, "Remove Ticket", 112},
      {cmd::kExitScreen, "Exit", 79}};
  int x = 7;
  for (const SizedButton& button : kButtons) {
    addButton(button.id, button.text, Rect::ofSize(x, kRowY, button.width, kRowHeight));
    x += button.width;
  }
}

void MyTicketsScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder, kBorderWidth, palette::darkBlue);
  // The frame is already drawn, so without a ticket book the screen is an empty panel.
  if (!state.ticketBook) return;
  const TicketBookShown& book = *state.ticketBook;
  // Tested before the list of tickets, so that a book with a problem is not reported as one
  // without tickets.
  if (!book.problem.empty()) {
    drawText(dc, {kTextX, kHeadingY}, "The Ticket Book Cannot Be Used", palette::darkRed);
    int y = kHeadingY + 2 * kLinePitch;
    for (const std::string& line : wrapped(book.problem)) {
      drawText(dc, {kTextX, y}, line, palette::darkBlue);
      y += kLinePitch;
    }
    drawText(dc, {kTextX, y + kLinePitch}, "Nothing is written to it until it can be read again.",
             palette::darkBlue);
    return;
  }
  // The figures are tested along with the list because everything below dereferences them.
  if (book.tickets.empty() || !state.ticketFigures) {
    drawText(dc, {kTextX, kHeadingY}, "No Ticket Yet", palette::darkRed);
    drawText(dc, {kTextX, kHeadingY + 2 * kLinePitch},
             "Press New Ticket to choose the six numbers you play.", palette::darkBlue);
    return;
  }
  const TicketFigures& figures = *state.ticketFigures;
  const TicketScore& score = figures.score;
  // The ticket's place in the book is found by its name. The figures must belong to a ticket of
  // this book, since a name not found would number it one past the last.
  const auto chosen = std::find_if(book.tickets.begin(), book.tickets.end(),
                                   [&](const Ticket& t) { return t.name == score.ticket.name; });
  drawText(dc, {kTextX, kHeadingY},
           "Ticket " + std::to_string(chosen - book.tickets.begin() + 1) + " of " +
               std::to_string(book.tickets.size()) + ": " + score.ticket.name,
           palette::darkRed);
  drawText(dc, {kTextX, kPlayedY}, playedText(score.ticket, score.matches.played),
           palette::darkBlue);
  // Before the first played draw there is no span to picture and no best draw to name, so the
  // heading stands alone.
  if (score.matches.played.count() == 0) return;
  paintPicture(dc, state);
  paintTable(dc, state);
}

void MyTicketsScreen::paintPicture(gfx::DrawContext& dc, const AppState& state) const {
  const TicketFigures& figures = *state.ticketFigures;
  const TicketPicture& picture = figures.picture;
  const Ticket& ticket = figures.score.ticket;
  // The choice affects just the wording here; the span itself is already in the picture.
  const bool allDraws = state.screenChoice == cmd::kTicketsAllDraws;
  drawText(dc, {kSpanX, kHeadingY},
           (allDraws ? "All " : "Newest ") + std::to_string(picture.draws()) +
               (picture.draws() == 1 ? " Draw" : " Draws"),
           palette::darkBlue);

  // The guides are drawn before the bars, so that the bars cover them.
  for (int m = 1; m <= kPickSize; ++m) {
    drawLine(dc, {kPictureLeft, matchY(m)}, {kPictureRight, matchY(m)}, gfx::PenStyle::Dot, 1,
             palette::grey);
  }
  for (int m = 0; m <= kPickSize; m += 3) {
    drawText(dc, {kMatchLabelX, matchY(m) - kTextHalfHeight}, std::to_string(m), palette::darkBlue);
  }
  for (std::size_t j = 0; j < ticket.numbers.size(); ++j) {
    const int top = kFirstRowTop + kRowPitch * static_cast<int>(j);
    drawText(dc, {kNumberLabelX, top}, std::to_string(ticket.numbers[j]), palette::darkBlue);
    for (std::size_t c = 0; c < picture.hits.size(); ++c) {
      // Bit j of a column's hits belongs to the ticket's number j, and the shift is applied before
      // the mask: hits of 5, binary 101, puts marks in rows 0 and 2.
      if ((picture.hits[c] >> j & 1u) == 0) continue;
      drawLine(dc, {columnX(c), top + kMarkTop}, {columnX(c), top + kMarkBottom},
               gfx::PenStyle::Solid, kColumnPixels, palette::red);
    }
  }
  for (std::size_t c = 0; c < picture.matches.size(); ++c) {
    const int matches = picture.matches[c];
    if (matches == 0) continue;
    drawLine(dc, {columnX(c), kBarBase}, {columnX(c), matchY(matches)}, gfx::PenStyle::Solid,
             kColumnPixels, matches >= kRedFrom ? palette::red : palette::darkBlue);
  }
  // Drawn after the bars, so that the base line runs unbroken across their feet.
  drawLine(dc, {kPictureLeft, kBarBase}, {kPictureRight, kBarBase}, gfx::PenStyle::Solid, 1,
           palette::blue);

  drawText(dc, {kPictureLeft, kDrawLabelY}, "Draw " + std::to_string(picture.first),
           palette::darkBlue);
  const std::string last = "Draw " + std::to_string(picture.last);
  // The text's own width is taken off so that it ends at the picture's right edge, however many
  // digits the draw has.
  drawText(dc, {kPictureRight - gfx::textWidth(last), kDrawLabelY}, last, palette::darkBlue);
  int y = kFirstRowTop;
  drawText(dc, {kLegendX, y}, "Red: a Number drawn", palette::darkBlue);
  // Each further legend line moves y down within the call, so the closing line follows without a
  // gap whether one or two lines come between.
  if (picture.drawsPerColumn == 1) {
    drawText(dc, {kLegendX, y += kLinePitch}, "Bar: the Matches", palette::darkBlue);
  } else {
    drawText(dc, {kLegendX, y += kLinePitch},
             "A Column: " + std::to_string(picture.drawsPerColumn) + " Draws", palette::darkBlue);
    drawText(dc, {kLegendX, y += kLinePitch}, "Bar: the most Matches", palette::darkBlue);
  }
  drawText(dc, {kLegendX, y += kLinePitch}, "Red Bar: 3 or more", palette::darkBlue);
}

void MyTicketsScreen::paintTable(gfx::DrawContext& dc, const AppState& state) const {
  const TicketScore& score = state.ticketFigures->score;
  const TicketChance& chance = score.chance;
  const char* names[] = {"Matches", "Draws", "Chance", "95% of Chance"};
  for (int row = 0; row < 4; ++row) {
    drawText(dc, {kTextX, kTableY + kLinePitch * row}, names[row],
             row == 0 ? palette::darkRed : palette::darkBlue);
  }
  // The classes run from 0 to kPickSize inclusive, so the three arrays read here need kPickSize +
  // 1 entries. Class 3 stands at x 130 + 3 x 70 = 340.
  for (std::size_t m = 0; m <= kPickSize; ++m) {
    const int x = kClassX + kClassPitch * static_cast<int>(m);
    const CountBand& band = chance.drawBands[m];
    drawText(dc, {x, kTableY}, std::to_string(m), palette::darkRed);
    drawText(dc, {x, kTableY + kLinePitch}, std::to_string(score.matches.drawsWithMatches[m]),
             palette::black);
    drawText(dc, {x, kTableY + 2 * kLinePitch}, expectedText(chance.expectedDraws[m]),
             chancemarks::kFair);
    drawText(dc, {x, kTableY + 3 * kLinePitch},
             std::to_string(band.low) + "-" + std::to_string(band.high), chancemarks::kFair);
  }

  // A very small p comes as text that starts with '<'; the equals sign is then left out, so the
  // line does not read "p = <".
  const std::string p = pValueText(chance.pValue);
  drawText(dc, {kTextX, kTotalY},
           "Total " + std::to_string(score.matches.total) + " Matches; Chance " +
               expectedText(chance.expectedTotal) + ", 95% " +
               std::to_string(chance.totalBand.low) + ".." + std::to_string(chance.totalBand.high) +
               "; p " + (p.front() == '<' ? "" : "= ") + p + " for this Ticket at one Look",
           palette::darkRed);
  const DrawIndex best = score.matches.bestDraw;
  drawText(dc, {kTextX, kTotalY + kLinePitch},
           "Best " + std::to_string(score.matches.best) +
               (score.matches.best == 1 ? " Match, in Draw " : " Matches, in Draw ") +
               std::to_string(best) + ", " + dateText(best),
           palette::darkBlue);
  // From here y moves down only past a line actually written: the evidence stands at y 372 below
  // the money line, or takes its place at 354. Both stay above the buttons, which begin at y 395.
  int y = kTotalY + 2 * kLinePitch;
  const TicketMoney& money = score.money;
  // Spent and won may each be absent. The text starts with whichever comes first, so "Won" follows
  // a semicolon only after an amount spent.
  if (money.spent || money.won) {
    std::string text;
    if (money.spent) text = "Spent " + centsText(*money.spent);
    if (money.won) {
      text += (text.empty() ? "Won " : "; Won ") + centsText(*money.won);
      if (money.drawsWonUnknown > 0) text += " and Prizes not in the Table";
      // chanceWins must hold a value whenever won does. Adding 0.5 before the cast rounds to the
      // nearest cent, so 1234.6 becomes 1235 where the cast alone would give 1234.
      text += "; Chance expects " + centsText(static_cast<Cents>(*money.chanceWins + 0.5));
    }
    drawText(dc, {kTextX, y}, text, palette::darkBlue);
    y += kLinePitch;
  }
  if (state.chanceShown) {
    const EvidencePath& e = state.ticketFigures->evidence;
    std::string text = "Evidence " + formatted("%.3g", e.now);
    // A largestAt of 0 names no draw, so the parenthesis about the largest value is left out.
    if (e.largestAt > 0) {
      text += " (largest " + formatted("%.3g", e.largest) + " at Draw " +
              std::to_string(e.largestAt) + ")";
    }
    drawText(dc, {kTextX, y}, text + "; a fair Game reaches 20 in 1 of 20, however often you look",
             chancemarks::kOneNumber);
  }
}

}  // namespace mirrabel
