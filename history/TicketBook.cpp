/*
 * Reads and writes the ticket book and reads the prize table, both CSV under a fixed header.
 * BookReader turns each record after the header into a ticket or a refused line, using the same
 * ticketNumbers and ticketDraw that are open to other callers. A ticket's name is settled last,
 * since it depends on the tickets read before it. withTicket and withoutTicket return a new book
 * and leave the given one as it was.
 */
#include "history/TicketBook.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "history/Calendar.h"
#include "history/CsvRecords.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

using std::chrono::sys_days;

constexpr std::size_t kBookFields = 10;
// name, six numbers and the first draw; the last draw and the cost may be
// left off the end of a line, as some spreadsheets leave empty fields.
constexpr std::size_t kLeastBookFields = 8;

std::string lowerCase(std::string_view text) {
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, which a plain char above 0x7F
  // may be.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The header's fields, compared without case.
bool isHeader(const CsvRecord& record, std::string_view header) {
  std::vector<std::string> wanted;
  // The last name has no comma after it: the search is clamped to the header's size, and the next
  // start, size + 1, ends the loop. Only the record's fields are lowered, so the header constants
  // must be in lower case.
  for (std::size_t from = 0; from <= header.size();) {
    const std::size_t comma = std::min(header.find(',', from), header.size());
    wanted.emplace_back(header.substr(from, comma - from));
    from = comma + 1;
  }
  if (record.fields.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (lowerCase(record.fields[i]) != wanted[i]) return false;
  }
  return true;
}

std::string drawAndIsoDay(DrawIndex n) {
  return "draw " + std::to_string(n) + ", " + weekdayAndIsoDate(dateOfDraw(n));
}

// "1996-12-21": a day of the calendar, or nothing.
std::optional<sys_days> isoDay(std::string_view field) {
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return std::nullopt;
  const std::optional<int> year = wholeNumber(field.substr(0, 4));
  const std::optional<int> month = wholeNumber(field.substr(5, 2));
  const std::optional<int> day = wholeNumber(field.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                        std::chrono::month{static_cast<unsigned>(*month)},
                                        std::chrono::day{static_cast<unsigned>(*day)}};
  // Must come before the conversion, which would turn 2023-02-30 into 2 March instead of refusing
  // it.
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

std::string quotedForCsv(const std::string& field) {
  // A name that passed checkTicketName holds no line break, so only commas and double quotes call
  // for quoting. Inner quotes are doubled: a"b becomes "a""b".
  if (field.find_first_of(",\"") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

class BookReader {
 public:
  explicit BookReader(std::span<const Ticket> joining) : joining_(joining) {}

  // Moves read_ out at the end, so a reader serves for one book only.
  TicketsRead read(const CsvRecords& csv) {
    if (csv.records.empty() || !isHeader(csv.records.front(), kTicketBookHeader)) {
      refuse(csv.records.empty() ? 1 : csv.records.front().line,
             "the first line must be the header " + std::string(kTicketBookHeader));
      return std::move(read_);
    }
    for (std::size_t r = 1; r < csv.records.size() && !read_.stoppedEarly; ++r) {
      const CsvRecord& record = csv.records[r];
      Result<Ticket> ticket = ticketOf(record);
      if (!ticket) {
        refuse(record.line, ticket.error().message());
        continue;
      }
      // tickets and lines_ grow together, one entry each; the duplicate check in ticketOf uses one
      // index for both.
      read_.tickets.push_back(std::move(*ticket));
      lines_.push_back(record.line);
    }
    if (csv.unclosedQuoteLine != 0) {
      refuse(csv.unclosedQuoteLine, "a quoted field is not closed");
    }
    return std::move(read_);
  }

 private:
  void refuse(int line, std::string problem) {
    // Only a refusal beyond the limit sets stoppedEarly, so a book with exactly kMostRefusedLines
    // bad lines is still checked to its end.
    if (static_cast<int>(read_.refused.size()) >= kMostRefusedLines) {
      read_.stoppedEarly = true;
      return;
    }
    read_.refused.push_back({line, std::move(problem)});
  }

  Result<Ticket> ticketOf(const CsvRecord& record) {
    const std::vector<std::string>& f = record.fields;
    // Guarantees f[0] to f[7]; the last draw and the cost are tested for presence before they are
    // read.
    if (f.size() < kLeastBookFields || f.size() > kBookFields) {
      return Error("the line has " + std::to_string(f.size()) + " fields, not " +
                   std::to_string(kBookFields) + " (" + std::string(kTicketBookHeader) + ")");
    }
    const std::array<std::string_view, 6> numberFields{f[1], f[2], f[3], f[4], f[5], f[6]};
    Result<Draw> numbers = ticketNumbers(numberFields);
    if (!numbers) return numbers.error();
    Ticket ticket;
    ticket.numbers = *numbers;
    Result<DrawIndex> first = ticketDraw(f[7]);
    if (!first) return Error("first: " + first.error().message());
    ticket.first = *first;
    if (f.size() > 8 && !f[8].empty()) {
      Result<DrawIndex> last = ticketDraw(f[8]);
      if (!last) return Error("last: " + last.error().message());
      ticket.last = *last;
    }
    // Needs the numbers and both draws, as the eras the ticket spans decide which numbers it may
    // hold.
    if (Result<void> draws = checkTicketDraws(ticket.numbers, ticket.first, ticket.last); !draws) {
      return draws.error();
    }
    if (f.size() > 9 && !f[9].empty()) {
      ticket.cost = centsOf(f[9]);
      if (!ticket.cost)
        return Error("the cost " + shownField(f[9]) + " is not an amount such as 2.50");
    }
    if (f[0].empty()) {
      // The made name avoids the book being joined and the lines read so far, not later ones: a
      // later line that spells out the same name is the one refused.
      std::vector<Ticket> both(joining_.begin(), joining_.end());
      both.insert(both.end(), read_.tickets.begin(), read_.tickets.end());
      ticket.name = freeTicketName(both, ticket.numbers);
    } else {
      if (Result<void> name = checkTicketName(f[0]); !name) return name.error();
      ticket.name = f[0];
    }
    for (const Ticket& t : joining_) {
      if (t.name == ticket.name) {
        return Error("the name " + shownField(ticket.name) + " is in the book already");
      }
    }
    for (std::size_t t = 0; t < read_.tickets.size(); ++t) {
      if (read_.tickets[t].name == ticket.name) {
        return Error("the name " + shownField(ticket.name) + " is taken by line " +
                     std::to_string(lines_[t]));
      }
    }
    return ticket;
  }

  std::span<const Ticket> joining_;
  TicketsRead read_;
  std::vector<int> lines_;  // the line of each ticket read
};

}  // namespace

TicketsRead readTicketBook(std::string_view text, std::span<const Ticket> joining) {
  return BookReader(joining).read(readCsvRecords(text));
}

std::string ticketBookText(std::span<const Ticket> tickets) {
  std::string text(kTicketBookHeader);
  text += '\n';
  for (const Ticket& t : tickets) {
    text += quotedForCsv(t.name);
    for (Number n : t.numbers) text += ',' + std::to_string(n);
    // Writes the comma before the last draw even when there is none, so a line has all ten fields:
    // a ticket from draw 100 on without a cost ends in "100,,".
    text += ',' + std::to_string(t.first) + ',';
    if (t.last) text += std::to_string(*t.last);
    text += ',';
    if (t.cost) text += centsText(*t.cost);
    text += '\n';
  }
  return text;
}

Result<Draw> ticketNumbers(std::span<const std::string_view> fields) {
  if (fields.size() != 6) {
    return Error("a ticket has six numbers, not " + std::to_string(fields.size()));
  }
  Draw numbers{};
  for (std::size_t j = 0; j < numbers.size(); ++j) {
    const std::optional<int> number = wholeNumber(fields[j]);
    if (!number) return Error(shownField(fields[j]) + " is not a whole number");
    // Checked before the cast to Number below, so an outsize value is refused and not cut down to
    // one that looks valid.
    if (*number < kLowestNumber || *number > kHighestStoredNumber) {
      return Error(std::to_string(*number) +
                   " is not a number of the game, which draws from 1..49, 1..53 or 1..51");
    }
    numbers[j] = static_cast<Number>(*number);
  }
  // Sorting gives the ascending order a ticket keeps and puts equal numbers side by side, so
  // comparing neighbours finds every repeat.
  sortAscending(numbers);
  for (std::size_t j = 1; j < numbers.size(); ++j) {
    if (numbers[j] == numbers[j - 1]) {
      return Error("the number " + std::to_string(numbers[j]) + " comes twice");
    }
  }
  return numbers;
}

Result<DrawIndex> ticketDraw(std::string_view field) {
  if (const std::optional<int> n = wholeNumber(field)) {
    if (*n < 1 || *n > kMostDraws) {
      return Error("draw " + std::to_string(*n) + " lies outside 1.." + std::to_string(kMostDraws));
    }
    return *n;
  }
  const std::optional<sys_days> day = isoDay(field);
  if (!day) return Error(shownField(field) + " is neither a draw number nor a date YYYY-MM-DD");
  if (const std::optional<DrawIndex> n = drawOnDate(*day)) return *n;
  const DrawIndex next = firstDrawFrom(*day);
  const std::string shown(field);
  // Before the first draw there is no earlier neighbour to name; past this line next - 1 is a real
  // draw.
  if (next == 1) return Error(shown + " lies before the first draw, " + drawAndIsoDay(1));
  return Error(shown + " is not a draw day; the nearest are " + drawAndIsoDay(next - 1) + " and " +
               drawAndIsoDay(next));
}

std::string freeTicketName(std::span<const Ticket> book, const Draw& numbers) {
  const std::string plain = nameFromNumbers(numbers);
  const auto taken = [&](const std::string& name) {
    return std::any_of(book.begin(), book.end(), [&](const Ticket& t) { return t.name == name; });
  };
  std::string name = plain;
  // Takes the lowest free suffix from 2 up, so the name of a removed " #2" is given again even
  // while " #3" stands. The loop ends because a book holds finitely many names.
  for (int k = 2; taken(name); ++k) name = plain + " #" + std::to_string(k);
  return name;
}

// Only the name is checked here; the ticket's numbers, draws and cost are taken as they come.
Result<std::vector<Ticket>> withTicket(std::span<const Ticket> book, const Ticket& ticket) {
  for (const Ticket& t : book) {
    if (t.name == ticket.name) {
      return Error("a ticket named " + shownField(ticket.name) + " is in the book already");
    }
  }
  std::vector<Ticket> added(book.begin(), book.end());
  added.push_back(ticket);
  return added;
}

Result<std::vector<Ticket>> withoutTicket(std::span<const Ticket> book, std::string_view name) {
  std::vector<Ticket> kept;
  for (const Ticket& t : book) {
    if (t.name != name) kept.push_back(t);
  }
  // An equal size means nothing was left out, so no ticket had the name.
  if (kept.size() == book.size()) return Error("no ticket is named " + shownField(name));
  return kept;
}

PrizesRead readPrizes(std::string_view text) {
  PrizesRead read;
  const CsvRecords csv = readCsvRecords(text);
  if (csv.records.empty() || !isHeader(csv.records.front(), kPrizesHeader)) {
    read.refused.push_back({csv.records.empty() ? 1 : csv.records.front().line,
                            "the first line must be the header " + std::string(kPrizesHeader)});
    return read;
  }
  // The line that set each class's prize, by number of matches; 0 means none yet.
  std::array<int, 7> lineOf{};
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    const CsvRecord& record = csv.records[r];
    const auto refuse = [&](std::string problem) {
      // Refusals past the limit are dropped and the loop goes on; the table is still not accepted,
      // as the list is no longer empty.
      if (static_cast<int>(read.refused.size()) < kMostRefusedLines) {
        read.refused.push_back({record.line, std::move(problem)});
      }
    };
    if (record.fields.size() != 2) {
      refuse("the line has " + std::to_string(record.fields.size()) + " fields, not 2 (" +
             std::string(kPrizesHeader) + ")");
      continue;
    }
    const std::optional<int> matches = wholeNumber(record.fields[0]);
    if (!matches || *matches > 6) {
      refuse("matches " + shownField(record.fields[0]) + " is not one of 0..6");
      continue;
    }
    const std::optional<Cents> amount = centsOf(record.fields[1]);
    if (!amount) {
      refuse("the amount " + shownField(record.fields[1]) + " is not an amount such as 2.50");
      continue;
    }
    const std::size_t m = static_cast<std::size_t>(*matches);
    if (lineOf[m] != 0) {
      refuse(std::to_string(m) + " matches have a prize on line " + std::to_string(lineOf[m]));
      continue;
    }
    // Set only once the amount has been read, so a line refused for its amount does not claim its
    // class. Classes without a line keep an empty prize, which differs from a prize of 0.
    lineOf[m] = record.line;
    read.prizes[m] = *amount;
  }
  if (csv.unclosedQuoteLine != 0) {
    read.refused.push_back({csv.unclosedQuoteLine, "a quoted field is not closed"});
  }
  return read;
}

}  // namespace mirrabel
