#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "file_contents.h"
#include "history/HistoryFile.h"
#include "history/fixture_history.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;

constexpr Draw kPlayed{4, 9, 33, 36, 39, 47};

// 230 draws; draw k holds k mod 7 of the numbers 4 9 33 36 39 47, the rest
// from 1 2 3 5 6 7, so that any ticket of those six matches a count that can
// be worked out by hand.
DrawHistory residueHistory() {
  constexpr Draw others{1, 2, 3, 5, 6, 7};
  std::vector<Draw> draws;
  for (int k = 1; k <= 230; ++k) {
    const auto matches = static_cast<std::size_t>(k % 7);
    Draw drawn{};
    for (std::size_t j = 0; j < drawn.size(); ++j) drawn[j] = j < matches ? kPlayed[j] : others[j];
    sortAscending(drawn);
    draws.push_back(drawn);
  }
  return fixtures::historyOf(draws);
}

class TicketsRun : public ::testing::Test {
 protected:
  TicketsRun() {
    fs::create_directories(folder_.path() / "run");
    EXPECT_TRUE(saveHistoryFile(dataFile(), residueHistory()));
    env_ = {{"HOME", folder_.path().string()},
            {"XDG_RUNTIME_DIR", (folder_.path() / "run").string()},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}};
  }

  fs::path dataFile() const { return folder_.path() / "draws.bin"; }
  fs::path book() const { return folder_.path() / "draws.bin.tickets.csv"; }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

  Finished run(std::vector<std::string> args) {
    args.insert(args.begin(), {MIRRABEL_BINARY, "--data", dataFile().string()});
    return runToEnd(args, env_, folder_.path() / "run");
  }

  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  EnvChanges env_;
};

constexpr const char* kHeader = "name,n1,n2,n3,n4,n5,n6,first,last,cost\n";

TEST_F(TicketsRun, AddReportExportAndRemoveATicket) {
  const Finished added = run({"--add-ticket", "47 4 9 33 39 36", "--first", "10", "--last",
                              "1986-12-20", "--name", "mine", "--cost", "2"});
  // Saturday 1986-12-20 is draw 10: a ticket of one draw, then one over 10..103.
  EXPECT_EQ(added.exitCode, 0) << added.err;
  EXPECT_EQ(added.out, "added the ticket 'mine' (4 9 33 36 39 47, draws 10..10, 2.00 a draw) to '" +
                           book().string() + "', which holds 1 ticket\n");
  EXPECT_EQ(fileText(book()), std::string(kHeader) + "mine,4,9,33,36,39,47,10,10,2.00\n");
  ASSERT_EQ(run({"--remove-ticket", "mine"}).exitCode, 0);
  EXPECT_EQ(fileText(book()), kHeader);
  // The book as it was before its last change.
  EXPECT_EQ(fileText(path("draws.bin.tickets.csv.backup")),
            std::string(kHeader) + "mine,4,9,33,36,39,47,10,10,2.00\n");

  ASSERT_EQ(run({"--add-ticket", "4,9,33,36,39,47", "--first", "10", "--last", "103"}).exitCode, 0);
  // With no --first: the next draw, 231, played from then on.
  ASSERT_EQ(run({"--add-ticket", "1 2 3 4 5 6"}).exitCode, 0);
  EXPECT_EQ(fileText(book()), std::string(kHeader) + "4-9-33-36-39-47,4,9,33,36,39,47,10,103,\n" +
                                  "1-2-3-4-5-6,1,2,3,4,5,6,231,,\n");

  const Finished report = run({"--tickets"});
  EXPECT_EQ(report.exitCode, 0) << report.err;
  EXPECT_EQ(report.err, "");
  // Draws 10..103: 13 draws of each residue, and 101, 102, 103 give 3, 4, 5 once more.
  for (const char* line :
       {"Ticket '4-9-33-36-39-47': 4 9 33 36 39 47, played for draws 10..103; 94 draws so far\n",
        "  draws            13      13      13      14      14      14      13\n",
        "  best 6 matches, draw 97, Wednesday 1988-03-09\n",
        "Ticket '1-2-3-4-5-6': 1 2 3 4 5 6, played from draw 231 on; no draw of them yet\n"}) {
    EXPECT_NE(report.out.find(line), std::string::npos) << line << report.out;
  }
  EXPECT_NE(report.out.find(" over 1 ticket\n"), std::string::npos);

  const Finished csv = run({"--tickets-csv", "-"});
  EXPECT_EQ(csv.exitCode, 0);
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', 60) + 1),
            "ticket,draw,date,matches\n4-9-33-36-39-47,10,1986-12-20,3\n"
            "4-9-33-36-39-47,11,1986-12-27,4\n");
  // 94 draws of the first ticket, none of the second, and the header.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 95);

  // As of draw 50 the ticket has played draws 10..50 only.
  const Finished early = run({"--tickets", "--as-of", "50"});
  EXPECT_NE(early.out.find("played for draws 10..103; 41 draws so far\n"), std::string::npos)
      << early.out;
}

TEST_F(TicketsRun, BadInputIsNamedAndNothingIsWritten) {
  ASSERT_EQ(run({"--add-ticket", "1 2 3 4 5 6", "--name", "taken", "--first", "1"}).exitCode, 0);
  const std::string before = fileText(book());
  const std::vector<std::string> names = namesInFolder();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--add-ticket", "1 2 3 4 5"}, "--add-ticket: a ticket has six numbers, not 5"},
      {{"--add-ticket", "1 2 3 4 5 6 7"}, "--add-ticket: a ticket has six numbers, not 7"},
      {{"--add-ticket", "1 2 3 4 5 5"}, "--add-ticket: the number 5 comes twice"},
      {{"--add-ticket", "0 2 3 4 5 6"},
       "--add-ticket: 0 is not a number of the game, which draws from 1..49, 1..53 or 1..51"},
      {{"--add-ticket", "1 2 3 4 5 52", "--first", "400"},
       "--add-ticket: the game draws from 1..51 from draw 485 on, so 52 cannot be played for "
       "draw 485"},
      // Draws 1..337 were drawn from 1..49: 50 was not in play there.
      {{"--add-ticket", "1 2 3 4 5 50", "--first", "100"},
       "--add-ticket: the game draws from 1..49 in draws 1..337, so 50 cannot be played for draw "
       "100"},
      {{"--add-ticket", "1 2 3 4 5 6", "--first", "20", "--last", "10"},
       "--add-ticket: the first draw, 20, comes after the last, 10"},
      {{"--add-ticket", "1 2 3 4 5 6", "--first", "1986-10-19"},
       "--first: 1986-10-19 is not a draw day; the nearest are draw 1, Saturday 1986-10-18 and "
       "draw 2, Saturday 1986-10-25"},
      {{"--add-ticket", "1 2 3 4 5 6", "--name", "taken"},
       "--add-ticket: a ticket named 'taken' is in the book already"},
      {{"--add-ticket", "1 2 3 4 5 6", "--cost", "two"},
       "--cost wants an amount such as 2.50 (at most two decimals), not 'two'"},
      {{"--add-ticket", "1 2 3 4 5 6", "--name", " x"},
       "--name ' x': a ticket's name cannot start or end with a blank"},
      {{"--remove-ticket", "nobody"},
       "--remove-ticket: no ticket is named 'nobody' in '" + book().string() + "'"},
      {{"--add-ticket", "1 2 3 4 5 6", "--as-of", "100"},
       "option --as-of has no effect with --add-ticket"},
      {{"--add-ticket", "1 2 3 4 5 6", "--tickets"},
       "option --tickets needs FILE after it with --add-ticket"},
      {{"--tickets", "--first", "3"}, "option --first has no effect with --tickets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    const Finished refused = run(c.args);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "mirrabel: " + c.err + "\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(fileText(book()), before);
    EXPECT_EQ(namesInFolder(), names);
  }
}

TEST_F(TicketsRun, ABookThatIsNoBookIsLeftAsItIs) {
  const std::string broken =
      std::string(kHeader) + "a,1,2,3,4,5,6,10,,\nb,1,2,3,4,5,60,10,,\n" + "a,7,8,9,10,11,12,x,,\n";
  writeFile(book(), broken);
  const std::string err = book().string() +
                          ":3: 60 is not a number of the game, which draws from " +
                          "1..49, 1..53 or 1..51\n" + book().string() +
                          ":4: first: 'x' is neither a draw number nor a date YYYY-MM-DD\n" +
                          "mirrabel: '" + book().string() +
                          "' is no ticket book the program can use; it is left as it is, and "
                          "nothing was done with it\n";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--tickets"},
                                               {"--tickets-csv", "-"},
                                               {"--add-ticket", "1 2 3 4 5 7"},
                                               {"--remove-ticket", "a"}}) {
    const Finished refused = run(args);
    EXPECT_EQ(refused.exitCode, 1) << args.front();
    EXPECT_EQ(refused.err, err);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(fileText(book()), broken);
    EXPECT_FALSE(fs::exists(path("draws.bin.tickets.csv.backup")));
  }
}

TEST_F(TicketsRun, AnImportIsTakenWholeOrNotAtAll) {
  ASSERT_EQ(run({"--add-ticket", "1 2 3 4 5 6", "--first", "1"}).exitCode, 0);
  const std::string before = fileText(book());
  writeFile(path("more.csv"), std::string(kHeader) + ",1,2,3,4,5,6,5,,\nx,1,2,3,4,5,6,9,8,\n" +
                                  "1-2-3-4-5-6,7,8,9,10,11,12,1,,\n");
  const Finished refused = run({"--import-tickets", path("more.csv")});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err,
            path("more.csv") + ":3: the first draw, 9, comes after the last, 8\n" +
                path("more.csv") + ":4: the name '1-2-3-4-5-6' is in the book already\n" +
                "mirrabel: nothing was imported from '" + path("more.csv") + "': 2 problems\n");
  EXPECT_EQ(fileText(book()), before);

  writeFile(path("more.csv"), std::string(kHeader) + ",1,2,3,4,5,6,5,,\nx,7,8,9,10,11,12,9,,1.5\n");
  const Finished imported = run({"--import-tickets", path("more.csv")});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, "added 2 tickets from '" + path("more.csv") + "' to '" + book().string() +
                              "', which holds 3 tickets\n");
  EXPECT_EQ(fileText(book()),
            before + "1-2-3-4-5-6 #2,1,2,3,4,5,6,5,,\nx,7,8,9,10,11,12,9,,1.50\n");
}

TEST_F(TicketsRun, ABookOfItsOwnAPrizeTableAndTheMatchesToAFile) {
  writeFile(path("mine.csv"), std::string(kHeader) + "mine,4,9,33,36,39,47,10,12,1.5\n");
  // A script on that book: the screen shows its ticket.
  writeFile(path("show.txt"), "key K\nstate " + path("state.json") + "\n");
  const Finished shown = run({"--script", path("show.txt"), "--tickets", path("mine.csv")});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(fileText(path("state.json")).find("\"selectedTicket\":\"mine\""), std::string::npos);

  // Draws 10, 11 and 12 matched 3, 4 and 5: 10 + 80 + 2500 won for 4.50.
  writeFile(path("prizes.csv"), "matches,amount\n3,10\n4,80\n5,2500\n");
  const Finished won = run({"--tickets", path("mine.csv")});
  EXPECT_EQ(won.exitCode, 0) << won.err;
  EXPECT_NE(won.out.find("  spent 4.50; won 2590.00; chance expects "), std::string::npos)
      << won.out;
  writeFile(path("prizes.csv"), "matches,amount\n3,ten\n");
  const Finished broken = run({"--tickets", path("mine.csv")});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(broken.err, "mirrabel: " + path("prizes.csv") +
                            ":2: the amount 'ten' is not an amount such as 2.50; the report says "
                            "nothing of prizes\n");
  EXPECT_NE(broken.out.find("  spent 4.50\n"), std::string::npos) << broken.out;

  ASSERT_EQ(run({"--tickets-csv", path("matches.csv"), "--tickets", path("mine.csv")}).exitCode, 0);
  EXPECT_EQ(fileText(path("matches.csv")),
            "ticket,draw,date,matches\nmine,10,1986-12-20,3\nmine,11,1986-12-27,4\n"
            "mine,12,1987-01-03,5\n");
}

TEST_F(TicketsRun, AChangeWaitsForTheInstanceThatHoldsTheHistory) {
  Result<std::optional<InstanceLock>> lock =
      acquireInstanceLock(instanceLockPath(dataFile()), LockHolder::Window);
  ASSERT_TRUE(lock && lock->has_value());
  const Finished refused = run({"--add-ticket", "1 2 3 4 5 6"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("is working on '" + dataFile().string() +
                             "'; close it first (nothing was written)"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(book()));
  // Reading the book needs no lock.
  EXPECT_EQ(run({"--tickets"}).exitCode, 0);
}

}  // namespace
}  // namespace mirrabel::testing
