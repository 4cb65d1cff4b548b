#include "analysis/CountLaw.h"

#include <algorithm>
#include <cmath>

#include "analysis/DiscreteLaw.h"

namespace mirrabel {

namespace {

// Beyond 12 standard deviations (and 12 counts) of its mean a binomial
// holds less than 1e-30: far below what any band or average here can show.
constexpr double kReach = 12.0;

struct Window {
  int first = 0;
  std::vector<double> probabilities;
};

Window binomialWindow(const BinomialPart& part) {
  TotalsLaw law = binomialLaw(part);
  return {law.lowest, std::move(law.p)};
}

Window convolved(const Window& a, const Window& b) {
  Window c{a.first + b.first,
           std::vector<double>(a.probabilities.size() + b.probabilities.size() - 1)};
  for (std::size_t i = 0; i < a.probabilities.size(); ++i) {
    for (std::size_t j = 0; j < b.probabilities.size(); ++j)
      c.probabilities[i + j] += a.probabilities[i] * b.probabilities[j];
  }
  return c;
}

}  // namespace

TotalsLaw binomialLaw(const BinomialPart& part) {
  if (part.trials <= 0 || part.chance <= 0.0) return {0, {1.0}};
  const double mean = part.trials * part.chance;
  const double reach = kReach * std::sqrt(mean * (1.0 - part.chance)) + kReach;
  const int low = std::max(0, static_cast<int>(std::floor(mean - reach)));
  const int high = std::min(part.trials, static_cast<int>(std::ceil(mean + reach)));
  // One term from its formula, at the mode; the others from their
  // neighbours by the ratio of successive terms, which keeps each within a
  // few parts in 1e13 of its formula and costs no logarithm.
  const int mode =
      std::clamp(static_cast<int>(std::floor((part.trials + 1) * part.chance)), low, high);
  const double odds = part.chance / (1.0 - part.chance);
  TotalsLaw w{low, std::vector<double>(static_cast<std::size_t>(high - low + 1))};
  std::vector<double>& p = w.p;
  const auto at = [&](int k) -> double& { return p[static_cast<std::size_t>(k - low)]; };
  // The ratios first, each on its own, then their running products: the
  // divisions then do not wait for one another.
  for (int k = mode; k < high; ++k) at(k + 1) = (part.trials - k) / (k + 1.0) * odds;
  for (int k = mode; k > low; --k) at(k - 1) = k / ((part.trials - k + 1.0) * odds);
  at(mode) = binomialPmf(part.trials, mode, part.chance);
  for (int k = mode; k < high; ++k) at(k + 1) *= at(k);
  for (int k = mode; k > low; --k) at(k - 1) *= at(k);
  return w;
}

CountLaw::CountLaw(std::span<const BinomialPart> parts) {
  Window law{0, {1.0}};
  for (const BinomialPart& part : parts) {
    law = convolved(law, binomialWindow(part));
    mean_ += part.trials * part.chance;
  }
  first_ = law.first;
  probabilities_ = std::move(law.probabilities);
}

int CountLaw::quantile(double q) const {
  const int last = first_ + static_cast<int>(probabilities_.size()) - 1;
  if (q < 0.5) {
    double below = 0.0;
    for (std::size_t i = 0; i < probabilities_.size(); ++i) {
      below += probabilities_[i];
      if (below >= q) return first_ + static_cast<int>(i);
    }
    return last;
  }
  // From the top, so that a q near 1 keeps its precision: the answer is the
  // highest k with P(X >= k) > 1 - q.
  double above = 0.0;
  for (std::size_t i = probabilities_.size(); i-- > 0;) {
    above += probabilities_[i];
    if (above > 1.0 - q) return first_ + static_cast<int>(i);
  }
  return first_;
}

CountBand CountLaw::band(double alpha) const {
  return {quantile(alpha / 2.0), quantile(1.0 - alpha / 2.0)};
}

double CountLaw::twoSidedP(int count) const {
  return DiscreteLaw{first_, probabilities_}.twoSidedP(count);
}

double CountLaw::outside(const CountBand& band) const {
  double sum = 0.0;
  for (std::size_t i = 0; i < probabilities_.size(); ++i) {
    const int k = first_ + static_cast<int>(i);
    if (k < band.low || k > band.high) sum += probabilities_[i];
  }
  return sum;
}

}  // namespace mirrabel
