#pragma once

#include <vector>

namespace mirrabel {

// The law of a whole-number figure over first .. first + p.size() - 1,
// the figures of negligible chance beyond them left out (each law below
// says how far it reaches).
struct DiscreteLaw {
  int first = 0;
  std::vector<double> p{1.0};  // the law of a figure that is always 0

  int last() const { return first + static_cast<int>(p.size()) - 1; }
  double at(int x) const;
  double mean() const;
  // The exact two-sided p-value of x: the chance of every figure no more
  // likely than x (a relative tolerance of 1e-7 keeps figures of equal
  // chance together); what lies beyond the law counts as nothing.
  double twoSidedP(int x) const;
  // P(X >= x) and P(X <= x), summed from the far end.
  double atLeast(int x) const;
  double atMost(int x) const;
};

// The law of the sum of two independent figures.
DiscreteLaw convolved(const DiscreteLaw& a, const DiscreteLaw& b);

// Below this share of its largest value a probability is left out of a law.
inline constexpr double kNegligibleShare = 1e-40;

// The number of runs among `hits` hits and `misses` misses in random order.
DiscreteLaw runsLaw(int hits, int misses);

// Fisher's noncentral hypergeometric law: the x of `draws` draws that hold
// both of two things, given that the first came in `first` of them and the
// second in `second`, when their odds ratio is `odds`:
// P(x) proportional to C(first, x) C(draws - first, second - x) odds^x.
DiscreteLaw fisherNoncentralLaw(int draws, int first, int second, double odds);

}  // namespace mirrabel
