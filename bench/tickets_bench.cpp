// The report of --tickets on a book of 1,000 tickets over 53,248 draws, each
// ticket played from a draw of its own to the newest (or, one in four, to a
// last draw of its own): its matches, chance's figures and the text. Then
// the My Tickets screen on the shipped draws (argument 0) and on 53,248
// (argument 1), its ticket played from draw 1 on: its opening (the book read,
// the figures made, the whole paint) and each press of its buttons.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "analysis/TicketReport.h"
#include "app/Application.h"
#include "bench/history_folder.h"
#include "core/CommandIds.h"
#include "history/DrawsImport.h"
#include "history/TicketBookFile.h"
#include "tests/history/fixture_history.h"

namespace {

using namespace mirrabel;

// Seeded, so that every run times the same book.
std::vector<Ticket> bookOf(int count, DrawIndex newest) {
  std::mt19937 random(20240611);
  std::vector<Ticket> book;
  for (int t = 0; t < count; ++t) {
    Ticket ticket;
    std::vector<int> pool;
    for (int n = 1; n <= 49; ++n) pool.push_back(n);
    std::shuffle(pool.begin(), pool.end(), random);
    for (std::size_t j = 0; j < ticket.numbers.size(); ++j) {
      ticket.numbers[j] = static_cast<Number>(pool[j]);
    }
    sortAscending(ticket.numbers);
    ticket.first = std::uniform_int_distribution<int>(1, newest)(random);
    if (t % 4 == 0) ticket.last = std::uniform_int_distribution<int>(ticket.first, newest)(random);
    ticket.name = "t" + std::to_string(t);
    book.push_back(ticket);
  }
  return book;
}

void bookReport(benchmark::State& state) {
  const std::vector<Draw> draws = fixtures::historyOfCount(kMostDraws).archive;
  const std::vector<Ticket> book = bookOf(1000, kMostDraws);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ticketsReportText(scoreTickets(draws, book, std::nullopt)));
  }
}

// A history folder with a book of three tickets, the program started on it.
class TicketsScreen {
 public:
  explicit TicketsScreen(const benchmark::State& state)
      : history_(state.range(0) == 0 ? 0 : kMostDraws) {
    std::ofstream(ticketBookOf(history_.historyFile())) << ticketBookText(
        std::vector<Ticket>{{"all", {3, 11, 19, 27, 35, 43}, 1, std::nullopt, 200},
                            {"late", {1, 2, 3, 4, 5, 6}, 900, std::nullopt, 200},
                            {"short", {7, 8, 9, 10, 11, 12}, 400, 700, std::nullopt}});
    std::ofstream(history_.path() / "prizes.csv") << "matches,amount\n3,10\n4,100\n5,5000\n";
    Options options;
    options.timeOfDay = TimeOfDay{12, 0, 0, 0};
    app_ = std::make_unique<Application>(options, history_.historyFile());
    system().processPending();
  }

  ui::WindowSystem& system() { return app_->system(); }
  void send(int command) {
    system().postCommand(*system().activeScreen(), command);
    system().processPending();
  }

 private:
  bench::HistoryFolder history_;
  std::unique_ptr<Application> app_;
};

// Opening the screen, which reads the book, makes the figures of its first
// ticket and paints; its closing is not timed.
void openMyTickets(benchmark::State& state) {
  TicketsScreen screen(state);
  for (auto _ : state) {
    screen.send(cmd::kOpenMyTickets);
    state.PauseTiming();
    screen.send(cmd::kExitScreen);
    state.ResumeTiming();
  }
}

// A press of a button of the open screen, each answered with its figures
// made anew and its picture painted again.
void pressOnMyTickets(benchmark::State& state, std::vector<int> presses) {
  TicketsScreen screen(state);
  screen.send(cmd::kOpenMyTickets);
  std::size_t next = 0;
  for (auto _ : state) {
    screen.send(presses[next]);
    next = (next + 1) % presses.size();
  }
}

void ticketUp(benchmark::State& state) {
  pressOnMyTickets(state, {cmd::kTicketUp});
}

// The ticket of every draw, its picture of all of them and of two years in turn.
void allDrawsThenTwoYears(benchmark::State& state) {
  pressOnMyTickets(state, {cmd::kTicketsAllDraws, cmd::kTicketsTwoYears});
}

}  // namespace

BENCHMARK(bookReport)->Unit(benchmark::kMillisecond);
BENCHMARK(openMyTickets)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ticketUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(allDrawsThenTwoYears)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
