/*
 * Tracks bettors' wealth as products of one factor a draw. MatchEvidence goes draw by draw, so its
 * path also knows the peak and when it came; matchEvidenceNow works from counts alone and gives
 * just the final mean. Both leave wealth unchanged where the mean is zero.
 */
#include "analysis/BettingEvidence.h"

#include <cmath>
#include <numeric>

namespace mirrabel {

RateFactors RateFactors::at(double p) {
  RateFactors f;
  for (std::size_t j = 0; j < kBackedRates.size(); ++j) {
    f.came[j] = kBackedRates[j];
    // At p = 0.1 and r = 2 a miss gives 0.8 / 0.9 = 0.889, and 0.1 x 2 + 0.9 x 0.889 = 1 keeps the
    // bet fair. p must be below 1.
    f.missed[j] = (1.0 - kBackedRates[j] * p) / (1.0 - p);
  }
  return f;
}

MatchEvidence::Factors MatchEvidence::factorsOf(const MatchDraw& draw) {
  Factors factors{1.0, 1.0, 1.0, 1.0, 1.0};
  // A pick that chance cannot match at all is not bet on.
  if (draw.mean > 0.0) {
    const double excess = draw.matches / draw.mean - 1.0;
    for (std::size_t j = 0; j < kFractions.size(); ++j) factors[j] = 1.0 + kFractions[j] * excess;
  }
  return factors;
}

void MatchEvidence::addFactors(const Factors& factors) {
  for (std::size_t j = 0; j < kFractions.size(); ++j) wealth_[j] *= factors[j];
  const double mean =
      std::accumulate(wealth_.begin(), wealth_.end(), 0.0) / static_cast<double>(wealth_.size());
  // Each call counts as the next draw in sequence, so leaving one out would shift largestAt.
  path_.reach(mean, next_++);
}

EvidencePath matchEvidence(std::span<const MatchDraw> draws, DrawIndex firstDraw) {
  MatchEvidence evidence(firstDraw);
  for (const MatchDraw& draw : draws) evidence.add(draw);
  return evidence.path();
}

double matchEvidenceNow(std::span<const MatchesAtMean> parts) {
  double sum = 0.0;
  for (double fraction : MatchEvidence::kFractions) {
    double wealth = 1.0;
    for (const MatchesAtMean& part : parts) {
      if (part.mean <= 0.0) continue;
      for (std::size_t m = 0; m < part.draws.size(); ++m) {
        if (part.draws[m] == 0) continue;
        // The same formula as in factorsOf; the two must change together to agree.
        const double factor = 1.0 + fraction * (static_cast<double>(m) / part.mean - 1.0);
        wealth *= std::pow(factor, part.draws[m]);
      }
    }
    sum += wealth;
  }
  return sum / static_cast<double>(MatchEvidence::kFractions.size());
}

}  // namespace mirrabel
