/*
 * Maps the pick methods to their names and titles, and makes each method's six numbers while
 * moving through the history one draw at a time. The walker's constructor builds the window
 * counts, the overdue scores and the skip order from the draws before the first one picked for.
 * After that, picking only reads this state, and advancing moves all of it forward by one draw
 * together, so every method answers for the same draw.
 */
#include "analysis/PickMethods.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "history/PeriodTables.h"

namespace mirrabel {

namespace {

struct MethodName {
  PickMethod method;
  std::string_view name;
  std::string_view title;
};

// Lookups compare the method or name, not the position. A missing entry would still compile: the
// array would end in a blank one with an empty name and the first method's value.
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

// The first set is drawn at once, so a pick is ready before any call of next().
RandomPicks::RandomPicks(const TimeOfDay& seed) : generator_(seededGenerator(seed)) {
  next();
}

void RandomPicks::next() {
  pick_ = drawRandomSet(generator_);
  sortAscending(pick_);
}

// The random sets start at draw `first`, whatever its number: the same seed with another `first`
// gives the same sets to other draws.
PickWalker::PickWalker(std::span<const Draw> draws, DrawIndex first, const TimeOfDay& seed)
    : PickWalker(draws, first) {
  random_.emplace(seed);
}

// The span is kept, not copied, so the draws must outlive the walker. `first` must leave a full
// table of draws before it, or the loops below would index before draw 1.
PickWalker::PickWalker(std::span<const Draw> draws, DrawIndex first) : draws_(draws), next_(first) {
  // Table row r holds draw first - 209 + r: period p covers its rows
  // periodFirstRow[p]..208, slice p rows periodFirstRow[p]..periodFirstRow[p + 1] - 1.
  for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int firstRow = periodFirstRow[static_cast<std::size_t>(p)];
    const int nextFirstRow = periodFirstRow[static_cast<std::size_t>(p + 1)];
    periodReach_[i] = {kNextDrawRow - firstRow, 1};
    // Periods of 26 and 12 draws start at rows 183 and 197, so slice 4 reaches from 26 back to 210
    // - 197 = 13 back: 14 draws, ending just before slice 5 begins.
    sliceReach_[i] = {kNextDrawRow - firstRow, kNextDrawRow + 1 - nextFirstRow};
    for (DrawIndex n = first - periodReach_[i].oldestBack; n < first; ++n) countPeriod(i, n, true);
    for (DrawIndex n = first - sliceReach_[i].oldestBack; n <= first - sliceReach_[i].newestBack;
         ++n) {
      countSlice(i, n, 1);
    }
  }
  // Every number not drawn yet, in order, then the numbers of each draw
  // taken to the back in turn.
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    earlier_[n] = static_cast<Number>(n - 1);
    later_[n - 1] = static_cast<Number>(n);
  }
  // Closes the ring at the back; later_[51] is still 0 from its initializer and marks the same
  // end.
  earlier_[0] = static_cast<Number>(kHighestNumber);
  overdue_.rescore();
  // The whole history is replayed, not just the table, because a skip can be longer than two
  // years.
  for (DrawIndex n = 1; n < first; ++n) drawn(n);
}

// Numbers 52 and 53 are passed over both on the way in and on the way out, so each removal matches
// an earlier add.
void PickWalker::countPeriod(std::size_t p, DrawIndex n, bool in) {
  for (Number v : draw(n)) {
    if (v > kHighestNumber) continue;
    if (in) {
      periods_[p].add(v);
    } else {
      periods_[p].remove(v);
    }
  }
}

void PickWalker::countSlice(std::size_t p, DrawIndex n, int by) {
  for (Number v : draw(n)) {
    if (v <= kHighestNumber) overdue_.count(static_cast<int>(p) + 1, v, by);
  }
}

// Collecting the numbers as bits first makes them move in ascending order, however the draw lists
// them: 7 and 3 go to the back as 3, then 7, which gives the tie to the lower number.
void PickWalker::drawn(DrawIndex n) {
  NumberBits numbers = 0;
  for (Number v : draw(n)) {
    if (v <= kHighestNumber) numbers |= numberBit(v);
  }
  for (; numbers != 0; numbers &= numbers - 1) {
    const int v = std::countr_zero(numbers);
    later_[earlier_[v]] = later_[v];
    earlier_[later_[v]] = earlier_[v];
    // Read only after v is unlinked: if v was already last, the old back would be v itself and the
    // list would link v to itself.
    const Number back = earlier_[0];
    later_[back] = static_cast<Number>(v);
    earlier_[v] = back;
    later_[v] = 0;
    earlier_[0] = static_cast<Number>(v);
  }
}

// Draw next_ must exist in the history. A walker standing one past the last draw can still pick,
// but not advance.
void PickWalker::advance() {
  // Out before in, so that no count passes the window's length.
  for (std::size_t p = 0; p < periods_.size(); ++p) {
    countPeriod(p, next_ - periodReach_[p].oldestBack, false);
    countPeriod(p, next_ + 1 - periodReach_[p].newestBack, true);
    // With slice 4 reaching 26 to 13 back and next_ at 300, draws 274..287 are held; 288 comes in
    // and 274 leaves. The order of these two calls is free, since slice counts are read only by
    // rescore() below.
    countSlice(p, next_ + 1 - sliceReach_[p].newestBack, 1);
    countSlice(p, next_ - sliceReach_[p].oldestBack, -1);
  }
  overdue_.rescore();
  drawn(next_);
  ++next_;
  if (random_) random_->next();
}

Pick PickWalker::pick(PickMethod method) const {
  switch (method) {
    case PickMethod::Frequent2Years:
    case PickMethod::Frequent1Year:
    case PickMethod::Frequent6Months:
    case PickMethod::Frequent3Months:
    case PickMethod::Frequent6Weeks:
      // The five frequent methods must stay consecutive and in period order in the enum:
      // Frequent6Months is 2 past the first and reads periods_[2], period 3.
      return periods_[static_cast<std::size_t>(method) -
                      static_cast<std::size_t>(PickMethod::Frequent2Years)]
          .highestSix();
    case PickMethod::Least2Years:
      return periods_[0].lowestSix();
    case PickMethod::Overdue:
      return overdue_.highestBars();
    case PickMethod::LongestSkips: {
      NumberBits six = 0;
      // Link 0 leads to the number drawn longest ago; six steps cannot reach the end of a list of
      // 51. The bit set then puts them in ascending order.
      Number n = later_[0];
      for (std::size_t i = 0; i < std::tuple_size_v<Pick>; ++i, n = later_[n]) six |= numberBit(n);
      return sixOf(six);
    }
    case PickMethod::SameAgain:
      // The draw goes out as stored, so one of the old era can bring 52 or 53, which the counted
      // methods leave out.
      return draw(next_ - 1);
    case PickMethod::Random:
      assert(random_ && "a walker without a seed makes no random picks");
      return random_->pick();
  }
  return {};
}

}  // namespace mirrabel
