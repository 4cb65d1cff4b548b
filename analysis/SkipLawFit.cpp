#include "analysis/SkipLawFit.h"

#include <cmath>

#include "analysis/ExactLaws.h"

namespace mirrabel {

std::vector<double> skipLaw(int draws, int drawings) {
  const int n = draws;
  const int k = drawings;
  std::vector<double> law;
  // P(0) = C(n - 1, k - 1) / C(n, k) = k / n; each longer skip takes
  // (n - s - k) / (n - s - 1) of the one before. Lengths whose chance falls
  // below 1e-20 of the shortest's are left out: they weigh nothing.
  const double first = static_cast<double>(k) / n;
  double p = first;
  for (int s = 0; s <= n - k && p >= first * 1e-20; ++s) {
    law.push_back(p);
    p *= s + 1 < n ? static_cast<double>(n - s - k) / (n - s - 1) : 0.0;
  }
  return law;
}

namespace {

struct EraPart {
  std::vector<SkipBin> bins;
  double chiSquare = 0.0;
  double degrees = 0.0;
};

EraPart eraPart(const EraDrawings& era, int index, int& skips) {
  EraPart part;
  const int k = static_cast<int>(era.at.size());
  if (k < 2) return part;
  const int gaps = k - 1;
  skips += gaps;
  std::vector<int> observed(static_cast<std::size_t>(era.draws), 0);
  for (std::size_t i = 1; i < era.at.size(); ++i)
    ++observed[static_cast<std::size_t>(era.at[i] - era.at[i - 1] - 1)];
  const std::vector<double> law = skipLaw(era.draws, k);
  double mean = 0.0;
  double square = 0.0;
  for (std::size_t s = 0; s < law.size(); ++s) {
    mean += static_cast<double>(s) * law[s];
    square += static_cast<double>(s * s) * law[s];
  }
  const double variance = square - mean * mean;

  // Bins from the shortest skips on; `after` is what the lengths past the
  // open bin still expect.
  double after = gaps;
  SkipBin open{index, 0, 0, 0, 0.0};
  std::vector<std::pair<double, double>> weightAndMean;  // of each bin, for the total's share
  double binSum = 0.0;
  for (std::size_t s = 0; s < law.size(); ++s) {
    const double e = gaps * law[s];
    after -= e;
    open.expected += e;
    open.observed += observed[s];
    binSum += e * static_cast<double>(s);
    if (open.expected >= SkipLawFit::kLeastExpected && after >= SkipLawFit::kLeastExpected) {
      open.last = static_cast<int>(s);
      part.bins.push_back(open);
      weightAndMean.emplace_back(open.expected / gaps, binSum / open.expected);
      open = {index, static_cast<int>(s) + 1, 0, 0, 0.0};
      binSum = 0.0;
    }
    if (after < SkipLawFit::kLeastExpected) {
      // The rest, this open bin with every longer length, is the last bin.
      for (std::size_t t = s + 1; t < observed.size(); ++t) open.observed += observed[t];
      for (std::size_t t = s + 1; t < law.size(); ++t)
        binSum += gaps * law[t] * static_cast<double>(t);
      open.expected += after;
      open.last = -1;
      part.bins.push_back(open);
      weightAndMean.emplace_back(open.expected / gaps, binSum / open.expected);
      break;
    }
  }
  if (part.bins.size() < 3) return {};
  for (const SkipBin& bin : part.bins) {
    const double d = bin.observed - bin.expected;
    part.chiSquare += d * d / bin.expected;
  }
  // The count fixes the total of every skip of the era, those before the
  // first and after the last drawing included; the bins see the part of
  // its spread that lies between their means.
  double between = 0.0;
  for (const auto& [weight, binMean] : weightAndMean)
    between += weight * (binMean - mean) * (binMean - mean);
  const double seen = variance > 0.0 ? double(k - 1) / (k + 1) * between / variance : 1.0;
  part.degrees = static_cast<double>(part.bins.size()) - 2.0 + (1.0 - seen);
  return part;
}

}  // namespace

SkipLawFit skipLawFit(std::span<const EraDrawings> eras) {
  SkipLawFit fit;
  for (std::size_t e = 0; e < eras.size(); ++e) {
    EraPart part = eraPart(eras[e], static_cast<int>(e), fit.skips);
    fit.bins.insert(fit.bins.end(), part.bins.begin(), part.bins.end());
    fit.chiSquare += part.chiSquare;
    fit.degrees += part.degrees;
  }
  if (fit.defined()) fit.p = chiSquareUpperTail(fit.chiSquare, fit.degrees);
  return fit;
}

}  // namespace mirrabel
