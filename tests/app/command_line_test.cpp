/*
 * Runs argument lists through parseCommandLine and checks what comes back, either filled options
 * or an error message. The tests hand their arguments to parse, which puts the program's name in
 * front as main would receive it. Accepted lists are checked option by option, refused ones by
 * their whole message, so a change of wording in the parser has to be made in the tables here too.
 * Most cases sit in tables walked by a loop, where a failed ASSERT ends the test and leaves the
 * later rows unchecked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace mirrabel {
namespace {

// Takes the list by value, since it inserts the name at the front. Unlike main's argv, the array
// has no null pointer after its last entry, so the parser must go by the count.
Result<Options> parse(std::vector<const char*> args) {
  args.insert(args.begin(), "mirrabel");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  const auto parsed = parse({"--data", "mine.bin", "--time-of-day", "23:59:58.07", "--scale", "3"});
  // Stops here on a refusal, before the result is dereferenced. The streamed message is evaluated
  // only on failure, so error() is not asked of a result that holds options.
  ASSERT_TRUE(parsed) << parsed.error().message();
  const Options& options = *parsed;
  EXPECT_EQ(options.action, Options::Action::Window);
  EXPECT_EQ(options.dataFile, "mine.bin");
  ASSERT_TRUE(options.timeOfDay.has_value());
  EXPECT_EQ(options.timeOfDay->hours, 23);
  EXPECT_EQ(options.timeOfDay->minutes, 59);
  EXPECT_EQ(options.timeOfDay->seconds, 58);
  // The field is two digits of hundredths: .07 gives 7, not 70.
  EXPECT_EQ(options.timeOfDay->hundredths, 7);
  EXPECT_EQ(options.scale, 3);

  // An empty list is valid and opens the window, the action taken when no option names another.
  const auto plain = parse({});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->action, Options::Action::Window);

  const auto script = parse({"--time-of-day", "08:15:30.25", "--script", "run.txt"});
  ASSERT_TRUE(script) << script.error().message();
  EXPECT_EQ(script->action, Options::Action::Script);
  EXPECT_EQ(script->actionPath, "run.txt");
  // A dash in place of a file name is kept as the path and compares equal to kStandardOutput.
  const auto toOutput = parse({"--export-csv", "-"});
  ASSERT_TRUE(toOutput) << toOutput.error().message();
  EXPECT_EQ(toOutput->actionPath, kStandardOutput);
  // --chance needs an action that it affects: with a script it is accepted, while alone, with the
  // window, it is refused in the next test.
  const auto shown = parse({"--chance", "--script", "run.txt"});
  ASSERT_TRUE(shown) << shown.error().message();
  EXPECT_TRUE(shown->chance);
  EXPECT_FALSE(script->chance);
  // --speak goes with both the window and a script, unlike --chance.
  for (const auto& spoken : {parse({"--speak"}), parse({"--script", "run.txt", "--speak"})}) {
    ASSERT_TRUE(spoken) << spoken.error().message();
    EXPECT_TRUE(spoken->speak);
  }
  EXPECT_FALSE(script->speak);
  const auto report = parse({"--data", "mine.bin", "--chance-report-csv", "out"});
  ASSERT_TRUE(report) << report.error().message();
  EXPECT_EQ(report->action, Options::Action::ChanceReportCsv);
  EXPECT_EQ(report->actionPath, "out");
  const auto ids = parse({"--list-ids"});
  ASSERT_TRUE(ids) << ids.error().message();
  EXPECT_EQ(ids->action, Options::Action::ListIds);
  // "-" as the import's file is standard input, in both forms.
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"--import-csv", "-", "--dry-run", "--columns",
                                 "date=1,numbers=3-8"},
        std::vector<const char*>{"--import-csv=-", "--columns=date=1,numbers=3-8", "--dry-run"}}) {
    // The two lists differ in the order of their options as well as in form, and must give the
    // same result. The columns text has equals signs of its own, which stay in the value.
    const auto imported = parse(args);
    ASSERT_TRUE(imported) << imported.error().message();
    EXPECT_EQ(imported->action, Options::Action::ImportCsv);
    EXPECT_EQ(imported->actionPath, kStandardInput);
    EXPECT_TRUE(imported->dryRun);
    EXPECT_EQ(imported->columns, "date=1,numbers=3-8");
  }
  const auto plainImport = parse({"--import-csv", "draws.csv"});
  ASSERT_TRUE(plainImport);
  EXPECT_FALSE(plainImport->dryRun);
  // No value at all, rather than an empty text, tells that --columns was not given.
  EXPECT_EQ(plainImport->columns, std::nullopt);
}

TEST(CommandLine, RefusesWithOneLine) {
  // Of two actions that clash, the message refuses the later one and names the earlier. An option
  // without effect is named first wherever it stands: --scale comes before --script in one row and
  // after --export-csv in another.
  const struct {
    // A missing value and an empty one are told apart: --data followed by --script "needs FILE
    // after it", while --data with an empty text "wants FILE, not ''". Giving an option twice is
    // refused even when both values are the same.
    std::vector<const char*> args;
    // The escape byte put into --data must come back as the four visible characters \x1b, so the
    // message stays on one line of plain text.
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (try --help)"},
      {{""}, "unexpected argument '': the program takes options only (try --help)"},
      {{"--da\x1bta"}, "unknown option '--da\\x1bta' (did you mean --data?)"},
      {{"--export-csv"}, "option --export-csv needs FILE after it"},
      {{"--data", "--script", "x"}, "option --data needs FILE after it"},
      {{"--data", ""}, "option --data wants FILE, not ''"},
      {{"--script", ""}, "option --script wants FILE, not ''"},
      {{"--data", "a", "--data", "b"}, "option --data is given more than once"},
      {{"--scale", "2", "--scale", "2"}, "option --scale is given more than once"},
      {{"--scale", "2", "--script", "x"}, "option --scale has no effect with --script"},
      {{"--export-csv", "x", "--scale", "2"}, "option --scale has no effect with --export-csv"},
      {{"--chance-report", "--scale", "2"}, "option --scale has no effect with --chance-report"},
      {{"--chance"}, "option --chance has no effect with the window"},
      {{"--export-csv", "-", "--speak"}, "option --speak has no effect with --export-csv"},
      {{"--speak=yes"}, "option --speak takes no value"},
      {{"--chance-report", "--chance-report-csv", "d"},
       "option --chance-report-csv cannot be combined with --chance-report"},
      {{"--time-of-day", "08:15:30.25", "--export-analyses", "d"},
       "option --time-of-day has no effect with --export-analyses"},
      {{"--list-ids", "--data", "x"}, "option --data has no effect with --list-ids"},
      {{"--help", "--data", "x"}, "option --data has no effect with --help"},
      {{"--script", "a", "--export-csv", "b"},
       "option --export-csv cannot be combined with --script"},
      {{"--time-of-day", "24:00:00.00"}, "--time-of-day wants HH:MM:SS.hh, not '24:00:00.00'"},
      {{"--time-of-day", "8:15:30.25"}, "--time-of-day wants HH:MM:SS.hh, not '8:15:30.25'"},
      {{"--scale", "0"}, "--scale wants a whole number 1..16, not '0'"},
      {{"--scale", "2x"}, "--scale wants a whole number 1..16, not '2x'"},
      {{"--help", "--version"}, "option --version cannot be combined with --help"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.args);
    // Ends the test if the list was accepted, since error() below needs a refused result.
    ASSERT_FALSE(parsed) << c.message;
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

// Every option with a value also takes it after "=", "--" ends the options,
// and --help and --version have their one-letter forms.
TEST(CommandLine, TakesTheUsualOptionForms) {
  const struct {
    std::vector<const char*> args;
    Options::Action action;
    // Empty for the actions that take no file, such as Help or ListBackups.
    std::string actionPath;
    std::optional<std::string> dataFile;
  } cases[] = {
      {{"-h"}, Options::Action::Help, "", std::nullopt},
      {{"-V"}, Options::Action::Version, "", std::nullopt},
      {{"--export-csv=out.csv"}, Options::Action::ExportCsv, "out.csv", std::nullopt},
      {{"--data=mine.bin", "--export-csv", "-"}, Options::Action::ExportCsv, "-", "mine.bin"},
      // Only the first "=" parts the option from its value.
      {{"--data=a=b.bin", "--list-backups"}, Options::Action::ListBackups, "", "a=b.bin"},
      // Joined to its option, a value may start with dashes.
      {{"--script=--odd.txt"}, Options::Action::Script, "--odd.txt", std::nullopt},
      {{"--"}, Options::Action::Window, "", std::nullopt},
      {{"--list-ids", "--"}, Options::Action::ListIds, "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.args);
    // The failure text reads the first argument, so a row here must hold at least one; the empty
    // list is tried in ReadsEveryOption instead.
    ASSERT_TRUE(parsed) << c.args.front() << ": " << parsed.error().message();
    EXPECT_EQ(parsed->action, c.action) << c.args.front();
    EXPECT_EQ(parsed->actionPath, c.actionPath) << c.args.front();
    EXPECT_EQ(parsed->dataFile, c.dataFile) << c.args.front();
  }
  // A joined value goes through the same conversion as a separate one: a number for --scale, four
  // fields for the time.
  const auto joined = parse({"--scale=3", "--time-of-day=08:15:30.25"});
  ASSERT_TRUE(joined) << joined.error().message();
  EXPECT_EQ(joined->scale, 3);
  ASSERT_TRUE(joined->timeOfDay.has_value());
  EXPECT_EQ(joined->timeOfDay->hundredths, 25);
  const auto backtest = parse({"--backtest", "--methods=overdue,random", "--from=300", "--to=400"});
  ASSERT_TRUE(backtest) << backtest.error().message();
  // The vectors are compared in order, so the methods must come back as they were listed between
  // the commas.
  EXPECT_EQ(backtest->methods, (std::vector<PickMethod>{PickMethod::Overdue, PickMethod::Random}));
  EXPECT_EQ(backtest->fromDraw, 300);
  EXPECT_EQ(backtest->toDraw, 400);
}

TEST(CommandLine, RefusesTheFormsThatCannotBeMeant) {
  // Both spellings of an option count as one: -h with --help, or --data=a with --data b, is a
  // repeat, and the message uses the long name. After "--" even --help is a plain argument, and is
  // refused as such.
  const struct {
    // A single dash is no short form of a long name: -data and -help are refused, though with the
    // double-dash option as a hint, while -x resembles nothing and gets the pointer to --help.
    std::vector<const char*> args;
    // The hint depends on the full set of options. --export begins two of them and both are named,
    // so a new option that begins with --export or --restore, or lies near one of the
    // misspellings, may change these texts. In --scipt=x the value is cut off before the name is
    // looked up.
    std::string message;
  } cases[] = {
      {{"--help=x"}, "option --help takes no value"},
      {{"--append=yes", "--import-csv", "a"}, "option --append takes no value"},
      {{"--dry-run", "--export-csv", "a"}, "option --dry-run has no effect with --export-csv"},
      {{"--columns", "date=1", "--restore-backup"},
       "option --columns has no effect with --restore-backup"},
      {{"--data=", "--list-backups"}, "option --data wants FILE, not ''"},
      {{"--data=a", "--data", "b"}, "option --data is given more than once"},
      {{"-h", "--help"}, "option --help is given more than once"},
      {{"--scale=0"}, "--scale wants a whole number 1..16, not '0'"},
      {{"--", "--help"},
       "unexpected argument '--help': the program takes options only (try --help)"},
      {{"history.bin"},
       "unexpected argument 'history.bin': the program takes options only (try --help)"},
      {{"-"}, "unexpected argument '-': the program takes options only (try --help)"},
      {{"-x"}, "unknown option '-x' (try --help)"},
      {{"-data", "x"}, "unknown option '-data' (did you mean --data?)"},
      {{"-help"}, "unknown option '-help' (did you mean --help?)"},
      {{"--frobnicate"}, "unknown option '--frobnicate' (try --help)"},
      // A misspelt long option: the nearest ones, or every one it begins.
      {{"--exprot-csv", "x"}, "unknown option '--exprot-csv' (did you mean --export-csv?)"},
      {{"--hepl"}, "unknown option '--hepl' (did you mean --help?)"},
      {{"--asof", "3"}, "unknown option '--asof' (did you mean --as-of?)"},
      {{"--chance-reprot"}, "unknown option '--chance-reprot' (did you mean --chance-report?)"},
      {{"--scipt=x"}, "unknown option '--scipt' (did you mean --script?)"},
      {{"--export", "x"},
       "unknown option '--export' (did you mean --export-csv or --export-analyses?)"},
      {{"--restore"},
       "unknown option '--restore' (did you mean --restore-backup or --restore-built-in?)"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.args);
    ASSERT_FALSE(parsed) << c.message;
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

}  // namespace
}  // namespace mirrabel
