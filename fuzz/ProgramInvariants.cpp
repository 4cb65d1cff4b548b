#include "fuzz/ProgramInvariants.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/EntryDraft.h"
#include "app/ScreenTable.h"
#include "core/AsOf.h"
#include "core/CommandIds.h"
#include "core/ScreenModes.h"
#include "history/DrawsImport.h"
#include "history/TwoYearTable.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

namespace mirrabel::fuzz {

namespace {

using enum ScreenMode;

std::string listText(const std::vector<int>& numbers) {
  std::string text = "[";
  // The text is longer than "[" once a number has been added, so a comma goes before each number
  // but the first: 3 and 7 give "[3,7]", an empty list "[]".
  for (int n : numbers) text += (text.size() > 1 ? "," : "") + std::to_string(n);
  return text + "]";
}

// The modes whose screens are open in `mode`, bottom (Main) to top.
std::vector<ScreenMode> openModes(ScreenMode mode) {
  // Built from the top down by following liesOver until a row lies over nothing, then reversed, so
  // that index i matches system.windows()[i] in the checks below.
  std::vector<ScreenMode> chain{mode};
  while (std::optional<ScreenMode> under = screenRow(chain.back()).liesOver) {
    chain.push_back(*under);
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

std::string checkWindows(const AppState& state, const ui::WindowSystem& system) {
  const std::vector<ScreenMode> modes = openModes(state.screenMode);
  const std::vector<ui::Window*> windows = system.windows();
  // Equal counts are needed before the loop below may use a window's index on `modes`.
  if (windows.size() != modes.size()) {
    return "screen mode " + std::to_string(modeNumber(state.screenMode)) + " with " +
           std::to_string(windows.size()) + " windows open";
  }
  // Looking back at an earlier draw, every caption says so.
  const std::string asOf = asOfCaptionSuffix(state);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const ui::Window& window = *windows[i];
    if (window.caption() != std::string(screenRow(modes[i]).caption) + asOf) {
      return "screen mode " + std::to_string(modeNumber(state.screenMode)) + " with window '" +
             window.caption() + "' at level " + std::to_string(i);
    }
    // The bottom window must have no parent at all; each later one must have the window just
    // before it in the list.
    if (window.parent() != (i == 0 ? nullptr : windows[i - 1])) {
      return "window '" + window.caption() + "' does not lie over the window beneath it";
    }
  }
  if (const ui::Dialog* dialog = system.activeDialog()) {
    // A dialog may open over another one (the quit question over a help
    // dialog): the window at the bottom of its chain must be open.
    const ui::Window* owner = &dialog->owner();
    while (owner != nullptr && owner->isDialog()) owner = owner->parent();
    // A chain that ends without reaching a plain window leaves `owner` null, which is not among
    // the windows and so is reported too.
    if (std::find(windows.begin(), windows.end(), owner) == windows.end()) {
      return "dialog '" + dialog->caption() + "' belongs to no open window";
    }
  }
  return {};
}

std::string outOfRange(const char* name, int value) {
  return std::string(name) + " " + std::to_string(value) + " out of its range";
}

std::string checkSelections(const AppState& state) {
  const ScreenMode mode = state.screenMode;
  // Looking back, the dates a screen steps through end at the as-of draw,
  // and nothing that changes the stored draws is open; a date screen closed
  // before the as-of step may have left a later draw chosen.
  const DrawIndex last = state.view().lastDrawIndex();
  const DrawIndex newest = state.store.lastDrawIndex();
  if (state.asOf && (*state.asOf < 1 || *state.asOf > newest)) {
    return outOfRange("asOf", *state.asOf);
  }
  if (last < newest && (mode == EntryDates || mode == DrawEntry)) {
    return "the entry screens open while looking back from draw " + std::to_string(last);
  }
  if (state.testedNumber < 1 || state.testedNumber > kHighestNumber) {
    return outOfRange("testedNumber", state.testedNumber);
  }
  if (state.selectedPeriod < 0 || state.selectedPeriod > 6) {
    return outOfRange("selectedPeriod", state.selectedPeriod);
  }
  const bool drawInUse = mode == FrequencyChartDates || mode == TrendGraphDates ||
                         mode == FrequencyChart || mode == TrendGraph;
  if (state.selectedDraw < (drawInUse ? 1 : 0) ||
      state.selectedDraw > (drawInUse ? last : newest)) {
    return outOfRange("selectedDraw", state.selectedDraw);
  }
  const bool rowInUse = mode == EntryDates || mode == DrawEntry;
  if (state.entryRow < (rowInUse ? 1 : 0) || state.entryRow > kNextDrawRow) {
    return outOfRange("entryRow", state.entryRow);
  }
  for (Number n : state.randomSet) {
    if (n < kLowestNumber || n > kHighestNumber) return outOfRange("randomSet number", n);
  }
  // The entry grid's screens, the entry screen and the new ticket's picker,
  // hold a draft; the picker its draws too, within those a ticket may have.
  const EntryDraft* draft = state.entryDraft ? &*state.entryDraft : nullptr;
  if ((draft != nullptr) != (mode == DrawEntry || mode == NewTicket)) {
    return draft != nullptr ? "an entry draft outside the entry grid's screens"
                            : "an entry grid's screen without a draft";
  }
  if (state.ticketDraws.has_value() != (mode == NewTicket)) {
    return state.ticketDraws ? "a new ticket's draws outside its picker"
                             : "the new ticket's picker without its draws";
  }
  if (const std::optional<TicketDraws>& draws = state.ticketDraws) {
    if (draws->first < 1 || draws->first > kMostDraws)
      return outOfRange("ticket's first draw", draws->first);
    if (draws->last && (*draws->last < draws->first || *draws->last > kMostDraws)) {
      return outOfRange("ticket's last draw", *draws->last);
    }
  }
  const bool bookShown = mode == MyTickets || mode == NewTicket;
  if (state.ticketBook.has_value() != bookShown) {
    return state.ticketBook ? "a ticket book outside the My Tickets screen"
                            : "the My Tickets screen without its book";
  }
  if (draft != nullptr) {
    // Empty slots first, then distinct numbers in ascending order.
    int previous = 0;
    for (Number n : draft->slots()) {
      if (n == 0 ? previous != 0 : n <= previous || n > kHighestNumber) {
        return "entry draft " + listText({draft->slots().begin(), draft->slots().end()}) +
               " out of order";
      }
      previous = n;
    }
  }
  return {};
}

std::string checkStore(const DrawStore& store) {
  const DrawHistory& history = store.history();
  // A history that breaks its own rules is reported before its draws are read to rebuild the table
  // rows.
  if (const Result<void> sound = checkInvariants(history); !sound) {
    return "store: " + sound.error().message();
  }
  const TwoYearTable& table = store.table();
  for (int row = 1; row <= kNextDrawRow; ++row) {
    // Starts as all zeros, which is what a row past kTableRows must hold. For the others the draw
    // is copied from index 1, so index 0 must stay zero.
    TwoYearTable::Row expected{};
    if (row <= kTableRows) {
      const Draw& draw = history.draw(store.drawIndexOfRow(row));
      std::copy(draw.begin(), draw.end(), expected.begin() + 1);
    }
    if (table.row(row) != expected) {
      return "two-year table row " + std::to_string(row) + " is not the stored draw";
    }
  }
  return {};
}

// Go Back, Go Forward and the help item of a date screen, as far as its menu has them.
std::vector<int> dateScreenItems(const ui::Window& window, ScreenMode dateMode) {
  std::vector<int> items;
  // Asks the menu first, because a command that this window's menu lacks can't be expected among
  // its greyed ones.
  auto add = [&](int command) {
    if (window.menu().find(command)) items.push_back(command);
  };
  for (int c = cmd::kFirstGoBack; c <= cmd::kLastGoBack; ++c) add(c);
  for (int c = cmd::kFirstGoForward; c <= cmd::kLastGoForward; ++c) add(c);
  add(screenRow(dateMode).helpItem);
  // The lists are later compared position by position, and the help item, added last, need not
  // have the highest number.
  std::sort(items.begin(), items.end());
  return items;
}

std::string checkGreying(const AppState& state, const ui::WindowSystem& system) {
  const std::vector<ScreenMode> modes = openModes(state.screenMode);
  const std::vector<ui::Window*> windows = system.windows();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const bool covered = i + 1 < windows.size();
    // Stays empty for the top window, which must grey nothing. With three windows open, the first
    // expects About and the help items, the second its date items and the third none.
    std::vector<int> expected;
    if (i == 0 && covered) {
      // About and the main Help menu's item of every row that has one there.
      expected.push_back(cmd::kAbout);
      for (const ScreenRow& row : screenRows()) {
        if (row.mainHelpText.empty()) continue;
        // A row with no main help item of its own, marked by 0, appears in the main menu under its
        // ordinary help item.
        expected.push_back(row.mainHelpItem != 0 ? row.mainHelpItem : row.helpItem);
      }
      std::sort(expected.begin(), expected.end());
    } else if (i > 0 && covered) {
      expected = dateScreenItems(*windows[i], modes[i]);
    }
    const std::vector<int> greyed = windows[i]->greyedCommands();
    // Whole lists are compared, so an item greyed needlessly fails just as a missing one does.
    if (greyed != expected) {
      return "'" + windows[i]->caption() + "' greys " + listText(greyed) + " in screen mode " +
             std::to_string(modeNumber(state.screenMode)) + ", not " + listText(expected);
    }
  }
  return {};
}

}  // namespace

std::string findProgramFault(const AppState& state, const ui::WindowSystem& system) {
  if (system.hasQuit()) return {};
  for (auto check : {checkWindows, checkGreying}) {
    if (std::string fault = check(state, system); !fault.empty()) return fault;
  }
  if (std::string fault = checkSelections(state); !fault.empty()) return fault;
  return checkStore(state.store);
}

}  // namespace mirrabel::fuzz
