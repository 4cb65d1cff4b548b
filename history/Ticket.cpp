/*
 * Checks the parts of a ticket and turns names and amounts into text. checkTicketDraws bounds the
 * draws first, then takes the first unplayable draw from numberOutOfPlay and looks its era up
 * again to word the error. Amounts pass between text and whole hundredths without floating point.
 */
#include "history/Ticket.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "history/DrawsImport.h"
#include "history/GameEras.h"

namespace mirrabel {

std::string nameFromNumbers(const Draw& numbers) {
  std::string name;
  for (Number n : numbers) {
    if (!name.empty()) name += '-';
    name += std::to_string(n);
  }
  return name;
}

Result<void> checkTicketName(std::string_view name) {
  if (name.empty()) return Error("a ticket's name cannot be empty");
  if (name.size() > kLongestTicketName) {
    return Error("a ticket's name has at most " + std::to_string(kLongestTicketName) +
                 " characters, not " + std::to_string(name.size()));
  }
  for (char c : name) {
    // Bytes above 0x7F are negative where char is signed and fail the first test; where it is
    // unsigned they fail the second.
    if (c < 0x20 || c > 0x7E) {
      return Error(
          "a ticket's name holds only letters, digits, blanks and the signs of plain ASCII");
    }
  }
  if (name.front() == ' ' || name.back() == ' ') {
    return Error("a ticket's name cannot start or end with a blank");
  }
  return {};
}

namespace {

// The game's eras, the one that goes on up to the most draws a history
// holds.
std::vector<EraSpan> everyEra() {
  return eraSpans(1, kMostDraws);
}

std::string drawRange(DrawIndex from, DrawIndex to) {
  // The last era ends at kMostDraws, so it reads as open-ended.
  if (to >= kMostDraws) return "from draw " + std::to_string(from) + " on";
  return "in draws " + std::to_string(from) + ".." + std::to_string(to);
}

}  // namespace

Result<void> checkTicketDraws(const Draw& numbers, DrawIndex first, std::optional<DrawIndex> last) {
  const std::string most = std::to_string(kMostDraws);
  if (first < 1 || first > kMostDraws) {
    return Error("the first draw must lie within 1.." + most + ", not " + std::to_string(first));
  }
  if (last && (*last < 1 || *last > kMostDraws)) {
    return Error("the last draw must lie within 1.." + most + ", not " + std::to_string(*last));
  }
  if (last && *last < first) {
    return Error("the first draw, " + std::to_string(first) + ", comes after the last, " +
                 std::to_string(*last));
  }
  if (const std::optional<NumberOutOfPlay> out = numberOutOfPlay(numbers, first, last)) {
    for (const EraSpan& era : everyEra()) {
      // The era is the one numberOutOfPlay stopped at, found again by its highest number and the
      // draw.
      if (era.inPlay != out->highest || out->draw < era.first || out->draw > era.last) continue;
      return Error("the game draws from 1.." + std::to_string(era.inPlay) + " " +
                   drawRange(era.first, era.last) + ", so " + std::to_string(out->number) +
                   " cannot be played for draw " + std::to_string(out->draw));
    }
  }
  return {};
}

std::optional<NumberOutOfPlay> numberOutOfPlay(const Draw& numbers, DrawIndex first,
                                               std::optional<DrawIndex> last) {
  const DrawIndex end = last.value_or(kMostDraws);
  // Each era draws from 1 up to its inPlay, so when the highest number fits, the other five do
  // too.
  const int highest = *std::max_element(numbers.begin(), numbers.end());
  for (const EraSpan& era : everyEra()) {
    if (era.last < first || era.first > end || highest <= era.inPlay) continue;
    // A ticket that starts inside the era fails at its own first draw, one that reaches it from an
    // earlier era at the era's first.
    return NumberOutOfPlay{highest, std::max(first, era.first), era.inPlay};
  }
  return std::nullopt;
}

std::optional<Cents> centsOf(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view hundredths =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && hundredths.empty()) return std::nullopt;
  if (point != std::string_view::npos && hundredths.empty()) return std::nullopt;
  // At most 13 + 2 digits keep the sum below 10^15, so it cannot overflow before it is compared
  // with kMostCents.
  if (hundredths.size() > 2 || whole.size() > 13) return std::nullopt;
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // A sign, a blank or a second point fails here, as the text is split at the first point only.
  if (!digits(whole) || !digits(hundredths)) return std::nullopt;
  Cents amount = 0;
  for (char c : whole) amount = amount * 10 + (c - '0');
  // Runs twice whatever was written, filling with zeros: "0.5" becomes 50 and "3" becomes 300.
  for (std::size_t i = 0; i < 2; ++i) {
    amount = amount * 10 + (i < hundredths.size() ? hundredths[i] - '0' : 0);
  }
  if (amount > kMostCents) return std::nullopt;
  return amount;
}

std::string centsText(Cents amount) {
  char text[32];
  // Expects an amount of 0 or more; the two-digit padding writes 205 as "2.05", not "2.5".
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(amount / 100),
                static_cast<long long>(amount % 100));
  return text;
}

}  // namespace mirrabel
