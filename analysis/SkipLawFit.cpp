#include "analysis/SkipLawFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/ChiSquareDraws.h"
#include "analysis/ExactLaws.h"
#include "analysis/SkipPlacements.h"

namespace mirrabel {

std::string shownSkipLawP(double p) {
  if (p < 1e-30) return "< 1e-30";
  char text[16];
  std::snprintf(text, sizeof text, "%.2g", p);
  return text;
}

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
  int draws = 0;
  int drawings = 0;
  std::vector<SkipBin> bins;
  double chiSquare = 0.0;
  double degrees = 0.0;
};

EraPart eraPart(const EraDrawings& era, int index, int& skips) {
  EraPart part{era.draws, static_cast<int>(era.at.size()), {}, 0.0, 0.0};
  const int k = part.drawings;
  if (k < 2) return part;
  const int gaps = k - 1;
  skips += gaps;
  const std::vector<double> law = skipLaw(era.draws, k);
  // Skips too long for the law's lengths all fall in the last bin: one slot
  // past them holds them.
  std::vector<int> observed(law.size() + 1, 0);
  for (std::size_t i = 1; i < era.at.size(); ++i) {
    const auto s = static_cast<std::size_t>(era.at[i] - era.at[i - 1] - 1);
    ++observed[std::min(s, law.size())];
  }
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
  std::vector<int> binned;
  std::vector<double> expected;
  for (const SkipBin& bin : part.bins) {
    binned.push_back(bin.observed);
    expected.push_back(bin.expected);
  }
  part.chiSquare = binnedChiSquare(binned, expected);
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

// The placements' seed: kPlacementSeed stirred with where the drawings fell.
// Two histories with the same counts thus get placements of their own, so a
// fair game makes p no more often small than it says for every count, not
// only over many counts, and one history gets the same p on every run.
std::uint64_t placementSeed(std::span<const EraDrawings> eras) {
  std::uint64_t seed = SkipLawFit::kPlacementSeed;
  const auto stir = [&seed](int value) {
    seed = (seed ^ static_cast<std::uint32_t>(value)) * 0x100000001b3ULL;
  };
  for (const EraDrawings& era : eras) {
    stir(era.draws);
    for (int at : era.at) stir(at);
  }
  return seed;
}

}  // namespace

SkipLawFit skipLawFit(std::span<const EraDrawings> eras) {
  SkipLawFit fit;
  std::vector<SkipPlacements> placed;
  double lawDegrees = 0.0;  // of the eras whose part is the chi-square law's
  for (std::size_t e = 0; e < eras.size(); ++e) {
    EraPart part = eraPart(eras[e], static_cast<int>(e), fit.skips);
    if (part.bins.empty()) continue;
    fit.bins.insert(fit.bins.end(), part.bins.begin(), part.bins.end());
    fit.chiSquare += part.chiSquare;
    fit.degrees += part.degrees;
    if (part.drawings - 1 <= SkipLawFit::kMostPlacedSkips) {
      placed.emplace_back(part.draws, part.drawings, part.bins);
    } else {
      lawDegrees += part.degrees;
    }
  }
  if (!fit.defined()) return fit;
  if (placed.empty()) {
    fit.p = chiSquareUpperTail(fit.chiSquare, fit.degrees);
    return fit;
  }
  // A placement fits as badly when its chi-square reaches the history's to
  // within rounding: two sets of counts with one chi-square may have
  // figures that round apart.
  const double asBadFrom = fit.chiSquare * (1.0 - 1e-9);
  FairDraws fair(placementSeed(eras));
  int asBad = 0;
  for (int made = 1; made <= SkipLawFit::kMostPlacements; ++made) {
    double chiSquare = 0.0;
    for (SkipPlacements& era : placed) chiSquare += era.chiSquare(fair);
    if (lawDegrees > 0.0) chiSquare += chiSquareDraw(fair, lawDegrees);
    if (chiSquare >= asBadFrom && ++asBad == SkipLawFit::kEnoughAsBad) {
      fit.p = static_cast<double>(asBad) / made;
      fit.placements = made;
      return fit;
    }
  }
  fit.p = (asBad + 1.0) / (SkipLawFit::kMostPlacements + 1.0);
  fit.placements = SkipLawFit::kMostPlacements;
  return fit;
}

}  // namespace mirrabel
