/*
 * Runs the My Tickets screen and its New Ticket picker against a made-up history whose matches can
 * be counted by hand. A test usually writes the ticket book first, then drives the program by
 * script and checks texts at fixed pixels, lines in the drawing log, the state and the book on
 * disk. Changes to the book are compared as whole file texts, and after a save or a removal the
 * backup must hold the text from before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScreenSentences.h"
#include "app/StateJson.h"
#include "app/driven_program.h"
#include "entry_screen_script.h"
#include "file_contents.h"
#include "history/TicketBookFile.h"
#include "history/fixture_history.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;

// Shares no number with the fillers in residueHistory, so draw k matches this ticket in exactly k
// mod 7 numbers.
constexpr Draw kPlayed{4, 9, 33, 36, 39, 47};
// An empty last means a ticket without an end: one with first 200 and no last is played from draw
// 200 on. The cost may be left empty too.
constexpr const char* kHeader = "name,n1,n2,n3,n4,n5,n6,first,last,cost\n";

// 230 draws; draw k holds k mod 7 of the numbers 4 9 33 36 39 47, the rest
// from 1 2 3 5 6 7.
DrawHistory residueHistory() {
  constexpr Draw others{1, 2, 3, 5, 6, 7};
  std::vector<Draw> draws;
  for (int k = 1; k <= 230; ++k) {
    Draw drawn{};
    for (std::size_t j = 0; j < 6; ++j) {
      // Draw 10 has 10 mod 7 = 3, so it takes 4, 9 and 33 from the ticket and 5, 6 and 7 from the
      // fillers. Each j picks from one list or the other, so no number comes twice.
      drawn[j] = static_cast<int>(j) < k % 7 ? kPlayed[j] : others[j];
    }
    // Mixing the lists breaks the order: draw 10 reads 4 9 33 5 6 7 until it is sorted.
    sortAscending(drawn);
    draws.push_back(drawn);
  }
  return fixtures::historyOf(draws);
}

// The program starts on the 230 made-up draws, so the next draw to play is 231.
class MyTicketsTest : public ::testing::Test {
 protected:
  MyTicketsTest() : program_(residueHistory()) {}

  fs::path book() const {
    return program_.historyFile().parent_path() / "draw_history.bin.tickets.csv";
  }
  void writeBook(const std::string& lines) {
    // The stream is a temporary that replaces the file and closes at the end of the statement, so
    // the book is complete on disk before the next script runs.
    std::ofstream(book()) << std::string(kHeader) + lines;
  }
  // Asks for the active log on each call, so it reads the screen that is active after the latest
  // script.
  std::string text(int x, int y) { return onlyText(program_.activeLog(), x, y); }

  DrivenProgram program_;
};

TEST_F(MyTicketsTest, TheChosenTicketsFiguresStandAtTheirPixels) {
  writeBook("mine,4,9,33,36,39,47,10,103,\nother,1,2,3,5,6,7,1,,\n");
  program_.run("key K\n");
  ASSERT_EQ(program_.caption(), "My Tickets");
  EXPECT_EQ(text(12, 7), "Ticket 1 of 2: mine");
  EXPECT_EQ(text(12, 25), "Numbers 4 9 33 36 39 47; played for Draws 10..103: 94 Draws so far");
  EXPECT_EQ(text(470, 7), "Newest 94 Draws");
  // Draws 10..103: 13 draws of each residue, and 101, 102, 103 give 3, 4, 5
  // once more. Chance over 94 draws from 1..49, worked out with exact
  // fractions: 94 C(6, m) C(43, 6 - m) / C(49, 6), and each count's
  // binomial 95 % range.
  const char* draws[] = {"13", "13", "13", "14", "14", "14", "13"};
  // Compared as text, so the rounding counts: for no match, 94 * C(43, 6) / C(49, 6) is about
  // 40.98 and has to read 41.0.
  const char* chance[] = {"41.0", "38.8", "12.4", "1.66", "0.091", "0.0017", "6.7e-06"};
  const char* bands[] = {"32-50", "30-48", "6-19", "0-5", "0-1", "0-0", "0-0"};
  for (int m = 0; m <= 6; ++m) {
    SCOPED_TRACE(m);
    const int x = 130 + 70 * m;
    EXPECT_EQ(text(x, 244), std::to_string(m));
    EXPECT_EQ(text(x, 262), draws[m]);
    EXPECT_EQ(text(x, 280), chance[m]);
    EXPECT_EQ(text(x, 298), bands[m]);
  }
  // The total of 285 against chance's 69.06, its exact range 55..84.
  EXPECT_EQ(text(12, 318),
            "Total 285 Matches; Chance 69.1, 95% 55..84; p < 1e-30 for this Ticket at one Look");
  // Draws 13, 20 and so on up to 97 match all six numbers; among equals the newest is named.
  EXPECT_EQ(text(12, 336), "Best 6 Matches, in Draw 97, Wednesday March  9, 1988");

  // Draw 10 holds 4, 9 and 33: their marks in the picture's first column,
  // and its bar of three matches, red; draw 11's of four, one column on.
  const gfx::DrawingLog& log = program_.activeLog();
  for (int row = 0; row < 6; ++row) {
    // Each of the six numbers has a row 16 pixels high. Draw 10 marks the first three rows and
    // must leave the others bare.
    const int top = 46 + 16 * row;
    EXPECT_EQ(hasLine(log, 61, top + 3, 61, top + 13, {gfx::PenStyle::Solid, 2, palette::red}),
              row < 3)
        << row;
  }
  // A bar rises 12 pixels from y = 226 for each match: three reach 190 and four reach 178. A draw
  // takes 2 pixels of width here.
  EXPECT_TRUE(hasLine(log, 61, 226, 61, 190, {gfx::PenStyle::Solid, 2, palette::red}));
  EXPECT_TRUE(hasLine(log, 63, 226, 63, 178, {gfx::PenStyle::Solid, 2, palette::red}));
  EXPECT_TRUE(linesFrom(log, 69, 226).empty()) << "draw 13 matched nothing";
  // What is said in place of the picture.
  EXPECT_EQ(
      myTicketsSentences(program_.state()),
      (std::vector<std::string>{
          "Ticket 1 of 2, mine: 4 9 33 36 39 47, played for draws 10 to 103, 94 draws so far.",
          "Total 285 matches, where chance gives 69.1; p < 1e-30 for this ticket at one look.",
          "Best 6 matches, in draw 97."}));
  // The evidence shows with chance alone.
  EXPECT_TRUE(textsAt(log, 12, 354).empty());
  program_.run("chance on\n");
  // rfind with position 0 looks at the very start alone, so this asks for a prefix and leaves the
  // rest of the line open.
  EXPECT_EQ(onlyText(program_.activeLog(), 12, 354).rfind("Evidence ", 0), 0u);

  // As of draw 50 the ticket has played draws 10..50 only.
  program_.run("button 1013\nasof 50\nkey K\n");
  // 50 - 10 + 1 = 41: later draws do not count, though the range still reads 10..103.
  EXPECT_EQ(text(12, 25), "Numbers 4 9 33 36 39 47; played for Draws 10..103: 41 Draws so far");
}

TEST_F(MyTicketsTest, TicketsAreChosenByButtonAndByNameAndTheStateSaysWhich) {
  writeBook("a,4,9,33,36,39,47,1,,\nb,1,2,3,5,6,7,200,,\nc,4,9,33,1,2,3,20,30,\n");
  program_.run("key K\n");
  EXPECT_EQ(program_.state().selectedTicket, "a");
  program_.run("button 1042\nbutton 1042\n");
  EXPECT_EQ(text(12, 7), "Ticket 3 of 3: c");
  // Forward from the last ticket wraps to the first, and one step back from there wraps to the
  // last.
  program_.run("button 1042\n");
  EXPECT_EQ(text(12, 7), "Ticket 1 of 3: a");
  program_.run("button 1041\n");
  EXPECT_EQ(text(12, 7), "Ticket 3 of 3: c");
  program_.run("ticket b\n");
  EXPECT_EQ(text(12, 7), "Ticket 2 of 3: b");
  const std::string state = stateJson(program_.state(), program_.system());
  // The closing brace in the pattern also requires the entry to be the last of its object.
  EXPECT_NE(state.find(",\"selectedTicket\":\"b\"}"), std::string::npos) << state;
  // The history ends at draw 230, so 200..230 makes 31 draws.
  EXPECT_EQ(text(12, 25), "Numbers 1 2 3 5 6 7; played from Draw 200 on: 31 Draws so far");
  const ScriptOutcome missing = program_.tryRun("ticket nobody\n");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.message, "test.txt:1: no ticket of the book is named 'nobody'");
  // The choice outlives the screen, which alone shows it in the state.
  program_.run("button 1013\n");
  EXPECT_EQ(stateJson(program_.state(), program_.system()).find("selectedTicket"),
            std::string::npos);
  program_.run("key K\n");
  EXPECT_EQ(text(12, 7), "Ticket 2 of 3: b");

  // Every draw of a, 230: two draws a column, each column the better of its two.
  program_.run("ticket a\nbutton 1044\n");
  EXPECT_EQ(text(470, 7), "All 230 Draws");
  EXPECT_EQ(text(488, 64), "A Column: 2 Draws");
  // The first column joins draws 1 and 2, with one and two matches. The better one gives 24
  // pixels, from 226 up to 202, and two matches are dark blue where three were red.
  EXPECT_TRUE(hasLine(program_.activeLog(), 61, 226, 61, 202,
                      {gfx::PenStyle::Solid, 2, palette::darkBlue}));
  program_.run("button 1043\n");
  EXPECT_EQ(text(470, 7), "Newest 208 Draws");
  // 230 - 208 + 1 = 23 is the oldest draw of the newest 208.
  EXPECT_EQ(text(60, 230), "Draw 23");
}

TEST_F(MyTicketsTest, AnEmptyOrBrokenBookSaysSoAndTakesNoChange) {
  // No book has been written yet; a missing file counts as an empty book, not as a broken one.
  program_.run("key K\n");
  EXPECT_EQ(text(12, 7), "No Ticket Yet");
  EXPECT_EQ(text(12, 43), "Press New Ticket to choose the six numbers you play.");
  program_.run("button 1013\n");

  writeBook("a,1,2,3,4,5,5,1,,\n");
  const std::string broken = fixtures::fileText(book());
  program_.run("key K\n");
  EXPECT_EQ(text(12, 7), "The Ticket Book Cannot Be Used");
  // Wrapped at a blank: the file and the line come first.
  EXPECT_EQ(text(12, 43).rfind(book().string() + ":2: the number 5 comes twice;", 0), 0u)
      << text(12, 43);
  const ScriptOutcome refused = program_.tryRun("button 1045\n");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.message.find("Ticket Book Not Used: "), std::string::npos) << refused.message;
  EXPECT_EQ(program_.dialogCaption(), "Ticket Book Not Used");
  // A book that cannot be used must not be written over, so its text has to be the same after the
  // refused button.
  EXPECT_EQ(fixtures::fileText(book()), broken);
}

TEST_F(MyTicketsTest, ThePickerTakesClicksAndKeysAndSavesIntoTheBook) {
  writeBook("a,1,2,3,5,6,7,1,,\n");
  program_.run("key K\nbutton 1045\n");
  ASSERT_EQ(program_.caption(), "New Ticket");
  // The next draw after the newest, 230, from then on.
  EXPECT_EQ(text(360, 125), "First Draw: 231");
  EXPECT_EQ(text(360, 240), "Last Draw: none");
  // 4 and 11 by the keyboard: the first arrow shows the focus cell on 1,
  // Down thrice reaches 4; Right moves a column, to 11.
  program_.run("key Down\nkey Down\nkey Down\nkey Down\nkey Space\nkey Right\nkey Space\n");
  // clickOn serves the picker too, as its numbers lie on the same cells as those of the entry
  // screen.
  program_.run(clickOn(20) + clickOn(31) + clickOn(42));
  EXPECT_EQ(slotTexts(program_.activeLog()),
            (std::vector<std::string>{"  0 ", "  4 ", " 11 ", " 20 ", " 31 ", " 42 "}));
  // The picker's messages are padded to 36 characters, and the blanks are part of the comparison.
  EXPECT_EQ(lastTextAt(program_.activeLog(), 62, 114), "Choose 6 Numbers: 5 Chosen          ");

  const ScriptOutcome incomplete = program_.tryRun("button 1050\n");
  EXPECT_EQ(incomplete.exitCode, 1);
  EXPECT_EQ(incomplete.message, "test.txt:1: Ticket Not Saved: the ticket holds 5 of 6 numbers");
  EXPECT_EQ(program_.caption(), "New Ticket");

  // 50 is not drawn in draws 1..337, which the game drew from 1..49.
  program_.run(clickOn(50));
  EXPECT_EQ(lastTextAt(program_.activeLog(), 62, 114), "50 is not drawn in Draw 231         ");
  EXPECT_EQ(program_.tryRun("button 1050\n").message,
            "test.txt:1: Ticket Not Saved: the game draws from 1..49 in draws 1..337, so 50 "
            "cannot be played for draw 231");
  // The second click on 50 takes it out again, which leaves room for 49 as the sixth number.
  program_.run(clickOn(50) + clickOn(49));
  EXPECT_EQ(lastTextAt(program_.activeLog(), 62, 114), "Ticket is VALID and CAN be Saved    ");
  // The first draw goes 231, 232, 233. The last draw, still none, takes 233 and then steps to 234.
  // The closing 1051 brings the first back to 232, which leaves the last alone.
  program_.run("button 1052\nbutton 1052\nbutton 1054\nbutton 1054\nbutton 1051\n");
  EXPECT_EQ(text(360, 125), "First Draw: 232");
  // Last UP without a last draw takes the first, then steps on.
  EXPECT_EQ(text(360, 240), "Last Draw: 234");
  program_.run("button 1050\n");
  EXPECT_EQ(program_.caption(), "My Tickets");
  // The new ticket is named after its six numbers, and its row follows the old one.
  EXPECT_EQ(
      fixtures::fileText(book()),
      std::string(kHeader) + "a,1,2,3,5,6,7,1,,\n4-11-20-31-42-49,4,11,20,31,42,49,232,234,\n");
  EXPECT_EQ(fixtures::fileText(ticketBookBackupOf(book())),
            std::string(kHeader) + "a,1,2,3,5,6,7,1,,\n");
  EXPECT_EQ(program_.state().selectedTicket, "4-11-20-31-42-49");
  EXPECT_EQ(text(12, 7), "Ticket 2 of 2: 4-11-20-31-42-49");
}

TEST_F(MyTicketsTest, ASaveThatFailsSaysWhyAndKeepsTheBookAndTheDraft) {
  writeBook("a,1,2,3,5,6,7,1,,\n");
  program_.run("key K\nbutton 1045\n" + clickOn(4) + clickOn(11) + clickOn(20) + clickOn(31) +
               clickOn(42) + clickOn(49));
  // Changed by hand while the screen was open: the screen's book is not that one.
  writeBook("changed,7,8,9,10,11,12,1,,\n");
  const std::string changed = fixtures::fileText(book());
  const ScriptOutcome failed = program_.tryRun("button 1050\n");
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.message.find("Ticket Not Saved: "), std::string::npos) << failed.message;
  EXPECT_NE(failed.message.find("the ticket book is as it was"), std::string::npos);
  EXPECT_EQ(program_.dialogCaption(), "Ticket Not Saved");
  EXPECT_EQ(fixtures::fileText(book()), changed);
  // Button 1 closes the message. The draft must outlive the failure, with its six numbers still in
  // the slots.
  program_.run("button 1\n");
  EXPECT_EQ(program_.caption(), "New Ticket");
  EXPECT_EQ(slotTexts(program_.activeLog()),
            (std::vector<std::string>{"  4 ", " 11 ", " 20 ", " 31 ", " 42 ", " 49 "}));
}

TEST_F(MyTicketsTest, RemoveAsksFirstAndQuitAsksAboutAnUnsavedTicket) {
  writeBook("a,1,2,3,5,6,7,1,,\nb,4,9,33,36,39,47,1,,\n");
  const std::string both = fixtures::fileText(book());
  program_.run("key K\nbutton 1046\n");
  EXPECT_EQ(program_.dialogCaption(), "Remove the Ticket?");
  program_.run("button 2\n");
  // Button 2 and Escape both have to leave the book untouched; it takes button 3 to remove the
  // ticket.
  EXPECT_EQ(fixtures::fileText(book()), both);
  program_.run("button 1046\nkey Escape\n");
  EXPECT_EQ(fixtures::fileText(book()), both);
  program_.run("button 1046\nbutton 3\n");
  EXPECT_EQ(fixtures::fileText(book()), std::string(kHeader) + "b,4,9,33,36,39,47,1,,\n");
  EXPECT_EQ(fixtures::fileText(ticketBookBackupOf(book())), both);
  EXPECT_EQ(text(12, 7), "Ticket 1 of 1: b");

  program_.run("button 1045\n" + clickOn(4) + clickOn(11) + clickOn(20) + clickOn(31) +
               clickOn(42) + clickOn(49));
  // The key goes straight to the system instead of through a script, so processPending has to run
  // before the question can be checked.
  program_.system().keyDown(ui::Key::CtrlQ);
  program_.system().processPending();
  EXPECT_EQ(program_.dialogCaption(), "Save the Ticket?");
  // Button 1 saves the draft. Its draws were never changed, so the row has 231 as the first draw
  // and no last.
  program_.run("button 1\n");
  EXPECT_EQ(fixtures::fileText(book()), std::string(kHeader) + "b,4,9,33,36,39,47,1,,\n" +
                                            "4-11-20-31-42-49,4,11,20,31,42,49,231,,\n");
}

}  // namespace
}  // namespace mirrabel::testing
