/*
 * Splits CSV text into records in one pass, after choosing the separator from the start of the
 * text. Each turn of the outer loop reads one record and each turn of the inner loop one field,
 * quoted or plain, leaving `i` on the separator, the line end or the end of the text. `line` goes
 * up at each line feed, inside quotes too, so that a record's number matches the file. A quote
 * that is never closed ends the reading with the records before it.
 */
#include "history/CsvRecords.h"

#include <algorithm>
#include <array>

namespace mirrabel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The separator the first line uses most, quoted parts left out.
char separatorOf(std::string_view text) {
  constexpr std::array<char, 3> kCandidates{',', ';', '\t'};
  std::array<int, 3> counts{};
  bool quoted = false;
  for (const char c : text) {
    // A doubled quote flips this twice and so changes nothing. Line feeds inside quotes are
    // skipped with the rest, so a quoted heading of two lines does not cut the count short.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    for (std::size_t i = 0; i < kCandidates.size(); ++i) {
      if (c == kCandidates[i]) ++counts[i];
    }
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < kCandidates.size(); ++i) {
    // Strictly more, so that a tie goes to the earlier candidate and a line with none of them
    // gives ','.
    if (counts[i] > counts[best]) best = i;
  }
  return kCandidates[best];
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string trimmed(std::string_view field, char separator) {
  // A tab that separates fields is not a blank to drop.
  auto blank = [separator](char c) { return isBlank(c) && c != separator; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  return std::string(field);
}

}  // namespace

CsvRecords readCsvRecords(std::string_view text) {
  // Has to go first: left in place, the mark would stand before an opening quote and the first
  // field would not be seen as quoted.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  CsvRecords result;
  result.separator = separatorOf(text);
  const char separator = result.separator;

  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    CsvRecord record;
    // Taken before the fields are read, as a quoted line break moves `line` on.
    record.line = line;
    bool endOfRecord = false;
    while (!endOfRecord) {
      std::string field;
      // Blanks before an opening quote belong to no field.
      std::size_t start = i;
      while (start < text.size() && isBlank(text[start]) && text[start] != separator) ++start;
      if (start < text.size() && text[start] == '"') {
        i = start + 1;
        bool closed = false;
        while (i < text.size()) {
          const char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              field += '"';
              ++i;
              continue;
            }
            closed = true;
            break;
          }
          if (c == '\n') ++line;
          // Drops the '\r' of a CRLF inside quotes, so the field holds a bare '\n'; a '\r' on its
          // own is kept.
          if (c == '\r' && i < text.size() && text[i] == '\n') continue;
          field += c;
        }
        if (!closed) {
          // The unfinished record is dropped with the fields it already had.
          result.unclosedQuoteLine = record.line;
          return result;
        }
        // Whatever stands between the closing quote and the separator joins the field.
        std::size_t end = i;
        while (end < text.size() && text[end] != separator && text[end] != '\n') ++end;
        std::string_view after = text.substr(i, end - i);
        if (!after.empty() && after.back() == '\r') after.remove_suffix(1);
        // The quoted part keeps its own blanks and only the rest is trimmed: "ab" in quotes
        // followed by a blank and c becomes abc.
        field += trimmed(after, separator);
        i = end;
      } else {
        std::size_t end = i;
        while (end < text.size() && text[end] != separator && text[end] != '\n') ++end;
        std::string_view raw = text.substr(i, end - i);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        field = trimmed(raw, separator);
        i = end;
      }
      record.fields.push_back(std::move(field));
      if (i >= text.size()) {
        endOfRecord = true;
      } else if (text[i] == separator) {
        // The inner loop goes on even at the end of the text, so "a," gives two fields, the second
        // empty.
        ++i;
      } else {
        ++i;  // the line end
        ++line;
        endOfRecord = true;
      }
    }
    const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!blank) {
      // An empty line has one empty field and is dropped uncounted; ",,," has four and counts as a
      // blank row.
      result.records.push_back(std::move(record));
    } else if (record.fields.size() > 1) {
      ++result.blankRows;
    }
  }
  return result;
}

}  // namespace mirrabel
