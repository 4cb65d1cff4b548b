/*
 * Checks the byte layout of a serialized draw history and the rules a block must meet to be
 * parsed. A small history of 210 draws is serialized, and the resulting block is compared at fixed
 * offsets, parsed back, or damaged in one respect to see which message refuses it. The ring
 * repeats the newest 208 draws of the archive, so many cases turn on whether the two copies still
 * agree. The last test puts the same questions to checkInvariants on a history in memory, with no
 * bytes involved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "history/DrawHistory.h"
#include "history/fixture_history.h"
#include "result_text.h"

namespace mirrabel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 210 draws: ring head 2 after one lap, so draws 1 and 2 are in the archive
// only and draw 210 sits in slot 2.
DrawHistory smallHistory() {
  DrawHistory history = fixtures::historyOfCount(210);
  // Draw 1 is older than the newest 208, so setDraw changes its archive entry alone; draws 3 and
  // 210 are written to their ring slots as well.
  fixtures::setDraw(history, 1, {4, 9, 33, 36, 39, 47});
  fixtures::setDraw(history, 3, {1, 2, 3, 4, 5, 6});
  fixtures::setDraw(history, 210, {11, 14, 15, 28, 29, 47});
  return history;
}

// Turns acceptance into a text too, so a damaged block that parses by mistake shows up as
// "(accepted)" against the expected message.
std::string parseError(const Bytes& bytes) {
  const Result<DrawHistory> result = parseDrawHistory(bytes);
  if (!result) return result.error().message();
  return "(accepted)";
}

// Overwrites six bytes in place and never grows the block, so offset + 6 must lie within it.
void putDraw(Bytes& bytes, std::size_t offset, const Draw& draw) {
  std::copy(draw.begin(), draw.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

TEST(DrawHistoryTest, BlockLayoutRoundTrips) {
  const DrawHistory history = smallHistory();
  const Bytes bytes = serializeDrawHistory(history);
  // Two counter bytes, four kept bytes and 208 ring slots of 6 bytes make 1254; 210 archived draws
  // add 1260, which gives 2514.
  ASSERT_EQ(bytes.size(), 2514u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 6), (Bytes{0x26, 0xFF, 0x77, 0x34}));
  // Slot s starts at byte 6 + (s - 1) * 6, so slot 2 with the newest draw is at 12 and slot 3 at
  // 18.
  EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 18), (Bytes{11, 14, 15, 28, 29, 47}));
  EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.begin() + 24), (Bytes{1, 2, 3, 4, 5, 6}));
  // Draw n of the archive starts at byte 1254 + (n - 1) * 6: draw 1 at 1254, draw 210 at 2508.
  EXPECT_EQ(Bytes(bytes.begin() + 1254, bytes.begin() + 1260), (Bytes{4, 9, 33, 36, 39, 47}));
  EXPECT_EQ(Bytes(bytes.begin() + 2508, bytes.end()), (Bytes{11, 14, 15, 28, 29, 47}));

  const Result<DrawHistory> result = parseDrawHistory(bytes);
  ASSERT_TRUE(result) << parseError(bytes);
  const DrawHistory& parsed = *result;
  EXPECT_EQ(parsed.ringHead, 2);
  EXPECT_EQ(parsed.ringLaps, 1);
  EXPECT_EQ(parsed.lastDrawIndex(), 210);
  EXPECT_EQ(parsed.keptBytes, history.keptBytes);
  EXPECT_EQ(parsed.recentRing, history.recentRing);
  EXPECT_EQ(parsed.archive, history.archive);
  EXPECT_EQ(serializeDrawHistory(parsed), bytes);
}

TEST(DrawHistoryTest, KeptBytesAreCarriedWhateverTheyHold) {
  DrawHistory history = smallHistory();
  history.keptBytes = {0, 1, 254, 255};
  const Bytes bytes = serializeDrawHistory(history);
  const Result<DrawHistory> result = parseDrawHistory(bytes);
  ASSERT_TRUE(result) << parseError(bytes);
  EXPECT_EQ(result->keptBytes, (std::array<std::uint8_t, 4>{0, 1, 254, 255}));
}

// Draw 1 is in the archive alone and draw 200 in the ring too, so numbers up to 53 are tried in
// both places.
TEST(DrawHistoryTest, NumbersOfEveryEraAreAccepted) {
  DrawHistory history = smallHistory();
  fixtures::setDraw(history, 1, {1, 2, 3, 49, 52, 53});
  fixtures::setDraw(history, 200, {48, 49, 50, 51, 52, 53});
  EXPECT_EQ(fixtures::errorText(checkInvariants(history)), "");
  EXPECT_EQ(parseError(serializeDrawHistory(history)), "(accepted)");
}

TEST(DrawHistoryTest, EveryBrokenInvariantIsRefusedAndNamed) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> breakIt;
    const char* message;
  };
  // The expected draw count is laps * 208 + head. Raising laps to 2 therefore asks for 2 * 208 + 2
  // = 418 draws, or 1254 + 418 * 6 = 3762 bytes.
  const Case cases[] = {
      {"shorter than head and ring", [](Bytes& b) { b.resize(1000); },
       "the block has 1000 bytes, fewer than the 1254 of its head and ring"},
      {"empty", [](Bytes& b) { b.clear(); },
       "the block has 0 bytes, fewer than the 1254 of its head and ring"},
      {"one draw too many", [](Bytes& b) { b.resize(b.size() + 6); },
       "the block has 2520 bytes where 210 draws need 2514"},
      {"one byte short", [](Bytes& b) { b.pop_back(); },
       "the block has 2513 bytes where 210 draws need 2514"},
      {"laps too high for the size", [](Bytes& b) { b[1] = 2; },
       "the block has 2514 bytes where 418 draws need 3762"},
      {"ring head 0", [](Bytes& b) { b[0] = 0; }, "ring head 0 is outside 1..208"},
      {"ring head 209", [](Bytes& b) { b[0] = 209; }, "ring head 209 is outside 1..208"},
      {"ring head 255", [](Bytes& b) { b[0] = 255; }, "ring head 255 is outside 1..208"},
      {"fewer draws than the ring",
       [](Bytes& b) {
         // Head 5 with no laps means 5 draws, and the block is cut to exactly 30 archive bytes, so
         // its size agrees and the count itself is what gets refused.
         b[0] = 5;
         b[1] = 0;
         b.resize(1254 + 30);
       },
       "the history holds 5 draws, fewer than the 208 of the ring"},
      {"ring slot differs from the archive", [](Bytes& b) { b[18 + 5] = 7; },
       "ring slot 3 (1 2 3 4 5 7) differs from draw 3 (1 2 3 4 5 6)"},
      {"archive tail differs from the ring", [](Bytes& b) { b[2513] = 48; },
       "ring slot 2 (11 14 15 28 29 47) differs from draw 210 (11 14 15 28 29 48)"},
      {"draw not ascending",
       [](Bytes& b) {
         // Draw 1 has no ring slot, so damage to it cannot be reported as a difference between
         // ring and archive.
         putDraw(b, 1254, {9, 4, 33, 36, 39, 47});
       },
       "draw 1 (9 4 33 36 39 47) is not six distinct ascending numbers within 1..53"},
      {"draw with a repeated number",
       [](Bytes& b) {
         putDraw(b, 1254, {4, 9, 33, 33, 39, 47});
       },
       "draw 1 (4 9 33 33 39 47) is not six distinct ascending numbers within 1..53"},
      {"number 0",
       [](Bytes& b) {
         putDraw(b, 1254, {0, 9, 33, 36, 39, 47});
       },
       "draw 1 (0 9 33 36 39 47) is not six distinct ascending numbers within 1..53"},
      {"number 54",
       [](Bytes& b) {
         putDraw(b, 1254, {4, 9, 33, 36, 39, 54});
       },
       "draw 1 (4 9 33 36 39 54) is not six distinct ascending numbers within 1..53"},
      {"broken draw in ring and archive alike",
       [](Bytes& b) {
         // Both copies of draw 3 are broken alike, slot 3 at byte 18 and the archive entry at 1254
         // + 2 * 6. They still agree, which leaves the order of the numbers as the fault to name.
         putDraw(b, 18, {1, 2, 3, 4, 6, 5});
         putDraw(b, 1254 + 12, {1, 2, 3, 4, 6, 5});
       },
       "draw 3 (1 2 3 4 6 5) is not six distinct ascending numbers within 1..53"},
  };
  const Bytes good = serializeDrawHistory(smallHistory());
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damage of one from reaching the next.
    Bytes bytes = good;
    c.breakIt(bytes);
    EXPECT_EQ(parseError(bytes), c.message) << c.what;
  }
}

TEST(DrawHistoryTest, InMemoryHistoryWithAWrongArchiveLengthIsNamed) {
  DrawHistory history = smallHistory();
  // Head and laps still give 1 * 208 + 2 = 210 while the archive is down to 209.
  history.archive.pop_back();
  EXPECT_EQ(fixtures::errorText(checkInvariants(history)),
            "the archive holds 209 draws where ring head and laps give 210");
  history = smallHistory();
  history.ringHead = 0;
  EXPECT_EQ(fixtures::errorText(checkInvariants(history)), "ring head 0 is outside 1..208");
  EXPECT_EQ(fixtures::errorText(checkInvariants(smallHistory())), "");
}

}  // namespace
}  // namespace mirrabel
