/*
 * Translates between the draw store block and a DrawHistory, and checks that the ring and the
 * archive tell the same story. parseDrawHistory checks the size first, then reads ring and
 * archive, and hands the result to checkInvariants before returning it. serializeDrawHistory
 * writes the same layout without any check, and shippedDrawHistory sends the compiled-in block
 * through the same parser.
 */
#include "history/DrawHistory.h"

#include <algorithm>

#include "history/DrawBlock.h"

namespace mirrabel {

namespace {

// Does not check bounds: the caller must know that 6 bytes follow offset.
Draw readDraw(std::span<const std::uint8_t> bytes, std::size_t offset) {
  Draw draw;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 6, draw.begin());
  return draw;
}

}  // namespace

Result<void> checkInvariants(const DrawHistory& history) {
  if (history.ringHead < 1 || history.ringHead > kRingSlots) {
    return Error("ring head " + std::to_string(history.ringHead) + " is outside 1..208");
  }
  const DrawIndex last = history.lastDrawIndex();
  // The ring comparison below starts at draw last - 208 + 1, which must be at least 1.
  if (last < kRingSlots) {
    return Error("the history holds " + std::to_string(last) +
                 " draws, fewer than the 208 of the ring");
  }
  // Has to come before the loops, since draw(n) indexes the archive unchecked.
  if (history.archive.size() != static_cast<std::size_t>(last)) {
    return Error("the archive holds " + std::to_string(history.archive.size()) +
                 " draws where ring head and laps give " + std::to_string(last));
  }
  for (DrawIndex n = 1; n <= last; ++n) {
    if (!isWellFormed(history.draw(n))) {
      return Error("draw " + std::to_string(n) + " (" + drawText(history.draw(n)) +
                   ") is not six distinct ascending numbers within 1..53");
    }
  }
  // Row r of the ring order is slot ringHead + r, wrapping, and must equal
  // the archive entry last - 208 + r.
  int slot = history.ringHead;
  for (int row = 1; row <= kRingSlots; ++row) {
    // With ring head 3 and one lap, last is 211: row 1 is slot 4 and draw 4, and row 208 has
    // wrapped round to slot 3 and draw 211, the newest.
    slot = slot % kRingSlots + 1;
    const DrawIndex n = last - kRingSlots + row;
    if (history.ringSlot(slot) != history.draw(n)) {
      return Error("ring slot " + std::to_string(slot) + " (" + drawText(history.ringSlot(slot)) +
                   ") differs from draw " + std::to_string(n) + " (" + drawText(history.draw(n)) +
                   ")");
    }
  }
  return {};
}

Result<DrawHistory> parseDrawHistory(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kArchiveOffset) {
    return Error("the block has " + std::to_string(bytes.size()) +
                 " bytes, fewer than the 1254 of its head and ring");
  }
  DrawHistory history;
  history.ringHead = bytes[0];
  history.ringLaps = bytes[1];
  std::copy_n(bytes.begin() + 2, 4, history.keptBytes.begin());
  // checkInvariants tests this again, but the head is needed earlier, to work out the expected
  // size.
  if (history.ringHead < 1 || history.ringHead > kRingSlots) {
    return Error("ring head " + std::to_string(history.ringHead) + " is outside 1..208");
  }
  const std::size_t expected =
      kArchiveOffset + 6 * static_cast<std::size_t>(history.lastDrawIndex());
  // The size must match exactly, so a cut block and one with extra bytes are both refused. Ring
  // head 3 and one lap mean 211 draws and 1254 + 6 * 211 = 2520 bytes.
  if (bytes.size() != expected) {
    return Error("the block has " + std::to_string(bytes.size()) + " bytes where " +
                 std::to_string(history.lastDrawIndex()) + " draws need " +
                 std::to_string(expected));
  }
  for (int slot = 1; slot <= kRingSlots; ++slot) {
    history.ringSlot(slot) = readDraw(bytes, kRingOffset + 6 * static_cast<std::size_t>(slot - 1));
  }
  history.archive.resize(static_cast<std::size_t>(history.lastDrawIndex()));
  for (std::size_t i = 0; i < history.archive.size(); ++i) {
    history.archive[i] = readDraw(bytes, kArchiveOffset + 6 * i);
  }
  if (Result<void> checked = checkInvariants(history); !checked) return checked.error();
  return history;
}

std::vector<std::uint8_t> serializeDrawHistory(const DrawHistory& history) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kArchiveOffset + 6 * history.archive.size());
  // The head, the laps and the four kept bytes fill the 6 bytes before kRingOffset; the ring
  // follows in slot order, not by age.
  bytes.push_back(history.ringHead);
  bytes.push_back(history.ringLaps);
  bytes.insert(bytes.end(), history.keptBytes.begin(), history.keptBytes.end());
  for (const Draw& draw : history.recentRing) bytes.insert(bytes.end(), draw.begin(), draw.end());
  for (const Draw& draw : history.archive) bytes.insert(bytes.end(), draw.begin(), draw.end());
  return bytes;
}

DrawHistory shippedDrawHistory() {
  Result<DrawHistory> parsed = parseDrawHistory(embedded::draw_history_bin);
  if (!parsed)
    throw BadResultAccess(Error("the built-in draws are broken: " + parsed.error().message()));
  return std::move(parsed).value();
}

}  // namespace mirrabel
