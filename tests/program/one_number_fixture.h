#pragma once

#include <vector>

#include "history/DrawHistory.h"
#include "history/fixture_history.h"

namespace mirrabel::testing {

// 208 draws: 1..6 in the first 196, then twelve draws that all hold 7, so the
// six weeks hold 7 in every draw. Draw k (0..11) of the twelve is
// {7, 8 or 9, 10 + k, 22 + k, 34 + k, 46 + k mod 6}: over the six weeks 8 and
// 9 are drawn 6 times, 10..45 once each, 46..51 twice each and 1..6 never.
inline DrawHistory sevenInEveryDrawOfSixWeeks() {
  std::vector<Draw> newest;
  for (int k = 0; k < 12; ++k) {
    newest.push_back({7, static_cast<Number>(8 + k % 2), static_cast<Number>(10 + k),
                      static_cast<Number>(22 + k), static_cast<Number>(34 + k),
                      static_cast<Number>(46 + k % 6)});
  }
  return fixtures::historyEndingWith(newest);
}

}  // namespace mirrabel::testing
