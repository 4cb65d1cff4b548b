#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ProgramServices.h"
#include "base/Geometry.h"
#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/DialogTemplate.h"
#include "platform/MenuResource.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "screens/ScreenInput.h"

namespace mirrabel {

// Commands first..last; the empty range {0, -1} holds none.
struct CommandRange {
  int first = 0;
  int last = -1;
  constexpr bool contains(int command) const { return command >= first && command <= last; }
};

// A menu bar or a dialog template of a row: one of the shared ones in
// resources/ by its name, or one that the screen's own files make.
template <class Resource>
struct ResourceRef {
  constexpr ResourceRef() = default;
  constexpr ResourceRef(const char* sharedName) : name(sharedName) {}
  constexpr ResourceRef(const Resource& (*ownResource)()) : own(ownResource) {}

  std::string_view name;
  const Resource& (*own)() = nullptr;
};
using MenuRef = ResourceRef<ui::MenuResource>;
using DialogRef = ResourceRef<ui::DialogTemplate>;

// The button of the main window that opens a screen: its text and where it lies.
struct MainButton {
  std::string_view text;
  Rect place;
};

// How a screen shows a changed tested number or period, by one of the two
// repaint routes: its chart area is marked for the next paint, or its whole
// client area (the trend graph, whose line of a number drawn very often or
// never runs outside the chart area, above and below the buttons, where a
// piece of the old line would stay); or it paints the change now.
enum class SelectionRefresh { ChartArea, WholeClient, PaintNow };

class Handlers;
class ProgramWindow;

using ScreenOpener = ProgramWindow& (*)(ui::WindowSystem& system, ScreenInput& input,
                                        ui::Window& parent);
using OpeningValues = void (*)(AppState& state, const ProgramServices& services);
// Makes the figures of the open screen that are costly (a backtest, the
// simulated chance figures), from the state, for its paint to read.
using ScreenFigures = void (*)(AppState& state);
// The spoken sentences of the open screen's figures, from the state
// (app/ScreenSentences.h).
using ScreenSentences = std::vector<std::string> (*)(const AppState& state);

// Everything the program knows about one screen mode. Adding a screen is one
// row of the table plus the screen's own files.
struct ScreenRow {
  ScreenMode mode;
  std::string_view caption;
  MenuRef menu;
  ScreenOpener open;  // builds the screen; null for the main window, built at start-up
  int openedBy;       // command that opens it; 0 for the main window
  // The letter or digit key of the window beneath that sends openedBy; 0 for none.
  char key = 0;
  // Its button on the main window, which sends openedBy; no text for none.
  MainButton button = {};
  std::optional<ScreenMode> liesOver;  // none for the main window
  int closedBy;                        // command that closes it
  // Its own help item in its menu and the dialog it opens (About for the main window).
  int helpItem;
  DialogRef helpDialog;
  // Its item in the main window's Help menu: the text (none for no item),
  // and the command and dialog when they are others than its own help item's.
  std::string_view mainHelpText = {};
  int mainHelpItem = 0;
  DialogRef mainHelpDialog = {};
  SelectionRefresh afterNumberStep = SelectionRefresh::ChartArea;  // Number UP and DOWN
  SelectionRefresh afterChoice = SelectionRefresh::ChartArea;      // Number to Test, Time Period
  std::int16_t openingPeriod = 0;   // selectedPeriod when it opens; 0 keeps it
  OpeningValues opening = nullptr;  // sets its other starting values
  // Made when it opens, after each of its own choices, and when chance is
  // shown or hidden over it.
  ScreenFigures figures = nullptr;
  DateSelection selects = DateSelection::None;  // what its date steps move
  // It changes the stored draws, which a view cut at an earlier draw must
  // never do: it does not open while the as-of draw is below the newest.
  bool needsEveryDraw = false;
  // It changes the ticket book, which it must never do while the book
  // cannot be used: it does not open then.
  bool needsTicketBook = false;
  // Commands of its own beyond its exit and the openers of the screens over
  // it: the date steps and calendar days, the generator, the save and the
  // presses on the entry grid.
  std::span<const CommandRange> answers = {};
  // Its own choice buttons: the command of the one chosen is
  // AppState::screenChoice, and its chart area is repainted.
  CommandRange choices = {};
  // What the spoken screens say of its figures when it opens and whenever
  // they change; every screen has a sentence.
  ScreenSentences sentences = nullptr;
};

// The row of `mode`.
const ScreenRow& screenRow(ScreenMode mode);

// Every row, in the order of the modes' numbers.
std::span<const ScreenRow> screenRows();

// The rows of the screens over the main window in the order of its buttons,
// its Tab order: down the left half, then down the right half, by the
// buttons' middles; the rows without a button after them, in mode order.
std::vector<const ScreenRow*> rowsInMainOrder();

// The row of the screen that `command` opens over a screen of `mode`, or null.
const ScreenRow* rowOpenedFrom(ScreenMode mode, int command);

// The row of the screen that the letter or digit `key` opens over a screen of
// `mode`, or null.
const ScreenRow* rowOpenedByKey(ScreenMode mode, char key);

// The menu bar of a row's screen.
const ui::MenuResource& menuOf(const ScreenRow& row);

// The dialog that a help item (or About) of any row opens; null for any other command.
const ui::DialogTemplate* helpDialogOf(int command);

// Opens the screen of `row` over `parent`: makes its mode the ScreenMode,
// sets its opening period, starting values and figures, then builds and
// shows it.
ProgramWindow& openScreen(Handlers& handlers, const ScreenRow& row, ui::Window& parent);

// The figures of the open screen made anew, when its row has any.
void makeScreenFigures(AppState& state);

}  // namespace mirrabel
