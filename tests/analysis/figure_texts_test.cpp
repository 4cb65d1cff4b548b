#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/FigureTexts.h"

namespace mirrabel {
namespace {

std::string printed(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Every text is what printf's %.17g makes of the value, when it is written
// and when it is found again, also after other values took its slot: 50,000
// values drawn from 300 (each some 170 times) and from the whole range, with
// the awkward ones among them.
TEST(FigureTexts, EveryTextIsThePrintedFigureFirstTimeAndAgain) {
  std::mt19937_64 random(27);
  std::vector<double> few;
  for (int i = 0; i < 300; ++i) few.push_back(220.0 + 1.2 * i - 9.0 * (i % 7));
  few.insert(few.end(), {0.0, 221.19999999999999, -2480.0, 1e-300, 5e-324, 1.7976931348623157e308,
                         -0.5, 0.1, 1.0 / 3.0});
  FigureTexts texts;
  for (int i = 0; i < 50'000; ++i) {
    const double value = i % 3 == 0 ? std::bit_cast<double>(random() >> 2)
                                    : few[static_cast<std::size_t>(random() % few.size())];
    ASSERT_EQ(texts.of(value).view(), printed(value)) << i;
  }
}

}  // namespace
}  // namespace mirrabel
