#include "analysis/TicketChance.h"

#include <algorithm>
#include <map>
#include <utility>

#include "analysis/BinomialQuantiles.h"
#include "analysis/ChanceLevel.h"
#include "analysis/CountLaw.h"
#include "analysis/SplitSumLaw.h"
#include "analysis/TotalMatchesLaws.h"

namespace mirrabel {

namespace {

constexpr double kLowTail = kChanceLevel / 2;
constexpr double kHighTail = 1.0 - kChanceLevel / 2;
constexpr std::size_t kWalkedFrom = 8;

// The bands of the tickets whose draws all share one law: most of a book,
// whose tickets are played in the current era only. For each such law, its
// tickets' draw counts in order, walked once for every class.
void bandsOfOneLaw(std::span<const std::vector<DrawLawCount>> laws,
                   std::vector<TicketChance>& chances) {
  std::map<std::pair<int, int>, std::vector<std::pair<int, std::size_t>>> byLaw;
  for (std::size_t t = 0; t < laws.size(); ++t) {
    if (laws[t].size() != 1) continue;
    byLaw[{laws[t][0].drawnFrom, laws[t][0].inPlay}].push_back({laws[t][0].draws, t});
  }
  for (auto& [law, tickets] : byLaw) {
    // A few tickets are quicker each on its own law than by one walk over
    // every draw up to the longest.
    if (tickets.size() < kWalkedFrom) {
      const std::array<double, kPickSize + 1> one = drawMatchLaw(law.first, law.second);
      for (const auto& [draws, t] : tickets) {
        for (std::size_t m = 0; m <= kPickSize; ++m) {
          const BinomialPart part{draws, one[m]};
          chances[t].drawBands[m] = CountLaw({&part, 1}).band(kChanceLevel);
        }
      }
      continue;
    }
    std::sort(tickets.begin(), tickets.end());
    std::vector<int> trials;
    for (const auto& ticket : tickets) trials.push_back(ticket.first);
    const std::array<double, kPickSize + 1> one = drawMatchLaw(law.first, law.second);
    const std::vector<std::vector<CountBand>> bands = binomialBands(trials, one, kChanceLevel);
    for (std::size_t m = 0; m <= kPickSize; ++m) {
      for (std::size_t i = 0; i < tickets.size(); ++i) {
        chances[tickets[i].second].drawBands[m] = bands[m][i];
      }
    }
  }
}

// The band of a count over draws of several eras, a sum of binomials: the
// largest part kept as its tail, the others' law whole.
CountBand bandOfSum(std::vector<BinomialPart> parts) {
  std::sort(parts.begin(), parts.end(),
            [](const BinomialPart& a, const BinomialPart& b) { return a.trials < b.trials; });
  TotalsLaw others;
  double mean = 0.0;
  double variance = 0.0;
  for (const BinomialPart& part : parts) {
    mean += part.trials * part.chance;
    variance += part.trials * part.chance * (1.0 - part.chance);
    if (&part != &parts.back()) others = convolved(others, binomialLaw(part));
  }
  const SplitSumLaw law(std::move(others), tailOf(binomialLaw(parts.back())), mean, variance);
  return {law.quantile(kLowTail), law.quantile(kHighTail)};
}

}  // namespace

std::vector<TicketChance> ticketsChance(std::span<const TicketMatches> matches,
                                        std::span<const std::vector<DrawLawCount>> laws) {
  const std::vector<SplitSumLaw> totals = totalMatchesLaws(laws);
  std::vector<TicketChance> result(matches.size());
  bandsOfOneLaw(laws, result);
  for (std::size_t t = 0; t < matches.size(); ++t) {
    TicketChance& chance = result[t];
    std::vector<std::array<double, kPickSize + 1>> eraLaws;
    for (const DrawLawCount& law : laws[t]) {
      eraLaws.push_back(drawMatchLaw(law.drawnFrom, law.inPlay));
    }
    for (std::size_t m = 0; m <= kPickSize; ++m) {
      std::vector<BinomialPart> parts;
      for (std::size_t e = 0; e < eraLaws.size(); ++e) {
        parts.push_back({laws[t][e].draws, eraLaws[e][m]});
        chance.expectedDraws[m] += laws[t][e].draws * eraLaws[e][m];
      }
      if (parts.size() > 1) chance.drawBands[m] = bandOfSum(parts);
    }
    const SplitSumLaw& total = totals[t];
    chance.expectedTotal = total.mean();
    chance.totalBand = {total.quantile(kLowTail), total.quantile(kHighTail)};
    chance.pValue = total.atLeast(matches[t].total);
  }
  return result;
}

}  // namespace mirrabel
