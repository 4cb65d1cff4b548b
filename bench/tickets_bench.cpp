// The report of --tickets on a book of 1,000 tickets over 53,248 draws, each
// ticket played from a draw of its own to the newest (or, one in four, to a
// last draw of its own): its matches, chance's figures and the text.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "analysis/TicketReport.h"
#include "history/DrawsImport.h"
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

}  // namespace

BENCHMARK(bookReport)->Unit(benchmark::kMillisecond);
