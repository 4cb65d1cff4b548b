#include "analysis/FixedDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mirrabel {

namespace {

// A double is m * 2^(e - 53) with a 53-bit integer m, so 53 - e digits after
// the point write its exact value; subnormals need at most 1074. The integer
// part has at most 309 digits; one digit more than asked decides the rounding.
constexpr int kMostFractionDigits = 1074;
constexpr std::size_t kExactTextSize = 309 + 1 + kMostFractionDigits + 1;

int exactFractionDigits(double magnitude, int decimals) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int digits = 53 - exponent;
  if (digits <= decimals) return decimals + 1;
  return digits < kMostFractionDigits ? digits : kMostFractionDigits;
}

// The magnitude rounded at `decimals`, judged on its exact decimal expansion:
// a half and everything above it round up, so halves go away from zero.
std::string roundedMagnitude(double magnitude, int decimals) {
  char exact[kExactTextSize];
  const std::to_chars_result written =
      std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::fixed,
                    exactFractionDigits(magnitude, decimals));
  const std::string_view digits(exact, static_cast<std::size_t>(written.ptr - exact));
  const std::size_t point = digits.find('.');

  std::string kept(digits.substr(0, point));
  kept += digits.substr(point + 1, static_cast<std::size_t>(decimals));
  if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(0, 1, '1');
    } else {
      ++kept[i - 1];
    }
  }
  const std::size_t integerDigits = kept.size() - static_cast<std::size_t>(decimals);
  if (decimals > 0) kept.insert(integerDigits, 1, '.');
  return kept;
}

}  // namespace

std::string fixedDecimal(double value, int decimals, int width) {
  decimals = std::clamp(decimals, 0, kMostFractionDigits - 1);
  std::string text;
  if (std::isnan(value)) {
    text = "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    if (value < 0) text = "-";
    text += roundedMagnitude(std::fabs(value), decimals);
  }
  return leftFilled(text, width);
}

std::string leftFilled(std::string_view text, int width) {
  std::string filled;
  if (static_cast<int>(text.size()) < width) {
    filled.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  filled += text;
  return filled;
}

}  // namespace mirrabel
