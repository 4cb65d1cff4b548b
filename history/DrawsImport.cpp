/*
 * Turns the text of a draws file into a new DrawHistory, or into a list of refused lines.
 * importDrawsFile picks the reader: the program's own layout goes to CsvReader, other files to
 * importResultsCsv. CsvReader needs read before finish: read checks line by line and collects
 * draws and refusals, then finish checks the count and builds the block through historyOfArchive.
 * A single refusal means no block is built, yet reading goes on so that the user sees further
 * faults in the same run.
 */
#include "history/DrawsImport.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <utility>

#include "history/Calendar.h"
#include "history/CsvRecords.h"
#include "history/ImportText.h"
#include "history/ResultsImport.h"

namespace mirrabel {

namespace {

constexpr std::string_view kHeader = "draw,weekday,date,n1,n2,n3,n4,n5,n6";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kFields = 9;

// Whether `field` is the date YYYY-MM-DD of `date`; compared as numbers, so
// that no text is built for a line that is right.
bool isDateOf(std::string_view field, const DrawDate& date) {
  // The length and both dashes are checked first, so the substr calls below stay inside the field.
  // A part that is no number gives an empty optional, which equals no int, so the comparison
  // fails.
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return false;
  const std::optional<int> year = wholeNumber(field.substr(0, 4));
  const std::optional<int> month = wholeNumber(field.substr(5, 2));
  const std::optional<int> day = wholeNumber(field.substr(8, 2));
  return year == date.year && month == date.month && day == date.day;
}

bool looksLikeIsoDate(std::string_view field) {
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return false;
  return wholeNumber(field.substr(0, 4)) && wholeNumber(field.substr(5, 2)) &&
         wholeNumber(field.substr(8, 2));
}

// Splits a line at its commas; more than kFields fields count as kFields + 1.
std::size_t splitFields(std::string_view line, std::array<std::string_view, kFields>& fields) {
  // Empty fields count too: "1,,3" gives three fields and a trailing comma adds an empty one.
  // Entries beyond the returned count are left empty.
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::string_view field = line.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Tested before the store, so a tenth field ends the split instead of being written past the
    // array.
    if (count == kFields) return kFields + 1;
    fields[count++] = field;
    if (comma == std::string_view::npos) return count;
    start = comma + 1;
  }
}

// The weekday, date and numbers of a line that claims to be draw `n`.
Result<Draw> checkedDraw(const std::array<std::string_view, kFields>& fields, DrawIndex n) {
  // The draw number decides which date and weekday are right; the fields are only compared with
  // them. The date goes first, so a line with both wrong is refused for its date.
  const DrawDate date = dateOfDraw(n);
  if (!isDateOf(fields[2], date)) {
    if (!looksLikeIsoDate(fields[2])) {
      return Error("the date " + shownField(fields[2]) + " is not written YYYY-MM-DD");
    }
    return Error("the date " + std::string(fields[2]) + " is not the date of draw " +
                 std::to_string(n) + ", " + isoDate(date));
  }
  // An exact comparison: a weekday in another case or with a blank beside it is refused.
  if (fields[1] != date.weekdayName) {
    return Error("the weekday " + shownField(fields[1]) + " is not the weekday of draw " +
                 std::to_string(n) + ", " + std::string(date.weekdayName));
  }
  std::array<std::string_view, 6> numbers;
  std::copy(fields.begin() + 3, fields.end(), numbers.begin());
  return checkedNumbers(numbers, {"n1", "n2", "n3", "n4", "n5", "n6"}, n);
}

// Reads the lines one by one, keeping the draws and the refused lines.
class CsvReader {
 public:
  // A replacement must begin at draw 1, so that is expected from the start. An append starts at 0,
  // which lets its first readable line set the number.
  CsvReader(const DrawHistory& current, ImportMode mode)
      : current_(current), mode_(mode), expected_(mode == ImportMode::Replace ? 1 : 0) {}

  void read(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      text.remove_prefix(kByteOrderMark.size());
    }
    if (text.empty()) {
      refuse(0, "the file is empty");
      empty_ = true;
      return;
    }
    int lineNumber = 0;
    std::size_t start = 0;
    // start may end up one past the text after a last line without a newline; the loop condition
    // stops before it is used.
    while (start < text.size() && !result_.beyondCapacity) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (lineNumber == 1) {
        // A wrong header is refused but the lines below are still read, so their faults are
        // reported as well.
        if (line != kHeader) {
          refuse(1, "the first line is " + shownField(line) + ", not the header " +
                        std::string(kHeader));
        }
        continue;
      }
      if (line.empty()) continue;
      // Lines of commas and blanks are counted for a note, while wholly empty lines are passed
      // over silently. Both still advance lineNumber, so messages match the line seen in an
      // editor.
      if (line.find_first_not_of(", ") == std::string_view::npos) {
        ++blankRows_;
        continue;
      }
      readLine(line, lineNumber);
    }
    if (blankRows_ > 0) {
      result_.notes.push_back(std::to_string(blankRows_) + (blankRows_ == 1
                                                                ? " blank line was skipped"
                                                                : " blank lines were skipped"));
    }
  }

  // Callable only on an rvalue, since it moves the result and the draws out of the reader.
  DrawsImport finish() && {
    // The count of a file with refused lines would only repeat them.
    if (!result_.beyondCapacity && !empty_ && result_.accepted()) checkCount();
    if (!result_.accepted()) return std::move(result_);
    std::vector<Draw> archive;
    if (mode_ == ImportMode::Append) {
      archive = current_.archive;
      const auto last = static_cast<std::size_t>(current_.lastDrawIndex());
      // The left side is the number of the file's last draw. With 1000 draws stored and a file of
      // 990..1005, it is 16 + 989 = 1005, and the insert starts at offset 1000 + 1 - 990 = 11,
      // which is draw 1001. The offset cannot be negative, because an append starting after draw
      // 1001 was refused as a gap.
      if (draws_.size() + static_cast<std::size_t>(firstDraw_ - 1) > last) {
        archive.insert(archive.end(),
                       draws_.begin() + (static_cast<std::ptrdiff_t>(last) + 1 - firstDraw_),
                       draws_.end());
      }
    } else {
      archive = std::move(draws_);
    }
    // When an append brings nothing new this is one more than the last draw index, which makes the
    // range of new draws empty.
    result_.firstNew = mode_ == ImportMode::Append ? current_.lastDrawIndex() + 1 : 1;
    result_.history = historyOfArchive(std::move(archive), current_.keptBytes);
    return std::move(result_);
  }

 private:
  void refuse(int line, std::string problem) { result_.refuse(line, std::move(problem)); }

  void readLine(std::string_view line, int lineNumber) {
    // Fields are split at plain commas, so a comma inside quotes would shift every field after it.
    // The line is refused before any splitting.
    if (line.find('"') != std::string_view::npos) {
      refuse(lineNumber, "quoted fields are not read; save the file without quotes");
      skipDraw();
      return;
    }
    std::array<std::string_view, kFields> fields;
    const std::size_t count = splitFields(line, fields);
    const std::optional<int> n = wholeNumber(fields[0]);
    if (!n || *n < 1) {
      refuse(lineNumber,
             "the draw number " + shownField(fields[0]) + " is not a whole number from 1");
      skipDraw();
      return;
    }
    // The order of this chain matters. The field count comes first because checkedDraw reads all
    // nine fields, the sequence and capacity checks come before the calendar is asked, and the
    // comparison with the stored draw needs numbers that have passed.
    if (count != kFields) {
      refuse(lineNumber, (count > kFields ? "more than 9" : std::to_string(count)) +
                             " fields where draw,weekday,date,n1..n6 are 9");
    } else if (std::optional<std::string> problem = sequenceProblem(*n)) {
      refuse(lineNumber, std::move(*problem));
    } else if (*n > kMostDraws) {
      refuse(lineNumber, "draw " + std::to_string(*n) + " is beyond the " +
                             std::to_string(kMostDraws) + " draws the history can hold");
      // Ends the loop in read, as every later draw in sequence would be refused for the same
      // reason.
      result_.beyondCapacity = true;
    } else if (Result<Draw> draw = checkedDraw(fields, *n); !draw) {
      refuse(lineNumber, draw.error().message());
    } else if (std::optional<std::string> stored = storedProblem(*n, *draw)) {
      refuse(lineNumber, std::move(*stored));
    } else if (result_.accepted()) {
      // Once a line is refused nothing will be built: the draws need not be kept.
      draws_.push_back(*draw);
    }
    ++drawLines_;
    // Counting goes on from the number on the line, even a refused one, so a gap is reported once:
    // after 1, 2, 5 the next line may hold draw 6 without another complaint.
    expected_ = *n + 1;
  }

  // A line whose draw number cannot be read is taken to hold the draw expected
  // there, so that the lines after it are checked against their own numbers.
  void skipDraw() {
    ++drawLines_;
    // In an append with no readable number so far the expectation stays 0, and the next readable
    // line still sets it.
    if (expected_ != 0) ++expected_;
  }

  // Why draw `n` cannot stand on the line after the previous draw.
  std::optional<std::string> sequenceProblem(DrawIndex n) {
    if (expected_ == 0) {
      // The first draw of an append.
      firstDraw_ = n;
      const DrawIndex next = current_.lastDrawIndex() + 1;
      if (n > next) {
        return "draw " + std::to_string(n) + " leaves a gap after the newest stored " +
               drawAndDay(next - 1) + ": " + missingDrawsText(next, n - 1) + "; " +
               std::string(kGapFiller);
      }
      return std::nullopt;
    }
    if (n == expected_) return std::nullopt;
    // Reached with no earlier draw line only in a replacement, where draw 1 is expected. Lines
    // with unreadable numbers count as draw lines, so a bad first line does not lead to this
    // message on the second.
    if (drawLines_ == 0) {
      return "the file starts at draw " + std::to_string(n) + "; it must start at draw 1";
    }
    const std::string where = "draw " + std::to_string(n) + " where draw " +
                              std::to_string(expected_) + " should follow draw " +
                              std::to_string(expected_ - 1);
    if (n < expected_) return where + ": a draw repeated or out of order";
    return where + ": " + missingDrawsText(expected_, n - 1);
  }

  // In an append, a draw the history already holds must be the same draw.
  std::optional<std::string> storedProblem(DrawIndex n, const Draw& draw) const {
    // Draws newer than the stored ones have nothing to be compared with, and a replacement may
    // change any draw.
    if (mode_ != ImportMode::Append || n > current_.lastDrawIndex()) return std::nullopt;
    if (current_.draw(n) == draw) return std::nullopt;
    return "draw " + std::to_string(n) + " is " + drawText(draw) + " here but " +
           drawText(current_.draw(n)) + " in the stored history";
  }

  void checkCount() {
    if (drawLines_ == 0) {
      refuse(0, "the file holds no draws");
      return;
    }
    // Runs only when no line was refused, so the numbers had no gaps and the last one is also the
    // count in a replacement. An append needs no minimum, as the stored draws already fill the
    // ring.
    const DrawIndex last = expected_ - 1;
    if (mode_ == ImportMode::Replace && last < kRingSlots) {
      refuse(0, "the file holds " + std::to_string(last) +
                    " draws; a whole history needs at least 208, two years of draws");
    }
  }

  // Held by reference: the history passed in must outlive the reader.
  const DrawHistory& current_;
  ImportMode mode_;
  DrawsImport result_;
  std::vector<Draw> draws_;
  DrawIndex firstDraw_ = 1;
  // The draw the next line must hold; 0 before the first line of an append,
  // which may start at any stored draw.
  DrawIndex expected_;
  int drawLines_ = 0;
  int blankRows_ = 0;
  bool empty_ = false;
};

}  // namespace

// Keeps the list sorted as it grows, so refusals may arrive in any order. The list is never
// emptied here, so one call is enough to make accepted() false for good.
void DrawsImport::refuse(int line, std::string problem) {
  // What concerns the whole file goes after every line.
  const auto order = [](int l) { return l == 0 ? INT_MAX : l; };
  // upper_bound places a new refusal after those already kept for the same line, so they stay in
  // the order they were reported.
  const auto at = std::upper_bound(
      refused.begin(), refused.end(), order(line),
      [&order](int key, const RefusedLine& kept) { return key < order(kept.line); });
  if (at == refused.end() && static_cast<int>(refused.size()) == kMostRefusedLines) {
    ++moreRefused;
    return;
  }
  refused.insert(at, {line, std::move(problem)});
  if (static_cast<int>(refused.size()) > kMostRefusedLines) {
    refused.pop_back();
    ++moreRefused;
  }
}

DrawHistory historyOfArchive(std::vector<Draw> archive, const std::array<std::uint8_t, 4>& kept) {
  const int count = static_cast<int>(archive.size());
  DrawHistory history;
  // One is taken off before dividing so that a full ring gives slot 208, not 0. For 1000 draws the
  // head is 999 % 208 + 1 = 168 and the laps are 4, and 4 * 208 + 168 is 1000 again; 416 draws
  // give head 208 and 1 lap. Up to kMostDraws both values fit in a byte.
  history.ringHead = static_cast<std::uint8_t>((count - 1) % kRingSlots + 1);
  history.ringLaps = static_cast<std::uint8_t>((count - 1) / kRingSlots);
  history.keptBytes = kept;
  history.archive = std::move(archive);
  // Any 208 draws in a row fill each slot exactly once. For 1000 draws this starts at draw 793 in
  // slot 169, just after the head. With fewer than 208 draws n would start below 1 and index
  // before the archive.
  for (DrawIndex n = count - kRingSlots + 1; n <= count; ++n) {
    history.ringSlot((n - 1) % kRingSlots + 1) = history.draw(n);
  }
  return history;
}

DrawsImport importDrawsCsv(std::string_view text, const DrawHistory& current, ImportMode mode) {
  CsvReader reader(current, mode);
  reader.read(text);
  return std::move(reader).finish();
}

DrawsImport importDrawsFile(std::string_view text, const DrawHistory& current, ImportMode mode,
                            const std::optional<std::string>& columns) {
  std::string_view body = text;
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  // Catches a file of blanks and line ends alone before either reader sees it.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    DrawsImport empty;
    empty.refuse(0, "the file is empty");
    return empty;
  }
  std::string_view first = body.substr(0, body.find('\n'));
  if (first.ends_with('\r')) first.remove_suffix(1);
  // The program's own layout is read line by line, every field checked.
  const bool ownLayout = first == kHeader && text.find('"') == std::string_view::npos && !columns;
  if (ownLayout) {
    // Gets the whole text, not body; CsvReader removes the byte-order mark itself.
    DrawsImport imported = importDrawsCsv(text, current, mode);
    imported.columnsUsed = "the program's own layout, " + std::string(kHeader);
    return imported;
  }
  return importResultsCsv(readCsvRecords(text), current, mode, columns);
}

}  // namespace mirrabel
