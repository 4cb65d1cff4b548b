#include "app/CommandTable.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "analysis/RandomSet.h"
#include "app/DateNavigation.h"
#include "app/Dialogs.h"
#include "app/EntrySaving.h"
#include "app/Handlers.h"
#include "app/QuitQuestion.h"
#include "app/SpeechSwitch.h"
#include "app/TicketHandlers.h"
#include "core/AsOf.h"
#include "core/CommandIds.h"
#include "core/SelectedDate.h"
#include "history/Calendar.h"
#include "history/TwoYearTable.h"
#include "screens/ChartRepaint.h"

namespace mirrabel {

namespace {

void enableItems(ui::Window& window, const std::vector<ui::MenuItemResource>& items, bool enabled) {
  for (const ui::MenuItemResource& item : items) {
    if (item.isPopup()) {
      enableItems(window, item.children, enabled);
    } else {
      window.setCommandEnabled(item.command, enabled);
    }
  }
}

// While a screen lies over a window, every item of its menu is greyed but
// the Speech item, which is the whole program's and not the covered screen's.
void enableCoveredItems(ui::Window& window, const ScreenRow& row, bool enabled) {
  enableItems(window, menuOf(row).bar, enabled);
  window.setCommandEnabled(cmd::kSpeakScreens, true);
}

std::int16_t wrapNumber(int number) {
  if (number < 1) return 51;
  if (number > 51) return 1;
  return static_cast<std::int16_t>(number);
}

const ScreenRow& currentRow(const CommandContext& context) {
  return screenRow(context.state.screenMode);
}

void refreshAfterSelection(CommandContext& context, SelectionRefresh refresh) {
  if (refresh == SelectionRefresh::PaintNow) {
    context.window.paintNow();
  } else if (refresh == SelectionRefresh::WholeClient) {
    context.window.invalidate();
  } else {
    chartRepaint(context.window);
  }
}

// A main button, or the button of a date screen that opens its second screen.
bool openOver(CommandContext& context, int command) {
  const ScreenRow& row = currentRow(context);
  const ScreenRow* opened = rowOpenedFrom(row.mode, command);
  if (opened == nullptr) return true;
  if (opened->needsEveryDraw) {
    const std::string problem = needsEveryDrawProblem(context.state, "Entering or changing draws");
    if (!problem.empty()) {
      openFailureDialog(context.services, context.system, context.window, "Every Draw Needed",
                        problem);
      return true;
    }
  }
  if (opened->needsTicketBook) {
    if (const std::string problem = ticketBookProblem(context.state); !problem.empty()) {
      openFailureDialog(context.services, context.system, context.window, "Ticket Book Not Used",
                        problem);
      return true;
    }
  }
  enableCoveredItems(context.window, row, false);
  openScreen(context.handlers, *opened, context.window);
  return true;
}

// The exit of the open screen: the mode and the items of the window beneath
// come back; the main window's exit ends the program.
bool exitScreen(CommandContext& context, int) {
  const ScreenRow& row = currentRow(context);
  if (!row.liesOver) {
    context.system.mainWindow()->close();
    return true;
  }
  ui::Window* beneath = context.window.parent();
  if (beneath == nullptr) return true;
  enableCoveredItems(*beneath, screenRow(*row.liesOver), true);
  context.state.screenMode = *row.liesOver;
  // The draft belongs to the entry screen, the only one that makes one, and
  // the backtest to the Backtest screen.
  context.state.entryDraft.reset();
  context.state.entryToggle.reset();
  context.state.backtest.reset();
  // The picker's draws are its own; the book is the My Tickets screen's,
  // whose picker goes back to it.
  context.state.ticketDraws.reset();
  if (row.mode == ScreenMode::MyTickets) {
    context.state.ticketBook.reset();
    context.state.ticketFigures.reset();
  }
  context.window.close();
  return true;
}

bool chooseOwnButton(CommandContext& context, int command) {
  context.state.screenChoice = command;
  makeScreenFigures(context.state);
  chartRepaint(context.window);
  return true;
}

bool openHelp(CommandContext& context, int command) {
  openHelpDialog(context.system, context.window, command);
  return true;
}

// Moves a date screen's selection to `chosen` (its entryRow, or its
// selectedDraw), composes the date texts and shows them now; nothing for
// none. Also when the selection stays at its limit: the screen still redraws.
bool select(CommandContext& context, DateSelection selects, std::optional<int> chosen) {
  if (!chosen) return true;
  AppState& state = context.state;
  (selects == DateSelection::EntryRow ? state.entryRow : state.selectedDraw) = *chosen;
  composeSelectedDate(state, selects);
  context.window.paintNow();
  return true;
}

bool navigateDates(CommandContext& context, int command) {
  const AppState& state = context.state;
  const DateSelection selects = currentRow(context).selects;
  if (selects == DateSelection::EntryRow) {
    return select(context, selects, navigateEntryRow(command, state.entryRow));
  }
  return select(context, selects,
                navigateSelectedDraw(command, state.selectedDraw, state.view().lastDrawIndex()));
}

// A click on a day of the month the screen shows: its draw, when the
// screen's range holds it, as stepping there would select it.
bool selectCalendarDay(CommandContext& context, int command) {
  const AppState& state = context.state;
  const DateSelection selects = currentRow(context).selects;
  const DrawDate shown = dateOfDraw(shownDraw(state, selects));
  const std::chrono::year_month_day day{std::chrono::year{shown.year} / shown.month /
                                        cmd::dayOfCalendarCommand(command)};
  if (!day.ok()) return true;
  const std::optional<DrawIndex> drawn = drawOnDate(std::chrono::sys_days(day));
  if (!drawn) return true;
  const DrawIndex newest = state.view().lastDrawIndex();
  if (selects == DateSelection::EntryRow) {
    const int row = *drawn - newest + kTableRows;
    return select(context, selects,
                  row >= 1 && row <= kNextDrawRow ? std::optional<int>(row) : std::nullopt);
  }
  return select(context, selects, *drawn <= newest ? drawn : std::nullopt);
}

// A press on a number of the entry grid: the draft takes it out, puts it
// into the lowest empty slot, or ignores a seventh, and the screen paints
// what changed now.
bool toggleEntryNumber(CommandContext& context, int command) {
  AppState& state = context.state;
  if (state.entryDraft) {
    const int number = cmd::numberOfEntryCommand(command);
    state.entryToggle = EntryToggle{number, state.entryDraft->toggle(number)};
  }
  context.window.paintNow();
  return true;
}

bool chooseTestedNumber(CommandContext& context, int command) {
  context.state.testedNumber = static_cast<std::int16_t>(cmd::numberOfNumberToTest(command));
  refreshAfterSelection(context, currentRow(context).afterChoice);
  return true;
}

bool chooseMenuPeriod(CommandContext& context, int command) {
  context.state.selectedPeriod = static_cast<std::int16_t>(cmd::periodOfPeriodItem(command));
  refreshAfterSelection(context, currentRow(context).afterChoice);
  return true;
}

bool numberDown(CommandContext& context, int) {
  context.state.testedNumber = wrapNumber(context.state.testedNumber - 1);
  refreshAfterSelection(context, currentRow(context).afterNumberStep);
  return true;
}

bool numberUp(CommandContext& context, int) {
  context.state.testedNumber = wrapNumber(context.state.testedNumber + 1);
  refreshAfterSelection(context, currentRow(context).afterNumberStep);
  return true;
}

bool choosePeriodButton(CommandContext& context, int command) {
  context.state.selectedPeriod = static_cast<std::int16_t>(cmd::periodOfPeriodButton(command));
  chartRepaint(context.window);
  return true;
}

bool newRandomSet(CommandContext& context, int) {
  // The paint that follows shows the new set, in ascending order.
  chartRepaint(context.window);
  context.state.randomSet = generateRandomSet(context.services.clock);
  sortAscending(context.state.randomSet);
  return true;
}

bool saveEntry(CommandContext& context, int) {
  const std::optional<EntryDraft>& draft = context.state.entryDraft;
  if (!draft) return true;
  // The screen answers an incomplete draw by doing nothing; whoever listens
  // (a script) is told why nothing was saved.
  if (draft->entryInvalid()) {
    if (context.services.failureShown) {
      context.services.failureShown("Draw Not Saved: the draw holds " +
                                    std::to_string(draft->numbersHeld()) + " of 6 numbers");
    }
    return true;
  }
  saveEnteredDraw(context, *draft);
  return true;
}

// Escape: the screen closes by its own exit, as a press of its Exit button
// would; the entry screen asks first about a complete draw not saved.
bool leaveScreen(CommandContext& context, int) {
  const ScreenRow& row = currentRow(context);
  if (row.mode == ScreenMode::Main) return true;
  if (!leaveOrAskFirst(context.state, context.system)) return true;
  return dispatchCommand(row.closedBy, context);
}

// The Speech item: the screens spoken, or no longer. A window that cannot
// speak says why in a dialog.
bool toggleSpeech(CommandContext& context, int) {
  const Result<void> switched =
      switchSpeech(context.handlers, !context.services.speech.isOn(), SpeechChange::Said);
  if (!switched) {
    openFailureDialog(context.services, context.system, context.window, "Speech Not Available",
                      sentenceCase(switched.error().message()));
  }
  return true;
}

// Which rows act on a command of an entry: every row, or only the row that
// names the command as the opener of a screen over it, as its exit, as one
// of its choice buttons, or among its own commands. Help items are named by
// the rows too, and answered over every screen.
enum class Scope { AnyMode, Opener, Exit, Choice, Own, Help };

bool answers(const ScreenRow& row, Scope scope, int command) {
  switch (scope) {
    case Scope::AnyMode:
    case Scope::Help:
      return true;
    case Scope::Opener:
      return rowOpenedFrom(row.mode, command) != nullptr;
    case Scope::Exit:
      return row.closedBy == command;
    case Scope::Choice:
      return row.choices.contains(command);
    case Scope::Own:
      return std::any_of(row.answers.begin(), row.answers.end(),
                         [command](const CommandRange& range) { return range.contains(command); });
  }
  return false;
}

// Whether some row names the command in the way of `scope`; the program-wide
// commands (AnyMode) and the own ones are known by the ranges of their entries.
bool someRowNames(Scope scope, int command) {
  const std::span<const ScreenRow> rows = screenRows();
  auto any = [&rows](auto names) { return std::any_of(rows.begin(), rows.end(), names); };
  switch (scope) {
    case Scope::AnyMode:
    case Scope::Own:
      return true;
    case Scope::Opener:
      return any([command](const ScreenRow& row) { return row.openedBy == command; });
    case Scope::Exit:
      return any([command](const ScreenRow& row) { return row.closedBy == command; });
    case Scope::Choice:
      return any([command](const ScreenRow& row) { return row.choices.contains(command); });
    case Scope::Help:
      return helpDialogOf(command) != nullptr;
  }
  return false;
}

using CommandHandler = bool (*)(CommandContext& context, int command);

struct CommandEntry {
  CommandRange commands;
  Scope scope;  // in a mode whose row does not answer it, the command does nothing
  CommandHandler handler;
  bool knows(int command) const {
    return commands.contains(command) && someRowNames(scope, command);
  }
};

// Every command a row names: the rows say which.
constexpr CommandRange kNamedByRows{1, std::numeric_limits<int>::max()};

constexpr CommandEntry kCommands[] = {
    {kNamedByRows, Scope::Opener, openOver},
    {{cmd::kSaveEntry, cmd::kSaveEntry}, Scope::Own, saveEntry},
    {kNamedByRows, Scope::Exit, exitScreen},
    {kNamedByRows, Scope::Help, openHelp},
    {kNamedByRows, Scope::Choice, chooseOwnButton},
    {{cmd::kOneDrawBack, cmd::kLastEnteredDraw}, Scope::Own, navigateDates},
    {{cmd::kFirstGoBack, cmd::kLastGoBack}, Scope::Own, navigateDates},
    {{cmd::kFirstGoForward, cmd::kLastGoForward}, Scope::Own, navigateDates},
    {{cmd::kFirstNumberToTest, cmd::kLastNumberToTest}, Scope::AnyMode, chooseTestedNumber},
    {{cmd::kFirstPeriodItem, cmd::kLastPeriodItem}, Scope::AnyMode, chooseMenuPeriod},
    {{cmd::kNumberDown, cmd::kNumberDown}, Scope::AnyMode, numberDown},
    {{cmd::kNumberUp, cmd::kNumberUp}, Scope::AnyMode, numberUp},
    {{cmd::kFirstPeriodButton, cmd::kLastPeriodButton}, Scope::AnyMode, choosePeriodButton},
    {{cmd::kGenerateRandomSet, cmd::kGenerateRandomSet}, Scope::Own, newRandomSet},
    {{cmd::kFirstCalendarDay, cmd::kLastCalendarDay}, Scope::Own, selectCalendarDay},
    {{cmd::kFirstEntryNumber, cmd::kLastEntryNumber}, Scope::Own, toggleEntryNumber},
    {{cmd::kTicketDown, cmd::kTicketUp}, Scope::Own, stepTicket},
    {{cmd::kRemoveTicket, cmd::kRemoveTicket}, Scope::Own, askToRemoveTicket},
    {{cmd::kRemoveTicketAnswered, cmd::kRemoveTicketAnswered}, Scope::Own, removeTicket},
    {{cmd::kSaveTicket, cmd::kSaveTicket}, Scope::Own, saveNewTicket},
    {{cmd::kFirstDrawDown, cmd::kNoLastDraw}, Scope::Own, stepTicketDraws},
    {{cmd::kLeaveScreen, cmd::kLeaveScreen}, Scope::AnyMode, leaveScreen},
    {{cmd::kSpeakScreens, cmd::kSpeakScreens}, Scope::AnyMode, toggleSpeech},
};

bool isKnownCommand(int command) {
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [command](const CommandEntry& e) { return e.knows(command); });
}

}  // namespace

bool dispatchCommand(int command, CommandContext& context) {
  const ScreenRow& row = currentRow(context);
  bool known = false;
  for (const CommandEntry& entry : kCommands) {
    if (!entry.knows(command)) continue;
    known = true;
    if (answers(row, entry.scope, command)) return entry.handler(context, command);
  }
  // A known command outside its modes is taken and does nothing.
  return known;
}

bool dispatchWindowCommand(int command, ProgramWindow& window, Handlers& handlers) {
  // Every handler works on the screen of the current mode, the top-most one.
  // No menu or button sends a command to a window beneath it; a known one
  // that gets there anyway is taken and does nothing.
  if (&window != handlers.system().activeScreen()) return isKnownCommand(command);
  CommandContext context{handlers, handlers.values(), handlers.services(), handlers.system(),
                         window};
  return dispatchCommand(command, context);
}

std::vector<CommandRange> knownCommandRanges() {
  std::vector<CommandRange> ranges;
  auto add = [&ranges](CommandRange range) {
    if (range.first > 0 && range.first <= range.last) ranges.push_back(range);
  };
  for (const CommandEntry& entry : kCommands) {
    if (entry.commands.last != kNamedByRows.last) add(entry.commands);
  }
  for (const ScreenRow& row : screenRows()) {
    add({row.openedBy, row.openedBy});
    add({row.closedBy, row.closedBy});
    add({row.helpItem, row.helpItem});
    add({row.mainHelpItem, row.mainHelpItem});
    add(row.choices);
    for (const CommandRange& own : row.answers) add(own);
  }
  return ranges;
}

}  // namespace mirrabel
