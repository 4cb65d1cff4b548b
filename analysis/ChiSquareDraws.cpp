#include "analysis/ChiSquareDraws.h"

#include <cmath>

namespace mirrabel {
namespace {

// Marsaglia's polar method; the second value it makes is let go.
double normalDraw(FairDraws& fair) {
  for (;;) {
    const double u = 2.0 * fair.unit() - 1.0;
    const double v = 2.0 * fair.unit() - 1.0;
    const double s = u * u + v * v;
    if (s > 0.0 && s < 1.0) return u * std::sqrt(-2.0 * std::log(s) / s);
  }
}

double gammaDraw(FairDraws& fair, double shape) {
  // Below shape 1 the method does not hold: a gamma value of shape a is one
  // of shape a + 1 times U^(1/a).
  if (shape < 1.0) return gammaDraw(fair, shape + 1.0) * std::pow(fair.unit(), 1.0 / shape);
  const double d = shape - 1.0 / 3.0;
  const double c = 1.0 / std::sqrt(9.0 * d);
  for (;;) {
    double x = 0.0;
    double v = 0.0;
    do {
      x = normalDraw(fair);
      v = 1.0 + c * x;
    } while (v <= 0.0);
    v = v * v * v;
    const double u = fair.unit();
    const double x2 = x * x;
    if (u < 1.0 - 0.0331 * x2 * x2) return d * v;
    if (std::log(u) < 0.5 * x2 + d * (1.0 - v + std::log(v))) return d * v;
  }
}

}  // namespace

double chiSquareDraw(FairDraws& fair, double degrees) {
  return 2.0 * gammaDraw(fair, degrees / 2.0);
}

}  // namespace mirrabel
