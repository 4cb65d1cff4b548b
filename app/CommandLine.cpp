/*
 * Turns the program's arguments into an Options value, or into a one-line error at the first thing
 * that is wrong. Each argument is looked up in kRules, a table whose rows say what value an option
 * takes, which action it chooses or works with, and which function stores its value. The arguments
 * are walked once from left to right, and options that merely modify an action are set aside on
 * the way. They are checked after the walk, because the action may stand behind them. The same
 * table supplies the flag names for messages and the suggestions for a misspelt option.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Quoted.h"
#include "history/TicketBook.h"

namespace mirrabel {

namespace {

using Action = Options::Action;

// Gives each action its own bit, so a set of actions is one 32-bit mask: Script has the value 1
// and becomes 1u << 1 = 2. The enumerators must stay below 32, since a shift by 32 or more is
// undefined.
constexpr std::uint32_t bit(Action action) {
  return 1u << static_cast<int>(action);
}

// The actions that read the draws, and so take --data.
constexpr std::uint32_t kReadsDraws =
    bit(Action::Window) | bit(Action::Script) | bit(Action::ExportCsv) |
    bit(Action::ExportAnalyses) | bit(Action::ChanceReport) | bit(Action::ChanceReportCsv) |
    bit(Action::ImportCsv) | bit(Action::RestoreBackup) | bit(Action::RestoreBuiltIn) |
    bit(Action::ListBackups) | bit(Action::Backtest) | bit(Action::Tickets) |
    bit(Action::TicketsCsv) | bit(Action::AddTicket) | bit(Action::RemoveTicket) |
    bit(Action::ImportTickets);

// The actions that read the draws without changing them, and so may look
// back from an earlier draw.
constexpr std::uint32_t kLooksBack =
    bit(Action::Window) | bit(Action::Script) | bit(Action::ExportCsv) |
    bit(Action::ExportAnalyses) | bit(Action::ChanceReport) | bit(Action::ChanceReportCsv) |
    bit(Action::Backtest) | bit(Action::Tickets) | bit(Action::TicketsCsv);

// The actions that read or change a ticket book, and so take --tickets FILE.
constexpr std::uint32_t kUsesTickets = bit(Action::Script) | bit(Action::Tickets) |
                                       bit(Action::TicketsCsv) | bit(Action::AddTicket) |
                                       bit(Action::RemoveTicket) | bit(Action::ImportTickets);

// One option of the command line: either it chooses the action, or it
// changes how one of the actions in `worksWith` runs. `take` stores its
// value (the empty string for an option without one).
struct OptionRule {
  // The long form with its two dashes. nearestOptions cuts two characters off each flag without
  // looking, so a new row has to keep that shape.
  std::string_view flag;
  std::string_view value;  // the value's name in messages; empty: the option takes none
  // Empty for an option that just changes how an action runs.
  std::optional<Action> action;
  // A mask built with bit(). It stays 0 for a plain action option, which is not checked against
  // it.
  std::uint32_t worksWith = 0;
  // Called for every option that is accepted, with or without a value, and not tested for null
  // first, so each row must name a function.
  Result<void> (*take)(Options& options, const std::string& value) = nullptr;
  // It chooses its action only when no other option does; beside another
  // action it changes how that one runs, and then needs its value, which
  // it may otherwise go without (the next argument is its value unless it
  // starts with '-').
  bool givesWay = false;
};

// Several actions share this one field, which works because two plain action options are refused
// together. --tickets has a field of its own, as it may stand beside another action.
Result<void> takeActionPath(Options& options, const std::string& value) {
  options.actionPath = value;
  return {};
}

// For options whose whole effect is the action itself, which parseCommandLine sets from the row.
Result<void> takeNothing(Options&, const std::string&) {
  return {};
}

Result<void> takeAppend(Options& options, const std::string&) {
  options.append = true;
  return {};
}

Result<void> takeDryRun(Options& options, const std::string&) {
  options.dryRun = true;
  return {};
}

// The SPEC is kept as text and not examined here, so a malformed one still passes the command
// line.
Result<void> takeColumns(Options& options, const std::string& value) {
  options.columns = value;
  return {};
}

Result<void> takeChance(Options& options, const std::string&) {
  options.chance = true;
  return {};
}

Result<void> takeSpeak(Options& options, const std::string&) {
  options.speak = true;
  return {};
}

Result<void> takeDataFile(Options& options, const std::string& value) {
  options.dataFile = value;
  return {};
}

// The clock text is read at once, so a bad one ends the parsing; the message shows the wanted form
// in place of the parser's own error.
Result<void> takeTimeOfDay(Options& options, const std::string& value) {
  const Result<TimeOfDay> time = parseTimeOfDay(value);
  if (!time) return Error("--time-of-day wants HH:MM:SS.hh, not " + quotedName(value));
  options.timeOfDay = *time;
  return {};
}

Result<void> takeScale(Options& options, const std::string& value) {
  int n = 0;
  // from_chars stops at the first character that is no digit, so comparing end with the end of the
  // text is what refuses "4x". It takes no leading plus sign or blank either, and a number too
  // large for int sets ec.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 16) {
    return Error("--scale wants a whole number 1..16, not " + quotedName(value));
  }
  options.scale = n;
  return {};
}

// Reads a comma-separated list and keeps the methods in the order given. An empty piece, as after
// a trailing comma, is looked up like any other name.
Result<void> takeMethods(Options& options, const std::string& value) {
  std::string_view rest = value;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a comma the count is npos, and substr then gives the whole remainder, which is the
    // last name.
    const std::string_view name = rest.substr(0, comma);
    const std::optional<PickMethod> method = pickMethodNamed(name);
    if (!method) {
      // The known names are gathered for the message alone, from kAllPickMethods, so a method
      // added there shows up here too.
      std::string known;
      for (PickMethod m : kAllPickMethods)
        known += (known.empty() ? "" : ",") + std::string(pickMethodName(m));
      return Error("--methods: no method " + quotedName(name) + " (the methods: " + known + ")");
    }
    // A repeated method is refused, so the list holds each method at most once.
    if (std::find(options.methods.begin(), options.methods.end(), *method) !=
        options.methods.end()) {
      return Error("--methods names " + quotedName(name) + " twice");
    }
    options.methods.push_back(*method);
    if (comma == std::string_view::npos) return {};
    rest.remove_prefix(comma + 1);
  }
}

// The common check of --from, --to and --as-of: a whole number of at least 1 with nothing behind
// it. The history has not been read at this point, so no upper limit is applied; "0", "12a" and a
// number beyond int are refused.
Result<int> drawNumber(std::string_view flag, const std::string& value) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 1) {
    return Error(std::string(flag) + " wants a draw number, not " + quotedName(value));
  }
  return n;
}

Result<void> takeFrom(Options& options, const std::string& value) {
  const Result<int> n = drawNumber("--from", value);
  if (!n) return n.error();
  options.fromDraw = *n;
  return {};
}

Result<void> takeTo(Options& options, const std::string& value) {
  const Result<int> n = drawNumber("--to", value);
  if (!n) return n.error();
  options.toDraw = *n;
  return {};
}

// Only the form of N is settled here. Whether the history holds that draw has to be checked where
// the draws are at hand.
Result<void> takeAsOf(Options& options, const std::string& value) {
  const Result<int> n = drawNumber("--as-of", value);
  if (!n) return n.error();
  options.asOf = *n;
  return {};
}

// An empty value means that --tickets stood alone. ticketBook then stays unset, which leaves the
// default book in force.
Result<void> takeTicketBook(Options& options, const std::string& value) {
  if (!value.empty()) options.ticketBook = value;
  return {};
}

// Splits the one argument into fields and leaves their number and range to ticketNumbers. Blanks,
// commas and tabs separate in runs, so "3, 9  14" gives the fields 3, 9 and 14. The fields are
// views into value and do not outlive this call.
Result<void> takeTicketNumbers(Options& options, const std::string& value) {
  std::vector<std::string_view> fields;
  std::string_view rest = value;
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(" ,\t");
    // Nothing but separators is left, as with a trailing blank; stopping here avoids an empty last
    // field.
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // find_first_of gives npos for the last field, and min turns that into the length of the rest.
    // Without it the remove_prefix below would run past the end.
    const std::size_t end = std::min(rest.find_first_of(" ,\t"), rest.size());
    fields.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  const Result<Draw> numbers = ticketNumbers(fields);
  if (!numbers) return Error("--add-ticket: " + numbers.error().message());
  options.ticketNumbers = *numbers;
  return {};
}

// The argument may be a draw number or a date; ticketDraw reads it, and its message is passed on
// with the option's name in front.
Result<void> takeTicketFirst(Options& options, const std::string& value) {
  const Result<DrawIndex> draw = ticketDraw(value);
  if (!draw) return Error("--first: " + draw.error().message());
  options.ticketFirst = *draw;
  return {};
}

Result<void> takeTicketLast(Options& options, const std::string& value) {
  const Result<DrawIndex> draw = ticketDraw(value);
  if (!draw) return Error("--last: " + draw.error().message());
  options.ticketLast = *draw;
  return {};
}

Result<void> takeTicketName(Options& options, const std::string& value) {
  // The name is checked before it is stored, so options.ticketName never holds one that
  // checkTicketName refuses.
  if (Result<void> name = checkTicketName(value); !name) {
    return Error("--name " + quotedName(value) + ": " + name.error().message());
  }
  options.ticketName = value;
  return {};
}

Result<void> takeTicketCost(Options& options, const std::string& value) {
  // The amount is held in cents. A text that centsOf cannot read leaves ticketCost empty, and that
  // emptiness is the test for the error.
  options.ticketCost = centsOf(value);
  if (!options.ticketCost) {
    return Error("--cost wants an amount such as 2.50 (at most two decimals), not " +
                 quotedName(value));
  }
  return {};
}

Result<void> takeCsv(Options& options, const std::string& value) {
  options.csvFile = value;
  return {};
}

// Adding an option is one line here and its line in usageText(); an option
// with a value takes it as the next argument or after "=" (--data=FILE).
constexpr std::array kRules{
    OptionRule{"--script", "FILE", Action::Script, 0, takeActionPath},
    OptionRule{"--export-csv", "FILE", Action::ExportCsv, 0, takeActionPath},
    OptionRule{"--export-analyses", "DIR", Action::ExportAnalyses, 0, takeActionPath},
    OptionRule{"--chance-report", "", Action::ChanceReport, 0, takeNothing},
    OptionRule{"--chance-report-csv", "DIR", Action::ChanceReportCsv, 0, takeActionPath},
    OptionRule{"--import-csv", "FILE", Action::ImportCsv, 0, takeActionPath},
    OptionRule{"--restore-backup", "", Action::RestoreBackup, 0, takeNothing},
    OptionRule{"--restore-built-in", "", Action::RestoreBuiltIn, 0, takeNothing},
    OptionRule{"--list-backups", "", Action::ListBackups, 0, takeNothing},
    OptionRule{"--backtest", "", Action::Backtest, 0, takeNothing},
    OptionRule{"--tickets", "FILE", Action::Tickets, kUsesTickets, takeTicketBook, true},
    OptionRule{"--tickets-csv", "FILE", Action::TicketsCsv, 0, takeActionPath},
    OptionRule{"--add-ticket", "NUMBERS", Action::AddTicket, 0, takeTicketNumbers},
    OptionRule{"--remove-ticket", "NAME", Action::RemoveTicket, 0, takeActionPath},
    OptionRule{"--import-tickets", "FILE", Action::ImportTickets, 0, takeActionPath},
    OptionRule{"--list-ids", "", Action::ListIds, 0, takeNothing},
    OptionRule{"--help", "", Action::Help, 0, takeNothing},
    OptionRule{"--version", "", Action::Version, 0, takeNothing},
    OptionRule{"--data", "FILE", std::nullopt, kReadsDraws, takeDataFile},
    OptionRule{"--time-of-day", "HH:MM:SS.hh", std::nullopt,
               bit(Action::Window) | bit(Action::Script) | bit(Action::Backtest), takeTimeOfDay},
    OptionRule{"--scale", "N", std::nullopt, bit(Action::Window), takeScale},
    OptionRule{"--append", "", std::nullopt, bit(Action::ImportCsv), takeAppend},
    OptionRule{"--dry-run", "", std::nullopt, bit(Action::ImportCsv), takeDryRun},
    OptionRule{"--columns", "SPEC", std::nullopt, bit(Action::ImportCsv), takeColumns},
    OptionRule{"--chance", "", std::nullopt, bit(Action::Script), takeChance},
    OptionRule{"--speak", "", std::nullopt, bit(Action::Window) | bit(Action::Script), takeSpeak},
    OptionRule{"--methods", "LIST", std::nullopt, bit(Action::Backtest), takeMethods},
    OptionRule{"--from", "K", std::nullopt, bit(Action::Backtest), takeFrom},
    OptionRule{"--to", "K", std::nullopt, bit(Action::Backtest), takeTo},
    OptionRule{"--csv", "FILE", std::nullopt, bit(Action::Backtest), takeCsv},
    OptionRule{"--as-of", "N", std::nullopt, kLooksBack, takeAsOf},
    OptionRule{"--first", "N|DATE", std::nullopt, bit(Action::AddTicket), takeTicketFirst},
    OptionRule{"--last", "N|DATE", std::nullopt, bit(Action::AddTicket), takeTicketLast},
    OptionRule{"--name", "NAME", std::nullopt, bit(Action::AddTicket), takeTicketName},
    OptionRule{"--cost", "X", std::nullopt, bit(Action::AddTicket), takeTicketCost},
};

// The one-letter forms, each of a long option above.
constexpr std::array<std::array<std::string_view, 2>, 2> kShortFlags{{
    {"-h", "--help"},
    {"-V", "--version"},
}};

// Finds the row of a flag, or null for an unknown one. A short form is first replaced by its long
// one, so "-h" yields the row of "--help" and the caller sees no difference. The pointer refers to
// the constant table and stays valid for the whole run.
const OptionRule* ruleOf(std::string_view flag) {
  for (const auto& [letter, name] : kShortFlags) {
    if (flag == letter) flag = name;
  }
  for (const OptionRule& rule : kRules) {
    if (rule.flag == flag) return &rule;
  }
  return nullptr;
}

// The number of single-letter edits (an insertion, a removal, a change, or
// two neighbours swapped) that turn one word into the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the number of edits between the first i letters of a and the first j letters of b.
  // The extra row and column stand for the empty beginnings.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  // Reaching an empty word from i letters takes i removals, and the next line is the same for j
  // insertions.
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      // The three candidates are a removal, an insertion, and a change that costs nothing when the
      // letters already agree.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbours in swapped order count as one edit: "dtaa" and "data" are 1 apart, where
      // two changes would make 2. The tests i > 1 and j > 1 keep the indexes i - 2 and j - 2
      // within the words.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The options a misspelt long option most likely meant: every option it
// begins (--export: --export-csv and --export-analyses), else the nearest
// ones, when a slip of about one letter in three would explain the
// difference.
std::vector<std::string_view> nearestOptions(std::string_view name) {
  std::vector<std::string_view> found;
  // The callers pass a name that starts with two dashes, so cutting two characters leaves the bare
  // word.
  const std::string_view word = name.substr(2);
  // One letter or none begins too many options to be a useful hint, so such a word goes straight
  // to the distance comparison.
  if (word.size() >= 2) {
    for (const OptionRule& rule : kRules) {
      if (rule.flag.starts_with(name)) found.push_back(rule.flag);
    }
    if (!found.empty()) return found;
  }
  const std::size_t allowed = std::max<std::size_t>(1, word.size() / 3);
  std::size_t best = allowed + 1;
  for (const OptionRule& rule : kRules) {
    // Both words are compared without their dashes, which would otherwise add nothing but equal
    // letters.
    const std::size_t distance = editDistance(word, rule.flag.substr(2));
    // A strictly nearer option discards those collected so far, while equally near ones are listed
    // together in table order.
    if (distance < best) {
      best = distance;
      found.clear();
    }
    if (distance == best) found.push_back(rule.flag);
  }
  return found;
}

Error unknownOption(std::string_view name) {
  // "-help" is a long option with one dash missing; "-x" names no option.
  std::vector<std::string_view> near;
  if (name.starts_with("--")) {
    near = nearestOptions(name);
  } else if (name.size() > 2) {
    // The added dash lets a word such as "-help" go through the same search, where "--help" is
    // then found as a beginning. The length test keeps one-letter flags out.
    near = nearestOptions("-" + std::string(name));
  }
  if (near.empty()) return Error("unknown option " + quotedName(name) + " (try --help)");
  std::string hint;
  // Joins the names with commas and puts "or" before the last: "--ti" gives "--tickets,
  // --tickets-csv or --time-of-day". A single name gets no separator, because k == 0 is tested
  // first.
  for (std::size_t k = 0; k < near.size(); ++k) {
    hint += (k == 0 ? "" : k + 1 == near.size() ? " or " : ", ") + std::string(near[k]);
  }
  return Error("unknown option " + quotedName(name) + " (did you mean " + hint + "?)");
}

// Used both for a word that is no option and for whatever follows "--", so the two mistakes read
// alike.
Error unexpectedArgument(std::string_view arg) {
  return Error("unexpected argument " + quotedName(arg) +
               ": the program takes options only (try --help)");
}

// Names an action in messages by the flag that chooses it. The window has no row, so it falls
// through to the words after the loop; rows without an action never match, since an empty optional
// equals no action.
std::string_view flagOf(Action action) {
  for (const OptionRule& rule : kRules) {
    if (rule.action == action) return rule.flag;
  }
  return "the window";
}

}  // namespace

// The text is one literal and is not built from kRules. A change to a row's value name, to its
// worksWith or to the limits of a take function has to be repeated here by hand, in the usage
// lines and in the list of where each option has an effect.
std::string usageText() {
  return "Usage:\n"
         "  mirrabel                            open the analyzer in a window\n"
         "  mirrabel --script FILE              run the actions in FILE without a display\n"
         "  mirrabel --export-csv FILE          write every stored draw as CSV (- for stdout)\n"
         "  mirrabel --export-analyses DIR      write every analysis as CSV files into DIR\n"
         "  mirrabel --chance-report            say whether the draws differ from chance\n"
         "  mirrabel --chance-report-csv DIR    write the figures of that report as CSV files\n"
         "  mirrabel --import-csv FILE          make the draws of FILE (as --export-csv writes\n"
         "                                      them, or any results file; - for standard\n"
         "                                      input) the history\n"
         "  mirrabel --import-csv FILE --append add the draws of FILE after the newest stored one\n"
         "           [--dry-run] [--columns SPEC]\n"
         "  mirrabel --restore-backup           put back the history as it was before its last\n"
         "                                      change (a second restore undoes the first)\n"
         "  mirrabel --restore-built-in         put back the built-in draws, keeping the current\n"
         "                                      history as the newest backup\n"
         "  mirrabel --list-backups             show what the history file and its five\n"
         "                                      backups hold\n"
         "  mirrabel --backtest [--methods LIST] [--from K] [--to K] [--csv FILE]\n"
         "                                      check each pick method against the draws\n"
         "                                      that followed, with the exact chance verdict\n"
         "  mirrabel --tickets [FILE]           print every ticket of the ticket book (or of\n"
         "                                      FILE) against what chance gives\n"
         "  mirrabel --tickets-csv FILE         write each ticket's matches, draw by draw, as\n"
         "                                      CSV (- for stdout)\n"
         "  mirrabel --add-ticket \"N N N N N N\" [--first N|DATE] [--last N|DATE]\n"
         "           [--name NAME] [--cost X]   add a ticket to the ticket book\n"
         "  mirrabel --remove-ticket NAME       remove the ticket NAME from the ticket book\n"
         "  mirrabel --import-tickets FILE      add the tickets of FILE (the book's own CSV)\n"
         "  mirrabel --list-ids                 print the ids and keys a script may name\n"
         "  mirrabel --data FILE                use FILE as the history file (default: per-user)\n"
         "  mirrabel --time-of-day HH:MM:SS.hh  the clock that seeds the random generator\n"
         "  mirrabel --scale N                  whole-number window scale (default: largest)\n"
         "  mirrabel --as-of N                  look at the draws as they stood at draw N\n"
         "  mirrabel --chance                   a script starts with chance shown (key B)\n"
         "  mirrabel --speak                    speak the screens through speech-dispatcher\n"
         "  mirrabel -h, --help                 print this text\n"
         "  mirrabel -V, --version              print the program's version\n"
         "\n"
         "A value follows its option as the next argument or after '=' (--data=mine.bin);\n"
         "\"--\" ends the options. Each option is given once, and only where it has\n"
         "an effect:\n"
         "  --data         with the window, --script, the exports, the chance reports,\n"
         "                 the import, the restores, --list-backups, --backtest and\n"
         "                 the ticket actions\n"
         "  --time-of-day  with the window, --script and --backtest (the seed of its\n"
         "                 random picks)\n"
         "  --methods, --from, --to, --csv  with --backtest: methods (comma-separated;\n"
         "                 default all), first and last draw picked for (default 209\n"
         "                 and the newest), the picks and matches as CSV (- for stdout)\n"
         "  --scale        with the window alone\n"
         "  --append, --dry-run, --columns  with --import-csv: add after the newest\n"
         "                 stored draw; say what would be imported and write nothing;\n"
         "                 which columns hold what (date=1,numbers=3-8 or header\n"
         "                 names, draw=N, order=day-first or month-first)\n"
         "  --as-of        with the window, --script, the exports, the chance reports,\n"
         "                 --backtest, --tickets and --tickets-csv: draws 1..N only, N\n"
         "                 within 1..the newest stored draw\n"
         "  --tickets FILE with --script, --tickets-csv and the ticket changes: the\n"
         "                 ticket book (default: HISTORY.tickets.csv beside the history)\n"
         "  --first, --last, --name, --cost  with --add-ticket: its first draw (default\n"
         "                 the next one), its last (default none: every draw on), its\n"
         "                 name (default its numbers) and what a draw of it costs\n"
         "  --chance       with --script\n"
         "  --speak        with the window and --script\n"
         "Only one window or script works on a history file at a time; a second\n"
         "window start brings the first window to the front. Every change of the\n"
         "history file keeps the draws it replaces: the last five are the backups.\n"
         "\n"
         "Keys in the window:\n"
         "  Tab, Shift+Tab  move between buttons; on the main window the arrows too\n"
         "  Space, Enter    press the focused button\n"
         "  arrows          on a date screen step one draw (Left, Right) or eight (Up,\n"
         "                  Down); on the entry screen and a new ticket's picker move\n"
         "                  the focus cell over the numbers, the first arrow showing\n"
         "                  it where it stands\n"
         "  Ctrl+arrows     on the main window step the as-of draw one draw (Left, Right)\n"
         "                  or eight (Up, Down); Home the first draw, End the newest\n"
         "  Escape          close the open menu or dialog, else leave the screen as its\n"
         "                  Exit does (on the entry screen and the picker asking first\n"
         "                  about an unsaved complete draw or ticket)\n"
         "  F10, F12        open the menu bar; save the screen as a picture\n"
         "  T               on the main window open the Backtest screen\n"
         "  K               on the main window open the My Tickets screen\n"
         "  B               show or hide what chance alone would show, on every screen\n"
         "  Ctrl+Q          end the program, asking first about an unsaved complete draw\n"
         "                  or ticket\n"
         "Every screen opens with its first button focused.\n"
         "A click on a day of a date screen's calendar selects that day's draw.\n"
         "\n"
         "Exit codes:\n"
         "  0  everything asked for was done\n"
         "  1  the run went through, but something asked for failed: a file not written,\n"
         "     a draw not saved, a script line that did not do what it said, an import\n"
         "     or restore that failed or was not flushed to disk, another instance\n"
         "     already working on the history file\n"
         "  2  bad usage or input: an option, the history file, an import file with\n"
         "     refused lines, a script that cannot run, an output that names the\n"
         "     history file, its lock or a backup; nothing was done, or the script\n"
         "     stopped at the line it names\n"
         "Every failure is said in one line on standard error.\n"
         "\n"
         "The draws built into the program are made up, for trying it out; they are\n"
         "not the game's real results. Import real draws from a CSV file with\n"
         "--import-csv FILE, put them in one at a time on the entry screen (\"Enter\n"
         "New or Change Old Data\"), which saves them to the per-user history file,\n"
         "or name a history file of your own with --data FILE.\n";
}

// With "--as-of 5 --export-csv out.csv" the first option stores 5 and waits among the modifiers,
// the second sets the action, and the last loop finds ExportCsv in kLooksBack and accepts the
// pair. On an error the partly filled Options is dropped.
Result<Options> parseCommandLine(int argc, const char* const* argv) {
  Options options;
  // The plain action option seen so far, kept for the message about a second one. If it is still
  // empty after the walk, the action is the window or the one of a giving-way option.
  std::optional<std::string_view> actionFlag;
  // Holds the long flags from the table, so "-h" followed by "--help" counts as a repetition.
  std::set<std::string_view> seen;
  // These wait for the end of the walk, when the action is known.
  std::vector<const OptionRule*> modifiers;
  // The option that chooses an action only if no other does, and below it whether it came with a
  // value; both are judged after the walk.
  const OptionRule* givingWay = nullptr;
  bool givingWayValue = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The program takes no arguments but its options, so whatever follows
    // "--" can only be a mistake; it is named as one.
    if (arg == "--") {
      if (i + 1 < argc) return unexpectedArgument(argv[i + 1]);
      // A "--" with nothing behind it is accepted and simply ends the options.
      break;
    }
    // A lone "-" is no option; it has a meaning just as the value of one, such as --export-csv,
    // and is consumed there before the loop could meet it.
    if (!arg.starts_with("-") || arg == "-") return unexpectedArgument(arg);
    // --option=value is the same as --option value.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    // The split is at the first '=', so the value may contain more of them:
    // "--columns=date=1,numbers=3-8" has the value "date=1,numbers=3-8". Short forms are not
    // split, and "-h=x" is looked up whole and not found.
    const std::string_view name = arg.substr(0, equals);
    const OptionRule* rule = ruleOf(name);
    if (rule == nullptr) return unknownOption(name);
    if (!seen.insert(rule->flag).second) {
      return Error("option " + std::string(rule->flag) + " is given more than once");
    }
    std::string value;
    if (rule->value.empty()) {
      // Tests for the sign itself and not for a value, so "--append=" is refused as well.
      if (equals != std::string_view::npos) {
        return Error("option " + std::string(rule->flag) + " takes no value");
      }
    } else if (equals != std::string_view::npos) {
      // No test for leading dashes here: this is the way to give a value that itself begins with
      // "--".
      value = arg.substr(equals + 1);
    } else if (rule->givesWay) {
      // Any argument with a leading dash is left for the next round, so "--tickets --as-of 5"
      // means the default book. A book whose name starts with a dash needs the "=" form.
      if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("-")) value = argv[++i];
    } else {
      // An option in place of the value means the value was left out.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        return Error("option " + std::string(rule->flag) + " needs " + std::string(rule->value) +
                     " after it");
      }
      // Moving i on consumes the value, so the loop does not take it for an argument of its own.
      value = argv[++i];
    }
    // Refuses "--data=" and an empty argument after --data. A giving-way option may lack its
    // value, but "--tickets=" announces one and is refused too.
    if (!rule->value.empty() && value.empty() &&
        (!rule->givesWay || equals != std::string_view::npos)) {
      return Error("option " + std::string(rule->flag) + " wants " + std::string(rule->value) +
                   ", not ''");
    }
    // This test has to come before the one for an action, since a giving-way row also has an
    // action and would otherwise clash with any other action option.
    if (rule->givesWay) {
      givingWay = rule;
      givingWayValue = !value.empty();
    } else if (rule->action) {
      if (actionFlag) {
        return Error("option " + std::string(rule->flag) + " cannot be combined with " +
                     std::string(*actionFlag));
      }
      actionFlag = rule->flag;
      options.action = *rule->action;
    } else {
      modifiers.push_back(rule);
    }
    // Values are checked in the order given, before the options are matched with the action:
    // "--scale 99 --help" complains about 99, not about --scale having no effect.
    if (Result<void> taken = rule->take(options, value); !taken) return taken.error();
  }
  // Decided after the walk because the other action may come later, as in "--tickets my.csv
  // --add-ticket ...". When it stands alone it supplies the action and needs no value.
  if (givingWay != nullptr && !actionFlag) {
    options.action = *givingWay->action;
  } else if (givingWay != nullptr) {
    // Beside another action the option does nothing but name the book, so "--tickets --tickets-csv
    // out.csv" is an error.
    if (!givingWayValue) {
      return Error("option " + std::string(givingWay->flag) + " needs " +
                   std::string(givingWay->value) + " after it with " + std::string(*actionFlag));
    }
    // From here on it is a modifier like the others and must pass the worksWith check: with
    // --export-csv it is refused, as kUsesTickets lacks that action.
    modifiers.push_back(givingWay);
  }
  // The action is final now. Without any action option it is still the default, so "--append"
  // alone is reported as having no effect with the window.
  for (const OptionRule* rule : modifiers) {
    if ((rule->worksWith & bit(options.action)) == 0) {
      return Error("option " + std::string(rule->flag) + " has no effect with " +
                   std::string(flagOf(options.action)));
    }
  }
  return options;
}

}  // namespace mirrabel
