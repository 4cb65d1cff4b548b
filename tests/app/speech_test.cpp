/*
 * Checks what the program says for its screens, menus and dialogs, and how it hands speech to the
 * speech service. The screen tests run script lines followed by a speech line, which writes what
 * was said since the previous one to a file that is read back line by line. Tables of expected
 * lines run each row on a program started afresh and compare only the last lines; a derived
 * fixture swaps in a small made history whose figures can be worked out by hand. The dispatcher
 * tests load a speech library by name and steer a fake one through environment variables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/SpeechDispatcher.h"
#include "app/SpeechSwitch.h"
#include "driven_program.h"
#include "file_contents.h"
#include "history/fixture_history.h"
#include "platform/Menu.h"
#include "scoped_env.h"

namespace mirrabel::testing {
namespace {

using fixtures::fileText;

// The macro must expand to a string literal, because the compiler joins it to the file name that
// follows it.
const std::string kFakeService = MIRRABEL_FAKE_SPEECH_DIR "/libspeechd.so.2";

// A final newline adds no empty line: "a\nb\n" gives two lines and an empty text gives none, which
// the checks for silence rely on.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using ::testing::AllOf;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::StartsWith;

// A row of a table of what the screens say: a script run on a fresh start,
// and the last lines it made the program say.
struct Spoken {
  // Shown in the trace of a failure, to tell which row it came from.
  std::string what;
  std::string script;
  // A plain string in a row must match the whole line, while StartsWith and HasSubstr leave part
  // of it open. Lines said earlier than these are not checked.
  std::vector<Matcher<std::string>> last;
};

// The program driven by script lines, with what it said read back through
// a speech line.
class SpokenScreens : public DrivenProgramTest {
 public:
  // Runs the lines, then a speech line; returns what was said since the last.
  std::vector<std::string> said(const std::string& script = "") {
    const std::filesystem::path file = folder_.path() / "said.txt";
    // The newline in front ends a script that has no line end of its own. Each call names the same
    // file, so the speech line has to replace the old text: a second call with nothing said in
    // between expects no lines.
    run(script + "\nspeech " + file.string() + "\n");
    return linesOf(fileText(file));
  }
  // Runs each row's script on a program started afresh (with a known random
  // set) and checks what was said last.
  void expectSaid(const std::vector<Spoken>& table) {
    for (const Spoken& row : table) {
      SCOPED_TRACE(row.what);
      startAgain();
      // Has to follow the restart, since the set belongs to the state of the program just started.
      // The numbers are out of order on purpose of the check: the generator's row expects them
      // said as 3, 9, 17, 22, 40 and 51.
      state().randomSet = {40, 3, 17, 51, 9, 22};
      const std::vector<std::string> lines = said(row.script);
      // Guards the iterator below: with two lines said and three expected, end() minus 3 would
      // point before the first line. A failure here leaves the function, so the rows after it are
      // not run.
      ASSERT_GE(lines.size(), row.last.size());
      const auto from = lines.end() - static_cast<std::ptrdiff_t>(row.last.size());
      EXPECT_THAT(std::vector<std::string>(from, lines.end()), ElementsAreArray(row.last));
    }
  }
  // Virtual so that the same table check can run on another history.
  virtual void startAgain() { restart(); }

 protected:
  // Finds the item by its command, not by its place, and reads it from the main window's menu
  // whichever screen is open. The item must exist, as the result of find is dereferenced.
  std::string speechItemText() {
    const ui::Menu& menu = system().mainWindow()->menu();
    return menu.item(*menu.find(cmd::kSpeakScreens))->text;
  }
};

// Each call of said() returns only what is new since the call before, so the steps of this test
// depend on their order. The first call returns what the start itself said.
TEST_F(SpokenScreens, AScreenIsSaidByItsCaptionFiguresAndFocusedButtonAndTheFocusAsItMoves) {
  EXPECT_EQ(said(), (std::vector<std::string>{
                        "Quorvane 'Mirrabel' Analyzer",
                        "1014 draws, the newest on Saturday December 21, 1996.",
                        "Frequency Analyses",
                    }));
  EXPECT_EQ(said("button 1000\nkey Tab\nkey BackTab"),
            (std::vector<std::string>{
                "Frequency Analyzer",
                "Past 2 Years, 208 draws: 15 was drawn most often, 38 times, and 49 least often, "
                "17 times.",
                "2 Years",
                "1 Year",
                "2 Years",
            }));
  // A choice says the new figures only; nothing said, nothing written.
  EXPECT_EQ(said("button 721").at(0).substr(0, 71),
            "Past 6 Weeks, 12 draws: 14 and 16 were drawn most often, 5 times each, ");
  EXPECT_EQ(said(), std::vector<std::string>{});
  // Escape leaves: the screen beneath is said whole again.
  EXPECT_EQ(said("key Escape"), (std::vector<std::string>{
                                    "Quorvane 'Mirrabel' Analyzer",
                                    "1014 draws, the newest on Saturday December 21, 1996.",
                                    "Frequency Analyses",
                                }));
}

TEST_F(SpokenScreens, MenusAndDialogsAreReadAsTheKeysReachThem) {
  // Takes away the words of the start, so that the lists below hold only what the keys caused.
  said();
  // One line for each key: F10 reaches the first menu of the bar, Right the next one, and Down
  // opens that menu's pop-up on its first item.
  EXPECT_EQ(said("key F10\nkey Right\nkey Down"),
            (std::vector<std::string>{"About menu", "Speech menu", "Stop Speaking"}));
  // Out of the pop-up, then of the menu: the focus is back on the button.
  EXPECT_EQ(said("key Escape\nkey Escape"),
            (std::vector<std::string>{"Speech menu", "Frequency Analyses"}));
  EXPECT_EQ(said("menu 12"), (std::vector<std::string>{"About", "Quorvane 'Mirrabel 6/51' Analyzer",
                                                       "for the Linux Desktop", "OK"}));
  EXPECT_EQ(said("key Enter"), std::vector<std::string>{}) << "a closing dialog says nothing";
}

TEST_F(SpokenScreens, TheSpeechItemFallsSilentAndComesBackSayingTheScreen) {
  said("button 1009");
  EXPECT_EQ(speechItemText(), kStopSpeakingText);
  // Leaving the generator says the main window again, with the focus on the button that opened the
  // screen. "Speech off" is still said, as the last words before the silence.
  EXPECT_EQ(said("button 1013\nmenu 13"),
            (std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer",
                                      "1014 draws, the newest on Saturday December 21, 1996.",
                                      "Random Generator", "Speech off"}));
  EXPECT_EQ(speechItemText(), kSpeakScreensText);
  // What happens during the silence is not kept for later: the next call returns only the words
  // that follow the switch back on. The focus named there is Frequency Analyses, the button behind
  // command 1000 used here.
  EXPECT_EQ(said("button 1000\nkey Tab\nbutton 1013"), std::vector<std::string>{});
  EXPECT_EQ(said("menu 13"), (std::vector<std::string>{
                                 "Speech on",
                                 "Quorvane 'Mirrabel' Analyzer",
                                 "1014 draws, the newest on Saturday December 21, 1996.",
                                 "Frequency Analyses",
                             }));
  EXPECT_EQ(speechItemText(), kStopSpeakingText);
}

// The shipped draws, whose figures the screens' own descriptions state.
TEST_F(SpokenScreens, EachScreenSaysTheFiguresOfTheShippedDraws) {
  // A row with a single matcher checks only the last line said, such as new figures after a
  // choice. The backtest covers draws 807 to 1014, which is 1014 - 807 + 1 = 208 draws, or two
  // years. Its first pick needs 208 draws before it, hence draw 209, and looking back from draw
  // 100 leaves nothing to score. In the row worked with the keys, taking out 11 leaves five
  // numbers; two Downs reach Number 2, and Space makes it the sixth.
  const std::vector<Spoken> table{
      {"main window as of a draw",
       "asof 950",
       {"Looking back from draw 950 of 1014, Saturday May 11, 1996."}},
      {"Frequency Analyzer",
       "button 1000",
       {"Frequency Analyzer",
        "Past 2 Years, 208 draws: 15 was drawn most often, 38 times, and 49 least often, 17 "
        "times.",
        "2 Years"}},
      {"Conjunction Analyzer",
       "button 1002",
       {"Conjunction Analyzer",
        AllOf(StartsWith("Past 2 Years, 208 draws: 1 was drawn 20 times; with it "),
              HasSubstr(" most often, 4 times each, and ")),
        "2 Years"}},
      {"'OVERDUE' Chart",
       "button 1003",
       {"'OVERDUE' Chart", "Most overdue: 21, rated 9.9; least: 14, rated 0.0, of 0 to 10.",
        "Exit"}},
      {"frequency chart dates",
       "button 1004",
       {"Frequency Chart - Select Date", "Saturday December 21, 1996, draw 1014.", "View Chart"}},
      {"Frequency Chart",
       "button 1004\nbutton 1020",
       {"Frequency Chart",
        "From the first draw to Saturday December 21, 1996, 1014 draws: 28 was drawn most "
        "often, 146 times, and 51 least often, 63 times.",
        "Exit"}},
      {"entry dates on the next draw",
       "button 1006\nkey Right",
       {"Wednesday December 25, 1996, the next draw, 1015."}},
      {"entry screen",
       "button 1006\nbutton 1020",
       {"Enter New Data",
        "Draw 1014, Saturday December 21, 1996: 11, 14, 15, 28, 29 and 47 chosen; the draw can "
        "be saved.",
        "Save New Data and Exit"}},
      {"entry screen, a number taken out",
       "button 1006\nbutton 1020\npick 11",
       {"Draw 1014, Saturday December 21, 1996: 14, 15, 28, 29 and 47 chosen, 1 more to "
        "choose."}},
      {"entry screen, a number chosen with the keys",
       "button 1006\nbutton 1020\npick 11\nkey Down\nkey Down\nkey Space",
       {"Number 1", "Number 2",
        "Draw 1014, Saturday December 21, 1996: 2, 14, 15, 28, 29 and 47 chosen; the draw can "
        "be saved.",
        "Number 2, chosen"}},
      {"trend graph dates",
       "button 1007",
       {"Archives - Trend Graph Select Date", "Saturday October 18, 1986, draw 1.", "View Graph"}},
      {"Random Numbers Generator",
       "button 1009",
       {"Random Numbers Generator", "The random numbers: 3, 9, 17, 22, 40 and 51.",
        "Generate New Random Numbers"}},
      {"Backtest",
       "key T",
       {"Backtest", "Backtest of draws 807 to 1014, 208 draws.",
        StartsWith("The most matches a draw: "), HasSubstr("beat"), "2 Years"}},
      {"Backtest before draw 209",
       "asof 100\nkey T",
       {"Backtest - as of Saturday March 19, 1988 (draw 100)",
        "No draw to score yet: the picks start at draw 209, after two full years of draws.",
        "2 Years"}},
  };
  expectSaid(table);
}

// 206 draws of 1 to 6, then 7 with five others twice: figures worked out
// by hand.
class SpokenFixture : public SpokenScreens {
 protected:
  void startAgain() override {
    // With the 206 draws before them, these two make 208, exactly the past two years. The numbers
    // drawn are 1 to 6, 7, and five others in each of the last two draws: 6 + 1 + 10 = 17, so 51 -
    // 17 = 34 were never drawn. Number 1 was last drawn two draws before the newest.
    restartOn(fixtures::historyEndingWith({{7, 10, 20, 30, 40, 50}, {7, 11, 21, 31, 41, 51}}));
  }
};

// Number 7 comes in 2 of 208 draws, 0.96%, where chance gives 6 / 51 = 11.76%, or 208 * 6 / 51 =
// 24.5 draws. The shorter periods hold the same two draws among fewer: 2 / 104 = 1.92% for a year
// and 2 / 12 = 16.67% for six weeks.
TEST_F(SpokenFixture, EachScreenSaysTheFiguresOfAHistoryMadeForIt) {
  // The tested number is chosen as each screen lets a user choose it: the
  // Number to Test menu, or a click on its column or band.
  const std::vector<Spoken> table{
      {"Frequency Analyzer",
       "button 1000",
       {"Past 2 Years, 208 draws: 1, 2, 3, 4, 5 and 6 were drawn most often, 206 times each, and "
        "34 numbers never.",
        "2 Years"}},
      {"Frequency Analyzer with chance",
       "chance on\nbutton 1000",
       {StartsWith("Past 2 Years, 208 draws: 1, 2, 3, 4, 5 and 6 were drawn most often"),
        AllOf(StartsWith("Chance alone: 51 outside the band of one number, where chance puts "),
              HasSubstr("; 51 outside the band of all of them, chance ")),
        StartsWith("The evidence against chance over every draw is "), "2 Years"}},
      {"Regression Analyzer",
       "button 1001\nmenu 607",
       {"Number 7 was drawn in 0.96% of the 208 draws of the past 2 years, 11.76% by chance; "
        "its line rises, correlation 0.1690.",
        "Over the shorter periods: 1 Year 1.92%, 6 Months 3.85%, 3 Months 7.69%, 6 Weeks "
        "16.67%."}},
      {"Conjunction Analyzer",
       "button 1002\nclick 126 200",
       {"Past 2 Years, 208 draws: 7 was drawn twice; with it 10 numbers most often, once each, "
        "and 40 numbers never."}},
      {"Patterns, a number of every row",
       "button 1005",
       {"Patterns",
        "Number 1 in the two years' 208 draws: drawn 206 times, the last time 2 draws ago.",
        "Exit"}},
      {"Patterns, the number of the newest draw",
       "button 1005\nclick 300 72",
       {"Number 7 in the two years' 208 draws: drawn twice, the last time in the newest draw."}},
      {"Skipping Habit Table",
       "button 1008\nmenu 607",
       {"Number 7, Past 2 Years, 208 draws: 2 skips, most often of 0 draws (once), the longest "
        "of 99 draws or more."}},
      {"Trend Graph",
       "button 1007\nbutton 1020\nmenu 607",
       {"Number 7 from Saturday October 18, 1986 over 208 draws, to Saturday April 1, 1989: "
        "drawn twice, where chance gives 24.5; its line ends below where it started."}},
  };
  // The two skips of number 7 are the 206 draws before it first came, said as 99 or more, and the
  // 0 draws between its two appearances. It came with ten different numbers once each, which
  // leaves 50 - 10 = 40 that never came with it.
  expectSaid(table);
}

// A screen added without the function that words its figures would open in
// silence but for its caption.
TEST(SpokenRows, EveryScreenRowWordsItsFigures) {
  for (const ScreenRow& row : screenRows()) {
    // EXPECT lets the loop go on, so one run lists the caption of every row that lacks the
    // function.
    EXPECT_NE(row.sentences, nullptr) << row.caption;
  }
}

TEST(SpeechDispatcher, SaysInOneLineWhyItCannotSpeak) {
  struct Case {
    std::string what;
    std::string library;
    // With nullopt the variable is unset for the case, so the service is not told to refuse.
    std::optional<std::string> refusal;
    // The whole message, except for "another library", where it is only the ending.
    std::string message;
  };
  // The three cases fail at different steps: the library is not found, it loads but has no
  // spd_open2, or it has the function and the service refuses. The refusal holds a line break that
  // the message turns into a space, which keeps the message on one line.
  const std::vector<Case> cases{
      {"no library", "libmirrabel-no-such-speech.so.2", std::nullopt,
       "cannot speak: libmirrabel-no-such-speech.so.2: cannot open shared object file: No such "
       "file or directory (the package speech-dispatcher brings it); the program goes on without "
       "speech"},
      {"another library", "libz.so.1", std::nullopt,
       "undefined symbol: spd_open2; the program goes on without speech"},
      {"the service refuses", kFakeService, "no\nsound card",
       "cannot speak: the speech service did not answer: no sound card; the program goes on "
       "without speech"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the library is opened and put back at the end of each pass, so that one case's
    // refusal does not reach the next.
    const ScopedEnv refusal("MIRRABEL_TEST_SPEECH_REFUSE", c.refusal);
    const Result<std::unique_ptr<Voice>> voice = openSpeechDispatcher(c.library.c_str());
    ASSERT_FALSE(voice);
    // The loader names the library it found by its path, which differs from
    // one machine to another.
    if (c.what == "another library") {
      EXPECT_TRUE(voice.error().message().starts_with("cannot speak: "));
      EXPECT_TRUE(voice.error().message().ends_with(c.message)) << voice.error().message();
    } else {
      EXPECT_EQ(voice.error().message(), c.message);
    }
  }
}

TEST(SpeechDispatcher, GivesTheServiceEachMomentAsOneText) {
  TempFolder folder;
  const std::filesystem::path log = folder.path() / "spoken.txt";
  const ScopedEnv logged("MIRRABEL_TEST_SPEECH_LOG", log.string());
  // Unset explicitly, so that a value inherited from the surrounding environment cannot make the
  // fake service refuse.
  const ScopedEnv refusal("MIRRABEL_TEST_SPEECH_REFUSE", std::nullopt);
  Result<std::unique_ptr<Voice>> voice = openSpeechDispatcher(kFakeService.c_str());
  ASSERT_TRUE(voice) << voice.error().message();
  (*voice)->speak({"Frequency Analyzer", "Past 2 Years, 208 draws.", "2 Years"});
  (*voice)->speak({"1 Year"});
  // Three sentences in one call become one line joined by spaces, and the second call starts a new
  // line. The log is read while the voice is still open, so the text must have been written by the
  // time speak returns.
  EXPECT_EQ(fileText(log), "Frequency Analyzer Past 2 Years, 208 draws. 2 Years\n1 Year\n");
}

}  // namespace
}  // namespace mirrabel::testing
