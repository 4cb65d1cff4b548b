#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "history/Draw.h"

namespace mirrabel {

inline constexpr int kRingSlots = 208;
inline constexpr std::size_t kRingOffset = 6;
inline constexpr std::size_t kArchiveOffset = kRingOffset + 6 * kRingSlots;  // 1254

// The draw store block: every draw since the first one (the archive) and the
// 208 most recent ones again in a ring, with the slot of the newest draw and
// the number of complete passes through the ring.
struct DrawHistory {
  std::uint8_t ringHead = 0;  // slot 1..208 of the newest draw
  std::uint8_t ringLaps = 0;
  // Kept in their place in the block, never read.
  std::array<std::uint8_t, 4> keptBytes{};
  std::array<Draw, kRingSlots> recentRing{};  // slot k at index k - 1
  std::vector<Draw> archive;                  // DrawIndex n at index n - 1

  DrawIndex lastDrawIndex() const { return ringLaps * kRingSlots + ringHead; }
  const Draw& draw(DrawIndex n) const { return archive[static_cast<std::size_t>(n - 1)]; }
  const Draw& ringSlot(int slot) const { return recentRing[static_cast<std::size_t>(slot - 1)]; }
  Draw& ringSlot(int slot) { return recentRing[static_cast<std::size_t>(slot - 1)]; }
};

// Reads a block and checks every invariant; nothing is half-loaded. The
// error names the broken invariant and where.
Result<DrawHistory> parseDrawHistory(std::span<const std::uint8_t> bytes);

// The block laid out byte for byte; parseDrawHistory reads it back unchanged.
std::vector<std::uint8_t> serializeDrawHistory(const DrawHistory& history);

// Succeeds when the history keeps every invariant, else says what is wrong
// and where.
Result<void> checkInvariants(const DrawHistory& history);

// The draws compiled into the program. They are part of the build, so a
// broken block is a build fault: it throws BadResultAccess.
DrawHistory shippedDrawHistory();

}  // namespace mirrabel
