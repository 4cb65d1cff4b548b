// The ticket book's changes under a failing system call and under a kill at
// any moment: the book is as it was or as it is now, whole, and neither the
// book nor its backup is lost on the way.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "history/TicketBookFile.h"
#include "history/fault_plan.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::FaultPlan;

// More calls than any change of the book makes.
constexpr int kMostCalls = 80;
constexpr int kKills = 60;

const Ticket kFirst{"first", {1, 2, 3, 4, 5, 6}, 500, std::nullopt, 200};
const Ticket kSecond{"second", {7, 8, 9, 10, 11, 12}, 900, 1000, std::nullopt};
const Ticket kThird{"third", {13, 14, 15, 16, 17, 18}, 1015, std::nullopt, std::nullopt};

// Before a change: the book, its backup, or neither. After it: what the
// change writes, the book it replaced becoming the backup.
struct Change {
  const char* name;
  std::optional<std::vector<Ticket>> book;
  std::optional<std::vector<Ticket>> backup;
  std::vector<Ticket> written;
};

const Change kChanges[] = {
    {"the first ticket of a new book", std::nullopt, std::nullopt, {kFirst}},
    {"a ticket added",
     std::vector<Ticket>{kFirst, kSecond},
     std::vector<Ticket>{kFirst},
     {kFirst, kSecond, kThird}},
    {"a ticket removed",
     std::vector<Ticket>{kFirst, kSecond},
     std::vector<Ticket>{kFirst},
     {kSecond}},
};

// The book's files by name, each with its text; temporary files too.
using Files = std::map<std::string, std::string>;

Files filesIn(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = fixtures::fileText(entry.path());
  }
  return files;
}

class TicketBookChange {
 public:
  explicit TicketBookChange(const Change& change) : change_(change) {}

  fs::path book() const { return folder_.path() / "draws.bin.tickets.csv"; }

  void putBefore() {
    for (const auto& [name, text] : filesIn(folder_.path())) fs::remove(folder_.path() / name);
    if (change_.book) std::ofstream(book()) << ticketBookText(*change_.book);
    if (change_.backup)
      std::ofstream(ticketBookBackupOf(book())) << ticketBookText(*change_.backup);
  }

  Files before() const {
    Files files;
    if (change_.book) files[book().filename().string()] = ticketBookText(*change_.book);
    if (change_.backup) {
      files[ticketBookBackupOf(book()).filename().string()] = ticketBookText(*change_.backup);
    }
    return files;
  }

  Files after() const {
    Files files;
    files[book().filename().string()] = ticketBookText(change_.written);
    if (change_.book) {
      files[ticketBookBackupOf(book()).filename().string()] = ticketBookText(*change_.book);
    }
    return files;
  }

  // Reads the book, then writes the change.
  Result<std::optional<Error>> make() {
    Result<TicketBookContents> read = readTicketBookFile(book());
    if (!read) return read.error();
    return saveTicketBook(book(), change_.written, read->known);
  }

  // What a next change finds once it has settled what this one left: a save
  // of what the book holds settles and writes nothing more.
  Files settled() {
    Result<TicketBookContents> read = readTicketBookFile(book());
    EXPECT_TRUE(read);
    if (read) {
      EXPECT_TRUE(saveTicketBook(book(), read->read.tickets, read->known));
    }
    return filesIn(folder_.path());
  }

  Files now() const { return filesIn(folder_.path()); }

 private:
  Change change_;
  fixtures::TempFolder folder_;
};

// Every text of `before` is still on disk under some name.
void expectNothingLost(const Files& before, const Files& now, const std::string& droppable) {
  std::set<std::string> held;
  for (const auto& [name, text] : now) held.insert(text);
  for (const auto& [name, text] : before) {
    if (name == droppable) continue;
    EXPECT_TRUE(held.contains(text)) << "the book of " << name << " is nowhere on disk";
  }
}

class TicketBookChanges : public ::testing::TestWithParam<Change> {};

TEST_P(TicketBookChanges, EveryFailingCallLeavesTheBookAsItWasOrAsItIsNow) {
  TicketBookChange change(GetParam());
  const Files before = change.before();
  const Files after = change.after();
  const std::string backup = ticketBookBackupOf(change.book()).filename().string();
  for (const bool andLater : {false, true}) {
    int run = 1;
    for (; run < kMostCalls; ++run) {
      SCOPED_TRACE("call " + std::to_string(run) + (andLater ? " on" : " alone") + " fails");
      change.putBefore();
      std::optional<FaultPlan> plan(std::in_place, run, andLater);
      const Result<std::optional<Error>> made = change.make();
      const bool failedAny = plan->failedAny();
      plan.reset();
      const Files now = change.now();
      if (!made) {
        // Nothing changed: no temporary or staged file is left either.
        EXPECT_EQ(now, before) << made.error().message();
      } else if (*made) {
        // Written, but its backup or its flush did not follow: said so.
        EXPECT_EQ(now.at(change.book().filename().string()), after.begin()->second);
        expectNothingLost(before, now, backup);
      } else {
        EXPECT_EQ(now, after);
      }
      EXPECT_EQ(change.settled(), made ? after : before);
      if (!failedAny) {
        EXPECT_TRUE(made && !*made);
        break;
      }
    }
    EXPECT_LT(run, kMostCalls);
  }
}

TEST_P(TicketBookChanges, AKillAtAnyMomentLosesNoBook) {
  TicketBookChange change(GetParam());
  const Files before = change.before();
  const Files after = change.after();
  const std::string backup = ticketBookBackupOf(change.book()).filename().string();

  // How long one change takes here, so that the kills fall anywhere in it.
  change.putBefore();
  const auto started = std::chrono::steady_clock::now();
  const pid_t timed = ::fork();
  if (timed == 0) ::_exit(change.make() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(timed, &status, 0), timed);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto oneChange = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(change.now(), after);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> wait(0, oneChange.count());
  int sawBefore = 0;
  int sawAfter = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    change.putBefore();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(change.make() ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    const Files now = change.now();
    const bool replaced = now.count(change.book().filename().string()) != 0 &&
                          now.at(change.book().filename().string()) == after.begin()->second;
    expectNothingLost(before, now, replaced ? backup : std::string());
    const Files settled = change.settled();
    ASSERT_TRUE(settled == before || settled == after) << "neither as before nor as after";
    ++(settled == before ? sawBefore : sawAfter);
  }
  std::printf("%d kills: %d left the book as before, %d as after\n", kKills, sawBefore, sawAfter);
}

INSTANTIATE_TEST_SUITE_P(, TicketBookChanges, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& tested) {
                           std::string name;
                           for (const char* c = tested.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(TicketBookFile, AChangedOrPlantedFileIsNeverReplaced) {
  fixtures::TempFolder folder;
  const fs::path book = folder.path() / "draws.bin.tickets.csv";
  std::ofstream(book) << ticketBookText(std::vector<Ticket>{kFirst});
  Result<TicketBookContents> read = readTicketBookFile(book);
  ASSERT_TRUE(read);
  // Changed by hand after the run read it: the run's change is refused.
  std::ofstream(book) << ticketBookText(std::vector<Ticket>{kSecond});
  const Result<std::optional<Error>> refused =
      saveTicketBook(book, std::vector<Ticket>{kFirst, kThird}, read->known);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message().find("nothing was replaced"), std::string::npos)
      << refused.error().message();
  EXPECT_EQ(fixtures::fileText(book), ticketBookText(std::vector<Ticket>{kSecond}));

  // A link planted at the backup's name is refused by name, never followed.
  const fs::path elsewhere = folder.path() / "elsewhere.txt";
  std::ofstream(elsewhere) << "kept";
  fs::create_symlink(elsewhere, ticketBookBackupOf(book));
  read = readTicketBookFile(book);
  ASSERT_TRUE(read);
  const Result<std::optional<Error>> planted =
      saveTicketBook(book, std::vector<Ticket>{kThird}, read->known);
  ASSERT_FALSE(planted);
  EXPECT_NE(planted.error().message().find("symbolic link"), std::string::npos)
      << planted.error().message();
  EXPECT_EQ(fixtures::fileText(elsewhere), "kept");
  EXPECT_EQ(fixtures::fileText(book), ticketBookText(std::vector<Ticket>{kSecond}));
}

}  // namespace
}  // namespace mirrabel
