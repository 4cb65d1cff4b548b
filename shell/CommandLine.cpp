/*
 * Turns the program's arguments into an Options value, or into an Error that holds a message for
 * the user, and supplies the help text. The parser makes one pass from left to right and stops at
 * the first argument it cannot accept. At most one argument may pick the action, while the other
 * options only adjust settings and may stand before or after it. The pairing of --append with its
 * action is checked once the pass is over.
 */
#include "shell/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace mirrabel {

std::string usageText() {
  return "Usage:\n"
         "  mirrabel                            open the analyzer in a window\n"
         "  mirrabel --script FILE              run the actions in FILE without any display, then exit\n"
         "  mirrabel --export-csv FILE          write every stored draw as CSV and exit\n"
         "  mirrabel --export-analyses DIR      write every analysis as CSV files into DIR and exit\n"
         "  mirrabel --import-csv FILE          make the draws of FILE (as --export-csv writes them) the history\n"
         "  mirrabel --import-csv FILE --append add the draws of FILE after the newest stored one\n"
         "  mirrabel --restore-backup           put back the history as it was before its last change\n"
         "  mirrabel --data FILE                use FILE as the history file (default: the per-user file)\n"
         "  mirrabel --time-of-day HH:MM:SS.hh  the clock that seeds the random generator reads this\n"
         "  mirrabel --scale N                  whole-number window scale (default: the largest that fits)\n"
         "  mirrabel --help | --version\n"
         "\n"
         "The draws built into the program are made up, for trying it out; they are\n"
         "not the game's real results. Import real draws from a CSV file with\n"
         "--import-csv FILE, put them in one at a time on the entry screen (\"Enter\n"
         "New or Change Old Data\"), which saves them to the per-user history file,\n"
         "or name a history file of your own with --data FILE.\n";
}

// Settings given twice are not refused: the later --data, --time-of-day or --scale replaces the
// earlier one. Even --help does not end the pass, so a bad argument after it still yields an
// error.
Result<Options> parseCommandLine(int argc, const char* const* argv) {
  Options options;
  bool actionSet = false;
  // A separate flag records that a choice was made, so giving the same action twice is refused as
  // well.
  auto setAction = [&](Options::Action action, std::string_view flag) -> std::optional<Error> {
    if (actionSet) return Error("option " + std::string(flag) + " cannot be combined with another action");
    options.action = action;
    actionSet = true;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances the loop's own index, so the value is not read again as an option. Whatever comes
    // next is taken, even text that starts with dashes: "--data --append" makes "--append" the
    // file name.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    auto missing = [&] { return Error("option " + std::string(arg) + " needs a value"); };
    if (arg == "--help" || arg == "--version") {
      if (auto e = setAction(arg == "--help" ? Options::Action::Help : Options::Action::Version, arg)) return *e;
    } else if (arg == "--restore-backup") {
      if (auto e = setAction(Options::Action::RestoreBackup, arg)) return *e;
    } else if (arg == "--append") {
      options.append = true;
    } else if (arg == "--script" || arg == "--export-csv" || arg == "--export-analyses" ||
               arg == "--import-csv") {
      const auto action = arg == "--script"            ? Options::Action::Script
                          : arg == "--export-csv"      ? Options::Action::ExportCsv
                          : arg == "--export-analyses" ? Options::Action::ExportAnalyses
                                                       : Options::Action::ImportCsv;
      // Runs before the value is fetched, so a second action is reported as a conflict even when
      // its value is absent too.
      if (auto e = setAction(action, arg)) return *e;
      auto path = value();
      if (!path) return missing();
      options.actionPath = *path;
    } else if (arg == "--data") {
      auto path = value();
      if (!path) return missing();
      options.dataFile = *path;
    } else if (arg == "--time-of-day") {
      auto text = value();
      if (!text) return missing();
      const Result<TimeOfDay> time = parseTimeOfDay(*text);
      if (!time) return Error("--time-of-day wants HH:MM:SS.hh, not '" + *text + "'");
      options.timeOfDay = *time;
    } else if (arg == "--scale") {
      auto text = value();
      if (!text) return missing();
      int n = 0;
      auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
      // from_chars stops at the first character it cannot use, so end must be compared too: "2x"
      // gives n = 2 but leaves end at the x. An empty text or a number too large for int sets ec.
      if (ec != std::errc() || end != text->data() + text->size() || n < 1 || n > 16) {
        return Error("--scale wants a whole number 1..16, not '" + *text + "'");
      }
      options.scale = n;
    } else {
      return Error("unknown option '" + std::string(arg) + "' (try --help)");
    }
  }
  // Waits for the end of the loop because --append may come before --import-csv.
  if (options.append && options.action != Options::Action::ImportCsv) {
    return Error("option --append goes with --import-csv FILE");
  }
  return options;
}

}  // namespace mirrabel
