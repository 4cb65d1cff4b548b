#include "screens/DateSelectionScreen.h"

#include <string>

#include "analysis/FixedDecimal.h"
#include "core/SelectedDate.h"
#include "history/Calendar.h"
#include "history/TwoYearTable.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

using gfx::PenStyle;

constexpr int kPanelWidth = 3;
constexpr int kCalendarLineWidth = 2;
constexpr int kDayMarkWidth = 3;
constexpr int kNumberBoxWidth = 3;
constexpr int kNumbersY = 168;
// The shown date is widened to this many characters so that it covers a longer one.
constexpr std::size_t kShownDateWidth = 50;

constexpr int kPromptY = 276;
constexpr int kShownDateY = 96;

// The vertical calendar line left of column k + 1 (k = 0..7): the outer two
// also close the title band.
void drawColumnLine(gfx::DrawContext& dc, int k) {
  const int x = 20 + 40 * k;
  if (k == 0 || k == 7) {
    drawLine(dc, {x, 14}, {x, 301}, PenStyle::Solid, kCalendarLineWidth, palette::blue);
  } else {
    drawLine(dc, {x, 50}, {x, 300}, PenStyle::Solid, kCalendarLineWidth, palette::blue);
  }
}

// A blank at each end until the text is at least kShownDateWidth long.
std::string widened(std::string text) {
  while (text.size() < kShownDateWidth) text = ' ' + text + ' ';
  return text;
}

// " 47 ": the number right-aligned in two characters between two blanks.
std::string numberInBox(Number number) {
  return ' ' + fixedDecimal(number, 0, 2) + ' ';
}

// The six numbers of a table row; row 209, the next draw, holds zeros until it is saved.
Draw tableRowDraw(const TwoYearTable& table, int row) {
  Draw draw{};
  for (int j = 1; j <= 6; ++j) draw[static_cast<std::size_t>(j - 1)] = table.cell(row, j);
  return draw;
}

}  // namespace

DateSelectionScreen::DateSelectionScreen(ui::WindowSystem& system, ScreenInput& input,
                                         ui::Window& parent, ScreenMode mode,
                                         const DateScreenLook& look, DateSelection selects)
    : AnalysisScreen(system, input, mode, parent), look_(look), selects_(selects) {
  addButton(cmd::kViewSelection, std::string(look.openButton), Rect::ofSize(318, 310, 310, 60));
  addButton(cmd::kExitScreen, "Exit", Rect::ofSize(318, 370, 310, 60));
  addButton(cmd::kOneDrawBack, "1 Draw Back", Rect::ofSize(10, 310, 150, 40));
  addButton(cmd::kEightDrawsBack, "8 Draws Back", Rect::ofSize(10, 350, 150, 40));
  if (look.firstDrawButton)
    addButton(cmd::kFirstEnteredDraw, "First Entered Draw", Rect::ofSize(10, 390, 150, 40));
  addButton(cmd::kOneDrawAhead, "1 Draw Ahead", Rect::ofSize(160, 310, 150, 40));
  addButton(cmd::kEightDrawsAhead, "8 Draws Ahead", Rect::ofSize(160, 350, 150, 40));
  if (look.firstDrawButton) {
    addButton(cmd::kLastEnteredDraw, "Last Entered Draw", Rect::ofSize(160, 390, 150, 40));
  } else {
    addButton(cmd::kLastEnteredDraw, "Last Entered Draw", Rect::ofSize(10, 390, 300, 40));
  }
}

// A click on a day of the calendar asks for that day's draw; the handler
// selects it when the screen's range holds it.
void DateSelectionScreen::onLeftButtonDown(Point client) {
  const std::optional<std::chrono::sys_days> day =
      calendarDayAt(client, dateOfDraw(shownDraw(state(), selects_)));
  if (!day) return;
  const unsigned dayOfMonth{std::chrono::year_month_day{*day}.day()};
  sendToHandlers(cmd::calendarDayCommand(static_cast<int>(dayOfMonth)));
}

bool DateSelectionScreen::onKeyDown(ui::Key key) {
  switch (key) {
    case ui::Key::Left:
      return system().sendCommand(cmd::kOneDrawBack);
    case ui::Key::Right:
      return system().sendCommand(cmd::kOneDrawAhead);
    case ui::Key::Up:
      return system().sendCommand(cmd::kEightDrawsBack);
    case ui::Key::Down:
      return system().sendCommand(cmd::kEightDrawsAhead);
    default:
      return false;
  }
}

void DateSelectionScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  paintDateSelection(dc, look_, selects_, state);
}

void DateSelectionScreen::paintChange(gfx::DrawContext& dc, const AppState& state) const {
  refreshSelectedDate(dc, selects_, state);
}

std::optional<std::chrono::sys_days> calendarDayAt(Point client, const DrawDate& shown) {
  // Day cells are 40 x 36 pixels, column 1 from x = 20, row 1 from y = 86.
  constexpr int kCellsLeft = 20;
  constexpr int kCellsTop = 86;
  constexpr int kCellWidth = 40;
  constexpr int kCellHeight = 36;
  if (client.x < kCellsLeft || client.y < kCellsTop) return std::nullopt;
  const int column = (client.x - kCellsLeft) / kCellWidth + 1;
  const int row = (client.y - kCellsTop) / kCellHeight + 1;
  if (column > kGridColumns || row > kGridRows) return std::nullopt;
  const int day = monthGrid(shown).day(row, column);
  if (day == 0) return std::nullopt;
  return std::chrono::sys_days(std::chrono::year{shown.year} / shown.month / day);
}

void paintDateSelection(gfx::DrawContext& dc, const DateScreenLook& look, DateSelection selects,
                        const AppState& state) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder, kBorderWidth, palette::red);
  // The calendar panel on the left, the date and numbers panel on the right.
  drawFrame(dc, {5, 5, 313, 434}, kPanelWidth, palette::magenta);
  drawFrame(dc, {313, 5, 632, 434}, kPanelWidth, palette::magenta);

  dc.setTextColor(palette::darkBlue);
  dc.textOut({330, 60}, "Quorvane 'Mirrabel' Numbers Drawn on:");
  dc.textOut({look.promptX, kPromptY}, look.prompt);

  // Columns 20 + 40k, rows 50 + 36k: a title band, the weekday band and six
  // rows of 40 x 36 day cells; the k-th number box beside them.
  for (int k = -1; k <= 7; ++k) {
    if (k >= 0) {
      drawColumnLine(dc, k);
      if (k >= 1 && k <= 6) {
        drawFrame(dc, {48 * k + 287, 158, 48 * k + 324, 194}, kNumberBoxWidth, palette::magenta);
      }
    }
    const int y = 50 + 36 * k;
    drawLine(dc, {21, y}, {300, y}, PenStyle::Solid, kCalendarLineWidth, palette::blue);
  }

  dc.setTextColor(palette::yellow);
  for (int k = 0; k <= 6; ++k) dc.textOut({27 + 40 * k, 60}, weekdayName(k + 1).substr(0, 3));

  refreshSelectedDate(dc, selects, state);
}

void refreshSelectedDate(gfx::DrawContext& dc, DateSelection selects, const AppState& state) {
  dc.setBackgroundColor(palette::lightGrey);
  const bool entry = selects == DateSelection::EntryRow;
  const HistoryView view = state.view();
  const DrawIndex shown = shownDraw(state, selects);
  const DrawDate date = dateOfDraw(shown);

  dc.setTextColor(palette::yellow);
  dc.textOut({320, kShownDateY}, widened(dateText(date)));

  dc.setTextColor(palette::black);
  dc.textOut({82, 24}, monthHeader(date.year, date.month));

  // Cell (r, c) in character units X = 5c - 3, Y = 2r + 3: a mark for the
  // selected day and a light-grey one elsewhere to wipe an earlier mark, then
  // the cell's text, which stays inside the mark.
  const MonthGrid grid = monthGrid(date);
  dc.setTextColor(palette::black);
  for (int r = 1; r <= kGridRows; ++r) {
    for (int c = 1; c <= kGridColumns; ++c) {
      const int x = 5 * c - 3;
      const int y = 2 * r + 3;
      drawFrame(dc, {8 * x + 9, 18 * y + 1, 8 * x + 38, 18 * y + 26}, kDayMarkWidth,
                grid.isSelected(r, c) ? palette::red : palette::lightGrey);
      dc.textOut({8 * x + 12, 18 * y + 6}, grid.cell(r, c));
    }
  }

  dc.setTextColor(palette::blue);
  const Draw numbers = entry ? tableRowDraw(view.table(), state.entryRow) : view.draw(shown);
  for (int j = 1; j <= 6; ++j) {
    dc.textOut({294 + 48 * j, kNumbersY}, numberInBox(numbers[static_cast<std::size_t>(j - 1)]));
  }
}

}  // namespace mirrabel
