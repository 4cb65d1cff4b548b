/*
 * Counts a ticket's matches over its played draws in two ways that must give equal results:
 * ticketMatches walks draw by draw, while ticketsMatches builds one DrawBits for all its tickets
 * and counts 64 draws at a time through matchesByBits. Both take the range from playedDraws. The
 * era functions at the end cut that range by the numbers the game drew from, which turns it into
 * the laws of chance.
 */
#include "analysis/TicketMatches.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "history/GameEras.h"

namespace mirrabel {

PlayedDraws playedDraws(const Ticket& ticket, DrawIndex newest) {
  // A ticket without a last draw runs to the newest. One that starts at 300 when 250 is the newest
  // gives 300..250, which count() reads as no draw and the loops over it skip.
  return {ticket.first, std::min(ticket.last.value_or(newest), newest)};
}

int matchesOf(const Draw& numbers, const Draw& drawn) {
  int matches = 0;
  for (Number n : numbers) matches += contains(drawn, n) ? 1 : 0;
  return matches;
}

TicketMatches ticketMatches(std::span<const Draw> draws, const Ticket& ticket) {
  TicketMatches result;
  result.played = playedDraws(ticket, static_cast<DrawIndex>(draws.size()));
  for (DrawIndex k = result.played.first; k <= result.played.last; ++k) {
    const int m = matchesOf(ticket.numbers, draws[static_cast<std::size_t>(k - 1)]);
    ++result.drawsWithMatches[static_cast<std::size_t>(m)];
    result.total += m;
    // Not a plain >, so that the newest of equal draws wins, and so that the first played draw
    // sets bestDraw even when it matched nothing.
    if (m >= result.best) {
      result.best = m;
      result.bestDraw = k;
    }
  }
  return result;
}

namespace {

using Word = std::uint64_t;
constexpr int kWordBits = 64;

// Bit k - 1 of a number's words is set when draw k holds it.
class DrawBits {
 public:
  explicit DrawBits(std::span<const Draw> draws)
      : words_((draws.size() + kWordBits - 1) / kWordBits),
        bits_(static_cast<std::size_t>(kHighestStoredNumber + 1) * words_) {
    for (std::size_t i = 0; i < draws.size(); ++i) {
      // Each number owns words_ consecutive words, found by the number itself. Draw 65 has i = 64
      // and so sets bit 0 of the number's word 1.
      for (Number n : draws[i]) bits_[n * words_ + i / kWordBits] |= Word{1} << (i % kWordBits);
    }
  }
  Word at(Number n, std::size_t word) const { return bits_[n * words_ + word]; }

 private:
  // Must stay declared before bits_, whose initializer uses it.
  std::size_t words_;
  std::vector<Word> bits_;
};

// The matches of 64 draws as three bit planes: bit i of plane j is bit j of
// draw i's match count.
struct Planes {
  Word one, two, four;
};

Planes planesOf(const DrawBits& bits, const Draw& numbers, std::size_t word) {
  const Word a = bits.at(numbers[0], word), b = bits.at(numbers[1], word);
  const Word c = bits.at(numbers[2], word), d = bits.at(numbers[3], word);
  const Word e = bits.at(numbers[4], word), f = bits.at(numbers[5], word);
  // Two full adders over three numbers each, then one over their carries.
  const Word sum1 = a ^ b ^ c, carry1 = (a & b) | (c & (a ^ b));
  const Word sum2 = d ^ e ^ f, carry2 = (d & e) | (f & (d ^ e));
  // Both sums have weight 1 and all the carries weight 2. A draw with all six numbers has sum1 =
  // sum2 = carry1 = carry2 = 1, so carry0 = 1 and the planes read one 0, two 1, four 1: 6.
  const Word carry0 = sum1 & sum2;
  return {sum1 ^ sum2, carry1 ^ carry2 ^ carry0, (carry1 & carry2) | (carry0 & (carry1 ^ carry2))};
}

// Bits set in a word, counted in place: without the processor's own
// instruction, which the baseline the program is built for lacks, the
// library's call costs more than this.
int bitCount(Word x) {
  // Sums side by side in pairs of bits, then in fours, then in bytes; the product adds the eight
  // bytes into the top one, where at most 64 fits. For 1011 the pairs become 01 and 10, and their
  // sum 3.
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
}

// The draws of a word with exactly m matches.
Word withMatches(const Planes& p, int m) {
  // The inverted planes also set bits for draws outside the played range or past the newest, so
  // callers mask the result with playedIn.
  const Word one = (m & 1) ? p.one : ~p.one;
  const Word two = (m & 2) ? p.two : ~p.two;
  const Word four = (m & 4) ? p.four : ~p.four;
  return one & two & four;
}

// The bits of draws first..last within a word.
Word playedIn(std::size_t word, const PlayedDraws& played) {
  const std::size_t low = static_cast<std::size_t>(played.first - 1);
  const std::size_t high = static_cast<std::size_t>(played.last - 1);
  const std::size_t start = word * kWordBits;
  Word mask = ~Word{0};
  // The word must lie between those of the first and the last played draw, which keeps both shifts
  // below 64. For draws 3..70, word 0 keeps bits 2..63 and word 1 bits 0..5.
  if (low > start) mask &= ~Word{0} << (low - start);
  if (high < start + kWordBits - 1) mask &= ~Word{0} >> (kWordBits - 1 - (high - start));
  return mask;
}

TicketMatches matchesByBits(const DrawBits& bits, const Ticket& ticket, DrawIndex newest) {
  TicketMatches result;
  result.played = playedDraws(ticket, newest);
  // With no draw played, the first may lie past the words held, so nothing below may run.
  if (result.played.count() == 0) return result;
  const std::size_t firstWord = static_cast<std::size_t>(result.played.first - 1) / kWordBits;
  const std::size_t lastWord = static_cast<std::size_t>(result.played.last - 1) / kWordBits;
  std::array<int, kPickSize + 1> counts{};
  for (std::size_t w = firstWord; w <= lastWord; ++w) {
    const Planes p = planesOf(bits, ticket.numbers, w);
    const Word played = playedIn(w, result.played);
    if ((p.four & played) == 0) {
      // No draw of four or more, as in most words: 1, 2 and 3 from two planes.
      counts[1] += bitCount(p.one & ~p.two & played);
      counts[2] += bitCount(~p.one & p.two & played);
      counts[3] += bitCount(p.one & p.two & played);
      continue;
    }
    for (int m = 1; m <= kPickSize; ++m) {
      counts[static_cast<std::size_t>(m)] += bitCount(withMatches(p, m) & played);
    }
  }
  int matched = 0;
  for (int m = 1; m <= kPickSize; ++m) {
    matched += counts[static_cast<std::size_t>(m)];
    result.total += m * counts[static_cast<std::size_t>(m)];
    // The classes rise, so the last one with a draw stays as the best.
    if (counts[static_cast<std::size_t>(m)] > 0) result.best = m;
  }
  // The draws without a match come by subtraction, since the loop above counts from 1 up.
  counts[0] = result.played.count() - matched;
  result.drawsWithMatches = counts;
  // From the newest word down, testing before the decrement so that the unsigned index stops at
  // firstWord even when that is 0.
  for (std::size_t w = lastWord + 1; w-- > firstWord;) {
    const Word best =
        withMatches(planesOf(bits, ticket.numbers, w), result.best) & playedIn(w, result.played);
    if (best != 0) {
      // The highest set bit is the newest draw: bit 5 of word 1 has 58 zeros above it, and 64 + 64
      // - 58 = draw 70.
      result.bestDraw = static_cast<DrawIndex>(w * kWordBits) + kWordBits - std::countl_zero(best);
      break;
    }
  }
  return result;
}

}  // namespace

std::vector<TicketMatches> ticketsMatches(std::span<const Draw> draws,
                                          std::span<const Ticket> tickets) {
  const DrawBits bits(draws);
  std::vector<TicketMatches> results;
  results.reserve(tickets.size());
  for (const Ticket& ticket : tickets) {
    results.push_back(matchesByBits(bits, ticket, static_cast<DrawIndex>(draws.size())));
  }
  return results;
}

std::vector<EraDraws> playedByEra(const PlayedDraws& played) {
  std::vector<EraDraws> eras;
  for (const EraSpan& era : eraSpans(played.first, played.last))
    eras.push_back({{era.first, era.last}, era.inPlay});
  return eras;
}

std::vector<DrawLawCount> chanceLawsOf(const Draw& numbers, const PlayedDraws& played) {
  std::vector<DrawLawCount> laws;
  for (const EraDraws& era : playedByEra(played)) {
    // A number above the era's highest could not be drawn then: a ticket with 44 among its six has
    // at most five in play while the game drew from 40.
    const int inPlay = static_cast<int>(
        std::count_if(numbers.begin(), numbers.end(), [&](Number n) { return n <= era.highest; }));
    laws.push_back({era.highest, inPlay, era.draws.count()});
  }
  return laws;
}

}  // namespace mirrabel
