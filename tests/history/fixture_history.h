#pragma once

// Small draw histories made for a test case, consistent in every invariant
// unless a test breaks one on purpose.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "history/Draw.h"
#include "history/DrawHistory.h"
#include "history/GameEras.h"

namespace mirrabel::fixtures {

inline constexpr std::array<std::uint8_t, 4> kKeptBytes{0x26, 0xFF, 0x77, 0x34};

// Six distinct ascending numbers that change from draw to draw and are the
// same on every run: within 1..49 up to draw 337, as the game drew them, and
// within 1..51 from there on.
inline Draw varyingDraw(DrawIndex n) {
  std::uint32_t state = static_cast<std::uint32_t>(n) * 2654435761u + 12345u;
  NumberArray<bool> taken{};
  Draw draw{};
  const auto highest = static_cast<std::uint32_t>(n <= kLastDrawOf49 ? 49 : kHighestNumber);
  for (std::size_t k = 0; k < draw.size();) {
    state = state * 1664525u + 1013904223u;
    const int number = static_cast<int>((state >> 16) % highest) + 1;
    if (taken[number]) continue;
    taken[number] = true;
    draw[k++] = static_cast<Number>(number);
  }
  std::sort(draw.begin(), draw.end());
  return draw;
}

// Draw n always sits in ring slot (n - 1) mod 208 + 1.
inline int ringSlotOf(DrawIndex n) {
  return (n - 1) % kRingSlots + 1;
}

// The history whose archive is `draws`, oldest first; at least 208 draws.
inline DrawHistory historyOf(std::vector<Draw> draws) {
  const int count = static_cast<int>(draws.size());
  DrawHistory history;
  history.ringHead = static_cast<std::uint8_t>((count - 1) % kRingSlots + 1);
  history.ringLaps = static_cast<std::uint8_t>((count - 1) / kRingSlots);
  history.keptBytes = kKeptBytes;
  history.archive = std::move(draws);
  for (DrawIndex n = std::max(1, count - kRingSlots + 1); n <= count; ++n) {
    history.ringSlot(ringSlotOf(n)) = history.draw(n);
  }
  return history;
}

// `count` varying draws.
inline DrawHistory historyOfCount(int count) {
  std::vector<Draw> draws;
  draws.reserve(static_cast<std::size_t>(count));
  for (DrawIndex n = 1; n <= count; ++n) draws.push_back(varyingDraw(n));
  return historyOf(std::move(draws));
}

// 208 draws: `filler` in every row, then `newest` as the last rows, its last
// draw in row 208.
inline DrawHistory historyEndingWith(const std::vector<Draw>& newest,
                                     const Draw& filler = {1, 2, 3, 4, 5, 6}) {
  std::vector<Draw> draws(static_cast<std::size_t>(kRingSlots), filler);
  std::copy(newest.begin(), newest.end(), draws.end() - static_cast<std::ptrdiff_t>(newest.size()));
  return historyOf(std::move(draws));
}

// Replaces draw n in the archive and, when it is one of the newest 208, in
// its ring slot too, so the history stays consistent.
inline void setDraw(DrawHistory& history, DrawIndex n, const Draw& draw) {
  history.archive[static_cast<std::size_t>(n - 1)] = draw;
  if (n > history.lastDrawIndex() - kRingSlots) history.ringSlot(ringSlotOf(n)) = draw;
}

}  // namespace mirrabel::fixtures
