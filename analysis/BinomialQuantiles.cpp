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

template <class Walk>
std::vector<int> walked(Walk walk, std::span<const int> trials) {
  std::vector<int> quantiles;
  quantiles.reserve(trials.size());
  int n = 0;
  for (int wanted : trials) {
    for (; n < wanted; ++n) walk.addTrial();
    quantiles.push_back(walk.quantile());
  }
  return quantiles;
}

}  // namespace

std::vector<int> binomialQuantiles(std::span<const int> trials, double p, double q) {
  if (p <= 0.0) return std::vector<int>(trials.size(), 0);
  if (p >= 1.0) return std::vector<int>(trials.begin(), trials.end());
  if (q < 0.5) return walked(LowerWalk(p, q), trials);
  return walked(UpperWalk(p, q), trials);
}

}  // namespace mirrabel
