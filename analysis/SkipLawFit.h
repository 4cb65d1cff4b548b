#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mirrabel {

// How well one number's skips fit what chance makes of them once its count
// is known. Given that a number came k times in an era's n draws, a fair
// game puts those k drawings on every k of the n draws alike, so a skip
// between two drawings is s draws long with chance
// C(n - s - 1, k - 1) / C(n, k): the count alone says nothing more about the
// skips, and a number drawn too often or too rarely fits as well as any.

// Where one number came in the draws of one era: the number of draws, and
// the positions 0..draws - 1 of its drawings, ascending.
struct EraDrawings {
  int draws = 0;
  std::vector<int> at;
};

// One bin of skips first..last draws long (last -1: first or more) within
// one era.
struct SkipBin {
  int era = 0;  // the index of its part in the eras given
  int first = 0;
  int last = 0;
  int observed = 0;
  double expected = 0.0;
};

// Each era's skips (those between two drawings in that era) are binned from
// the shortest on, each bin closed once it expects kLeastExpected and the
// lengths after it still expect as much, the rest lumped into a last bin.
// Their chi-square, summed over the eras, is judged by its own law given
// each era's count: the count's drawings are placed at random in the era's
// draws, again and again, and p is the share of placements whose skips fit
// at least as badly. An era with more than kMostPlacedSkips skips is too
// dear to place so often; its part of the sum is taken from the chi-square
// law of its degrees of freedom instead, which fits such eras closely: per
// era the bins less two, one for the skips' number and one, less what the
// bins cannot see of it, for their total, which the count fixes. An era with
// fewer than three bins adds nothing; with no era left there is no test.
//
// Placements go on until kEnoughAsBad of them fit as badly, p being
// kEnoughAsBad over the placements made, or stop after kMostPlacements with
// p = (those as bad + 1) / (kMostPlacements + 1): by Besag and Clifford's
// rule (Biometrika 78, 1991) a fair game then makes p no more often small
// than it says, and a far-off p costs few placements. They are drawn from
// kPlacementSeed stirred with where the drawings fell, so a history gives
// the same p on every run.
struct SkipLawFit {
  static constexpr double kLeastExpected = 10.0;
  static constexpr int kMostPlacedSkips = 100;
  static constexpr int kEnoughAsBad = 20;
  static constexpr int kMostPlacements = 10000;
  static constexpr std::uint64_t kPlacementSeed = 20270104;
  int skips = 0;
  std::vector<SkipBin> bins;
  double chiSquare = 0.0;
  double degrees = 0.0;
  double p = 1.0;
  int placements = 0;  // made for p; 0 when every era's part is the chi-square law's
  bool defined() const { return degrees > 0.0; }
};

SkipLawFit skipLawFit(std::span<const EraDrawings> eras);

// A gap test's p (or its Holm p) as it is shown: to two figures, as far as
// placements tell it (to about one part in five), or "< 1e-30".
std::string shownSkipLawP(double p);

// P(a skip is s draws long) for s = 0..n - k, given k >= 2 drawings in n draws.
std::vector<double> skipLaw(int draws, int drawings);

}  // namespace mirrabel
