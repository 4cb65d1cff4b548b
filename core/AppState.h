#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Backtest.h"
#include "analysis/ChanceEnvelopes.h"
#include "analysis/EntryDraft.h"
#include "analysis/HistoryEvidence.h"
#include "analysis/RandomSet.h"
#include "analysis/TicketFigures.h"
#include "base/UserFile.h"
#include "core/ScreenModes.h"
#include "history/Draw.h"
#include "history/DrawStore.h"
#include "history/HistoryView.h"
#include "history/TicketBook.h"

namespace mirrabel {

// What the date steps of a date-selection screen move.
enum class DateSelection { None, SelectedDraw, EntryRow };

// A number of the entry screen's grid pressed, and what that did to the draft.
struct EntryToggle {
  int number = 0;
  EntryDraft::Toggle result = EntryDraft::Toggle::Ignored;
};

// What the My Tickets screen holds of the ticket book: its tickets and prize
// table, or why the book cannot be used (it could not be read, or it is no
// ticket book), which the screen says instead; nothing is written to it then.
struct TicketBookShown {
  std::vector<Ticket> tickets;
  std::optional<Prizes> prizes;
  std::string problem;
  // Why prizes.csv beside it cannot be used: its money is then shown without prizes.
  std::string prizesProblem;
  // What the book's file held when it was read (or was last written), to
  // be found there still before it is replaced.
  KnownUserFile known = knownWithoutFolder();
};

// The draws a new ticket is played for, first..last (no last: every draw
// from the first on).
struct TicketDraws {
  DrawIndex first = 1;
  std::optional<DrawIndex> last;
};

// The program-wide working values: built at start-up, alive for the whole
// run. Only the program's one set of handlers (app/Handlers.h) changes them;
// the screens read them and keep nothing of what they compute. Values only:
// the clocks and the failure listener are the handlers' (app/ProgramServices.h).
struct AppState {
  explicit AppState(DrawStore drawStore) : store(std::move(drawStore)) {}

  // The stored draws; only saving an entered draw changes them. Every
  // analysis and screen reads them through view().
  DrawStore store;

  // The draw the program is looking back from, below the newest stored one;
  // none while it shows every draw (core/AsOf.h).
  std::optional<DrawIndex> asOf;

  // Draws 1..N and the two-year table of the 208 draws ending at N: N is the
  // as-of draw, or the newest stored draw.
  HistoryView view() const {
    return HistoryView(store.history(), asOf.value_or(store.lastDrawIndex()));
  }

  ScreenMode screenMode = ScreenMode::Main;
  std::int16_t testedNumber = 1;
  // 0 until a period screen sets it.
  std::int16_t selectedPeriod = 0;
  // The draw chosen on the frequency-chart and trend-graph date screens.
  DrawIndex selectedDraw = 0;
  // Whether the screens show what chance alone would (the B key, the script
  // action "chance on|off", --chance); off, they draw as they always have.
  bool chanceShown = false;
  // The simulated chance figures: made by the handler that opens a screen
  // showing them or changes what they depend on, and kept for the run, so
  // that a paint only reads them.
  ChanceEnvelopes chanceEnvelopes;
  // The numbers' evidence against chance over the view's draws, for the
  // Frequency Analyzer with chance shown: made by the handler that opens it
  // or changes what it depends on; none otherwise.
  std::optional<EvidenceFamily> numbersEvidence;
  // The two-year table row chosen on the entry date screen.
  int entryRow = 0;
  // Six numbers, as drawn until the generator screen shows them sorted.
  RandomSet randomSet{};
  // Values of the open screen that only it reads, set by its row when it
  // opens: the command of the one chosen of its own choice buttons (the
  // Backtest screen's span), and a time of day read then (the seed of the
  // Backtest screen's random picks, the same while it stays open).
  int screenChoice = 0;
  TimeOfDay screenSeed{};
  // The Backtest screen's figures for screenChoice and screenSeed, made when
  // it opens and when its span changes; none while it is closed.
  std::optional<Backtest> backtest;
  // The ticket book as the My Tickets screen shows it, read from its file
  // when the screen opens and changed by the saves made on it; none while
  // the screen is closed.
  std::optional<TicketBookShown> ticketBook;
  // The name of the ticket chosen on the screen, kept for its next opening.
  std::string selectedTicket;
  // The chosen ticket's figures over the picture's span (screenChoice),
  // made when the screen opens and whenever the ticket or the span changes.
  std::optional<TicketFigures> ticketFigures;
  // The first and last draw of the new ticket being picked; its numbers are
  // the entryDraft. None while the picker is closed.
  std::optional<TicketDraws> ticketDraws;
  // Where the ticket book is: beside the history file, or --tickets FILE.
  std::filesystem::path ticketBookFile;
  // The selected draw's date texts, composed when the selection moves, read
  // by the screen opened over the date screen (core/SelectedDate.h).
  std::string selectedDateText;
  std::string selectedDateLabel;
  // The draw being entered while the entry screen is open: the handlers of
  // its presses change it and its save reads it.
  std::optional<EntryDraft> entryDraft;
  // What the last click or key on the entry screen's numbers did to the
  // draft, which the screen's immediate repaint shows; none before one.
  std::optional<EntryToggle> entryToggle;
  // Whether the draw being entered lies more than one draw interval after
  // today, read from the clock when the entry screen opens on the next draw.
  bool entryDateBeyondNextDraw = false;

  // Where a saved draw is written.
  std::filesystem::path historyFile;
  // What this run read at the history file (or last saved there): a save
  // replaces only that very file. Nothing when the file could not be read.
  std::optional<KnownUserFile> historyOnDisk;
  // Why no draw can be saved in this run (the history file could not be
  // read, the lock cannot be used), in the words a dialog shows; empty while
  // saves may go ahead.
  std::string savesRefused;
};

}  // namespace mirrabel
