#include "analysis/BettingEvidence.h"

#include <numeric>

namespace mirrabel {

RateFactors RateFactors::at(double p) {
  RateFactors f;
  for (std::size_t j = 0; j < kBackedRates.size(); ++j) {
    f.came[j] = kBackedRates[j];
    f.missed[j] = (1.0 - kBackedRates[j] * p) / (1.0 - p);
  }
  return f;
}

void MatchEvidence::add(const MatchDraw& draw) {
  // A pick that chance cannot match at all is not bet on.
  if (draw.mean > 0.0) {
    const double excess = draw.matches / draw.mean - 1.0;
    for (std::size_t j = 0; j < kFractions.size(); ++j) wealth_[j] *= 1.0 + kFractions[j] * excess;
  }
  const double mean =
      std::accumulate(wealth_.begin(), wealth_.end(), 0.0) / static_cast<double>(wealth_.size());
  path_.reach(mean, next_++);
}

EvidencePath matchEvidence(std::span<const MatchDraw> draws, DrawIndex firstDraw) {
  MatchEvidence evidence(firstDraw);
  for (const MatchDraw& draw : draws) evidence.add(draw);
  return evidence.path();
}

}  // namespace mirrabel
