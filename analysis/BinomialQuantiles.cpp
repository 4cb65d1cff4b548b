#include "analysis/BinomialQuantiles.h"

namespace mirrabel {

namespace {

// Over X_n ~ binomial(n, p): the quantile k, the tail beyond it that decides
// whether it moves (P(X_n <= k) below the median, P(X_n >= k) above it), and
// P(X_n = k). Each trial added is one more draw B: X_{n+1} = X_n + B.
class LowerWalk {
 public:
  LowerWalk(double p, double q) : p_(p), q_(q) {}
  int quantile() const { return k_; }
  void addTrial() {
    // X_{n+1} <= k when X_n < k, or X_n = k and B = 0.
    below_ -= p_ * atK_;
    atK_ *= (n_ + 1.0) * (1.0 - p_) / (n_ + 1.0 - k_);
    ++n_;
    while (below_ < q_ && k_ < n_) {
      atK_ *= (n_ - k_) / (k_ + 1.0) * p_ / (1.0 - p_);
      ++k_;
      below_ += atK_;
    }
  }

 private:
  double p_, q_;
  int n_ = 0;
  int k_ = 0;
  double below_ = 1.0;  // P(X_n <= k)
  double atK_ = 1.0;    // P(X_n = k)
};

class UpperWalk {
 public:
  UpperWalk(double p, double q) : p_(p), tail_(1.0 - q) {}
  int quantile() const { return k_; }
  void addTrial() {
    // X_{n+1} >= k when X_n >= k, or X_n = k - 1 and B = 1.
    const double belowK = k_ == 0 ? 0.0 : atK_ * k_ / (n_ - k_ + 1.0) * (1.0 - p_) / p_;
    above_ += p_ * belowK;
    atK_ = p_ * belowK + (1.0 - p_) * atK_;
    ++n_;
    // P(X >= k + 1) = P(X >= k) - P(X = k).
    while (k_ < n_ && above_ - atK_ > tail_) {
      above_ -= atK_;
      atK_ *= (n_ - k_) / (k_ + 1.0) * p_ / (1.0 - p_);
      ++k_;
    }
  }

 private:
  double p_, tail_;
  int n_ = 0;
  int k_ = 0;
  double above_ = 1.0;  // P(X_n >= k)
  double atK_ = 1.0;    // P(X_n = k)
};

}  // namespace

std::vector<std::vector<CountBand>> binomialBands(std::span<const int> trials,
                                                  std::span<const double> chances, double alpha) {
  // One walk for each end of each band that is not 0..0 or n..n.
  std::vector<std::size_t> walked;
  std::vector<LowerWalk> lows;
  std::vector<UpperWalk> highs;
  for (std::size_t c = 0; c < chances.size(); ++c) {
    if (chances[c] <= 0.0 || chances[c] >= 1.0) continue;
    walked.push_back(c);
    lows.emplace_back(chances[c], alpha / 2);
    highs.emplace_back(chances[c], 1.0 - alpha / 2);
  }
  std::vector<std::vector<CountBand>> bands(chances.size());
  int n = 0;
  for (int wanted : trials) {
    for (; n < wanted; ++n) {
      for (LowerWalk& walk : lows) walk.addTrial();
      for (UpperWalk& walk : highs) walk.addTrial();
    }
    for (std::size_t c = 0; c < chances.size(); ++c) {
      const int all = chances[c] >= 1.0 ? wanted : 0;
      bands[c].push_back({all, all});
    }
    for (std::size_t w = 0; w < walked.size(); ++w) {
      bands[walked[w]].back() = {lows[w].quantile(), highs[w].quantile()};
    }
  }
  return bands;
}

}  // namespace mirrabel
