/*
 * Picks six numbers for a draw by several methods, using only the draws before it. PickWalker
 * fills its counting windows once in the constructor, and advance then slides them by one draw, so
 * that pick can read ready counts. Most methods reduce to a key per number that highestSix ranks;
 * the previous draw and the random set are returned directly. The caller alternates pick, as often
 * as it likes, with advance, which needs the draw just picked for to be in the history.
 */
#include "analysis/PickMethods.h"

#include <algorithm>

#include "history/PeriodTables.h"

namespace mirrabel {

namespace {

struct MethodName {
  PickMethod method;
  std::string_view name;
  std::string_view title;
};

// The lookups below search by value, so the order of the rows does not matter, but a new method
// needs a row here to have a name.
constexpr std::array<MethodName, kAllPickMethods.size()> kNames{{
    {PickMethod::Frequent2Years, "frequent-2y", "the six most frequent of the past 2 years"},
    {PickMethod::Frequent1Year, "frequent-1y", "the six most frequent of the past year"},
    {PickMethod::Frequent6Months, "frequent-6m", "the six most frequent of the past 6 months"},
    {PickMethod::Frequent3Months, "frequent-3m", "the six most frequent of the past 3 months"},
    {PickMethod::Frequent6Weeks, "frequent-6w", "the six most frequent of the past 6 weeks"},
    {PickMethod::Least2Years, "least-2y", "the six least frequent of the past 2 years"},
    {PickMethod::Overdue, "overdue", "the six highest 'OVERDUE' ratings"},
    {PickMethod::LongestSkips, "skips", "the six longest current skips"},
    {PickMethod::SameAgain, "same-again", "the six of the draw before"},
    {PickMethod::Random, "random", "six from the random numbers generator"},
}};

// The six numbers of 1..51 with the highest key, a tie going to the lower
// number; ascending. One pass keeps the best six so far, best first: a
// number enters only with a key above that of the sixth, so that of two
// numbers with the same key the lower, seen first, stays ahead.
template <class Key>
Pick highestSix(Key key) {
  constexpr std::size_t kSix = std::tuple_size_v<Pick>;
  std::array<decltype(key(kLowestNumber)), kSix> keys{};
  Pick best{};
  std::size_t held = 0;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const auto k = key(n);
    if (held == kSix && !(k > keys[kSix - 1])) continue;
    // Until six are held a place opens at the end; after that the sixth is overwritten. With keys
    // 9 8 8 5 4 3, a new 8 drops the 3, moves 4 and 5 down and stops behind the second 8.
    std::size_t at = held < kSix ? held++ : kSix - 1;
    for (; at > 0 && k > keys[at - 1]; --at) {
      keys[at] = keys[at - 1];
      best[at] = best[at - 1];
    }
    keys[at] = k;
    best[at] = static_cast<Number>(n);
  }
  std::sort(best.begin(), best.end());
  return best;
}

}  // namespace

std::string_view pickMethodName(PickMethod method) {
  for (const MethodName& entry : kNames) {
    if (entry.method == method) return entry.name;
  }
  return {};
}

std::string_view pickMethodTitle(PickMethod method) {
  for (const MethodName& entry : kNames) {
    if (entry.method == method) return entry.title;
  }
  return {};
}

std::optional<PickMethod> pickMethodNamed(std::string_view name) {
  for (const MethodName& entry : kNames) {
    if (entry.name == name) return entry.method;
  }
  return std::nullopt;
}

PickWalker::PickWalker(std::span<const Draw> draws, DrawIndex first, const TimeOfDay& seed)
    : draws_(draws), next_(first), generator_(seededGenerator(seed)) {
  // Table row r holds draw first - 209 + r: period p covers its rows
  // periodFirstRow[p]..208, slice p rows periodFirstRow[p]..periodFirstRow[p + 1] - 1.
  for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int firstRow = periodFirstRow[static_cast<std::size_t>(p)];
    const int nextFirstRow = periodFirstRow[static_cast<std::size_t>(p + 1)];
    // The offsets count back from the draw being picked for. A period starting at row 197 reaches
    // 209 - 197 = 12 draws back, and a slice that ends just before that row has its newest draw
    // 210 - 197 = 13 back.
    periods_[i] = {kNextDrawRow - firstRow, 1, {}};
    slices_[i] = {kNextDrawRow - firstRow, kNextDrawRow + 1 - nextFirstRow, {}};
    for (Window* window : {&periods_[i], &slices_[i]}) {
      for (DrawIndex n = first - window->oldestBack; n <= first - window->newestBack; ++n) {
        count(*window, n, 1);
      }
    }
  }
  // This goes back to draw 1, not just through the table, since a skip can be longer than the
  // table. Later draws overwrite earlier ones.
  for (DrawIndex n = 1; n < first; ++n) {
    for (Number v : draw(n)) {
      if (v <= kHighestNumber) lastDrawn_[v] = n;
    }
  }
  drawRandomPick();
}

void PickWalker::count(Window& window, DrawIndex n, int by) const {
  for (Number v : draw(n)) {
    // Numbers above 51 are passed over both when adding and when removing, so the counters stay
    // balanced.
    if (v <= kHighestNumber) window.counts[v] = static_cast<std::int16_t>(window.counts[v] + by);
  }
}

void PickWalker::drawRandomPick() {
  randomPick_ = drawRandomSet(generator_);
  sortAscending(randomPick_);
}

void PickWalker::advance() {
  for (std::array<Window, kPeriods>* windows : {&periods_, &slices_}) {
    for (Window& window : *windows) {
      // With next_ = 300, a window from 26 to 13 back covers draws 274..287. For draw 301 it must
      // cover 275..288, so 288 comes in and 274 goes out.
      count(window, next_ + 1 - window.newestBack, 1);
      count(window, next_ - window.oldestBack, -1);
    }
  }
  for (Number v : draw(next_)) {
    if (v <= kHighestNumber) lastDrawn_[v] = next_;
  }
  ++next_;
  // One set is drawn per step whether or not it is asked for, so the random pick for a draw does
  // not depend on which other methods are used.
  drawRandomPick();
}

Pick PickWalker::pick(PickMethod method) const {
  switch (method) {
    case PickMethod::Frequent2Years:
    case PickMethod::Frequent1Year:
    case PickMethod::Frequent6Months:
    case PickMethod::Frequent3Months:
    case PickMethod::Frequent6Weeks: {
      // The index is the distance from Frequent2Years, so the five look-back methods must stay
      // adjacent in the enum and in the order of the periods.
      const NumberCounts& counts = periods_[static_cast<std::size_t>(method) -
                                            static_cast<std::size_t>(PickMethod::Frequent2Years)]
                                       .counts;
      return highestSix([&](int n) { return counts[n]; });
    }
    case PickMethod::Least2Years: {
      const NumberCounts& counts = periods_[0].counts;
      // Negating makes the smallest count the highest key, while ties still go to the lower
      // number.
      return highestSix([&](int n) { return -counts[n]; });
    }
    case PickMethod::Overdue: {
      OverdueSliceCounts sliceCounts{};
      // slices_ starts at index 0 but the rating expects slice 1 at index 1.
      for (std::size_t i = 0; i < slices_.size(); ++i) sliceCounts[i + 1] = slices_[i].counts;
      const OverdueRating rating = overdueRating(sliceCounts);
      // Ranking goes by bar height, not raw score, so scores that fall into the same step of 4
      // pixels tie.
      return highestSix([&](int n) { return rating.barHeight[n]; });
    }
    case PickMethod::LongestSkips:
      // A number in the latest draw has skip 0; one not drawn yet has lastDrawn_ 0 and so a skip
      // of the whole history.
      return highestSix([&](int n) { return next_ - 1 - lastDrawn_[n]; });
    case PickMethod::SameAgain:
      return draw(next_ - 1);
    case PickMethod::Random:
      return randomPick_;
  }
  return {};
}

}  // namespace mirrabel
