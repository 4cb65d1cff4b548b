#include "analysis/TotalMatchesLaws.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace mirrabel {

namespace {

// Below this many tickets each one's laws are built for it alone: sharing
// the laws of the draws left over costs more than it saves.
constexpr std::size_t kSharedFrom = 8;
// The draws of a shared law come in whole multiples of this: fewer shared
// laws, against longer walks over the draws left over.
constexpr int kSharedStride = 2 * kRecurrenceFrom;

// The mean and variance of the total: those of each draw's law, added.
struct Moments {
  double mean = 0.0;
  double variance = 0.0;
};
Moments momentsOf(std::span<const DrawLawCount> laws) {
  Moments moments;
  for (const DrawLawCount& count : laws) {
    const std::array<double, kPickSize + 1> one = drawMatchLaw(count.drawnFrom, count.inPlay);
    double mean = 0.0;
    double square = 0.0;
    for (int m = 1; m <= kPickSize; ++m) {
      mean += m * one[static_cast<std::size_t>(m)];
      square += m * m * one[static_cast<std::size_t>(m)];
    }
    moments.mean += count.draws * mean;
    moments.variance += count.draws * (square - mean * mean);
  }
  return moments;
}

TotalsLaw wholeLawOf(std::span<const DrawLawCount> laws, DrawLawPowers& powers) {
  TotalsLaw whole;
  for (const DrawLawCount& count : laws) {
    if (count.draws > 0) whole = convolved(whole, powers.of(count));
  }
  return whole;
}

// `law` with one more draw of the law `one`: each term of `one` adds its
// share of every total at once into `scratch`, which then holds the law;
// the negligible ends are left out as convolved() leaves them out. The two
// vectors keep their room from draw to draw.
void addDraw(TotalsLaw& law, const TotalsLaw& one, std::vector<double>& scratch) {
  const std::size_t before = law.p.size();
  scratch.assign(before + one.p.size() - 1, 0.0);
  for (std::size_t j = 0; j < one.p.size(); ++j) {
    const double g = one.p[j];
    double* out = scratch.data() + j;
    const double* in = law.p.data();
    for (std::size_t k = 0; k < before; ++k) out[k] += g * in[k];
  }
  std::size_t first = 0;
  while (first + 1 < scratch.size() && scratch[first] < MatchSumLaw::kNegligible) ++first;
  std::size_t end = scratch.size();
  while (end - 1 > first && scratch[end - 1] < MatchSumLaw::kNegligible) --end;
  law.p.assign(scratch.begin() + static_cast<std::ptrdiff_t>(first),
               scratch.begin() + static_cast<std::ptrdiff_t>(end));
  law.lowest += one.lowest + static_cast<int>(first);
}

// One ticket's laws, its most frequent law split off.
struct Split {
  std::size_t ticket = 0;
  DrawLawCount main;  // its leftover draws: main.draws % kSharedStride
  int shared = 0;     // the whole multiples of kSharedStride
  std::vector<DrawLawCount> others;
};

Split splitOf(std::size_t ticket, std::span<const DrawLawCount> laws) {
  Split split;
  split.ticket = ticket;
  const auto main = std::max_element(
      laws.begin(), laws.end(),
      [](const DrawLawCount& a, const DrawLawCount& b) { return a.draws < b.draws; });
  for (auto it = laws.begin(); it != laws.end(); ++it) {
    if (it != main && it->draws > 0) split.others.push_back(*it);
  }
  split.main = *main;
  split.shared = main->draws - main->draws % kSharedStride;
  split.main.draws -= split.shared;
  return split;
}

}  // namespace

std::vector<SplitSumLaw> totalMatchesLaws(std::span<const std::vector<DrawLawCount>> laws) {
  DrawLawPowers powers;
  std::vector<std::optional<SplitSumLaw>> built(laws.size());
  std::vector<Split> splits;
  for (std::size_t t = 0; t < laws.size(); ++t) {
    if (laws[t].empty()) {
      built[t].emplace(TotalsLaw{}, nullptr, 0.0, 0.0);
    } else if (laws.size() < kSharedFrom) {
      // Its most frequent law kept as its tail, the others whole: no
      // convolution of the two.
      const Split split = splitOf(t, laws[t]);
      const Moments moments = momentsOf(laws[t]);
      DrawLawCount main = split.main;
      main.draws += split.shared;
      built[t].emplace(wholeLawOf(split.others, powers), tailOf(powers.of(main)), moments.mean,
                       moments.variance);
    } else {
      splits.push_back(splitOf(t, laws[t]));
    }
  }
  // By the law left over, then by its draws, so that one walk from 0 draws
  // up serves every ticket of that law.
  std::sort(splits.begin(), splits.end(), [](const Split& a, const Split& b) {
    return std::tie(a.main.drawnFrom, a.main.inPlay, a.main.draws) <
           std::tie(b.main.drawnFrom, b.main.inPlay, b.main.draws);
  });
  std::map<std::tuple<int, int, int>, std::shared_ptr<const TotalsLaw>> tails;
  TotalsLaw walked;
  TotalsLaw single;
  std::vector<double> scratch;
  DrawLawCount walking{};
  for (const Split& split : splits) {
    if (split.main.drawnFrom != walking.drawnFrom || split.main.inPlay != walking.inPlay) {
      walking = {split.main.drawnFrom, split.main.inPlay, 0};
      walked = TotalsLaw{};
      single = powers.of({walking.drawnFrom, walking.inPlay, 1});
    }
    for (; walking.draws < split.main.draws; ++walking.draws) addDraw(walked, single, scratch);
    std::shared_ptr<const TotalsLaw> rest;
    if (split.shared > 0) {
      std::shared_ptr<const TotalsLaw>& tail =
          tails[{split.main.drawnFrom, split.main.inPlay, split.shared}];
      if (!tail)
        tail = tailOf(drawLawPower({split.main.drawnFrom, split.main.inPlay, split.shared}));
      rest = tail;
    }
    std::vector<DrawLawCount> all = split.others;
    all.push_back({split.main.drawnFrom, split.main.inPlay, split.main.draws + split.shared});
    const Moments moments = momentsOf(all);
    built[split.ticket].emplace(convolved(wholeLawOf(split.others, powers), walked), rest,
                                moments.mean, moments.variance);
  }
  std::vector<SplitSumLaw> result;
  result.reserve(laws.size());
  for (std::optional<SplitSumLaw>& law : built) result.push_back(std::move(*law));
  return result;
}

}  // namespace mirrabel
