/*
 * Puts what a screen shows into sentences for speech, working the figures out from AppState
 * instead of reading them off a window. The helpers at the top turn counts, lists, shares and
 * periods into phrases, and the public functions, one to a screen, join these into whole sentences
 * without changing the state. Where chanceShown adds something, it comes as further sentences at
 * the end. Keep them separate: ScreenNarrator compares sentence by sentence as text, so a figure
 * merged into another sentence would make that whole sentence be spoken again.
 */
#include "app/ScreenSentences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "analysis/Backtest.h"
#include "analysis/ChanceBands.h"
#include "analysis/ChanceLevel.h"
#include "analysis/CumulativeCounts.h"
#include "analysis/NumberExtremes.h"
#include "analysis/OverdueRating.h"
#include "analysis/PeriodCounts.h"
#include "analysis/PickMethods.h"
#include "analysis/RegressionFigures.h"
#include "analysis/ScreenSummaries.h"
#include "analysis/SkipLawFit.h"
#include "analysis/TicketReport.h"
#include "core/SelectedDate.h"
#include "history/Calendar.h"

namespace mirrabel {

namespace {

using CountExtreme = Extreme<std::int16_t>;

// The most numbers a sentence names one by one; more are only counted.
constexpr std::size_t kNumbersNamed = 6;

// "7", "7 and 9", "7, 9 and 12"; "30 numbers" for more than can be followed.
std::string listText(const std::vector<int>& numbers) {
  // Six still fit, so six chosen numbers are named in full, while seven become "7 numbers". An
  // empty list gives an empty text, which is why the entry and ticket sentences deal with that
  // case before they call this.
  if (numbers.size() > kNumbersNamed) return std::to_string(numbers.size()) + " numbers";
  std::string text;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) text += k + 1 == numbers.size() ? " and " : ", ";
    text += std::to_string(numbers[k]);
  }
  return text;
}

// "1 draw", "208 draws".
std::string countOf(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// "never", "once", "twice", "45 times".
std::string timesText(int count) {
  return count == 0   ? "never"
         : count == 1 ? "once"
         : count == 2 ? "twice"
                      : std::to_string(count) + " times";
}

// The same, with "each" after a count that several numbers share.
std::string timesText(const CountExtreme& extreme) {
  const std::string text = timesText(extreme.value);
  // Two numbers sharing a count of 45 give "45 times each"; a shared count of 0 stays plain
  // "never".
  return extreme.numbers.size() > 1 && extreme.value > 0 ? text + " each" : text;
}

// "17 was", "17 and 23 were".
std::string subjectText(const std::vector<int>& numbers) {
  return listText(numbers) + (numbers.size() == 1 ? " was" : " were");
}

// `digits` decimals, as printf rounds them.
std::string decimalText(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// One decimal from 1 up, two below, as the screens write an average.
std::string averageText(double value) {
  // The limit is tested before rounding, so 0.999 is written "1.00" and 1.0 is written "1.0".
  return decimalText(value, value >= 1.0 ? 1 : 2);
}

// A share in whole percent: "41%", "less than 1%", "all".
std::string shareText(double share) {
  // The share is a fraction from 0 to 1. 0.41 gives "41%", 0.004 rounds to 0 and gives "less than
  // 1%", as does 0 itself, and 0.997 gives "all", because that test comes before the percentage is
  // used.
  const long percent = std::lround(share * 100.0);
  if (share > 0.995) return "all";
  if (percent < 1) return "less than 1%";
  return std::to_string(percent) + "%";
}

// The draws a period holds as of the view's draw: fewer than its length
// early in the history.
int drawsOfPeriod(const HistoryView& view, AnalysisPeriod period) {
  // The whole history has no fixed length, so it is answered before the length table is used. The
  // other periods are capped by the draws there are: a length of 208 with 50 draws in the view
  // gives 50.
  if (period == kAllDrawsPeriod) return view.lastDrawIndex();
  return std::min<int>(periodLength[static_cast<std::size_t>(period)], view.lastDrawIndex());
}

// "Past 2 Years, 208 draws".
std::string periodText(const HistoryView& view, AnalysisPeriod period) {
  return std::string(periodShortText(period)) + ", " + countOf(drawsOfPeriod(view, period), "draw");
}

// "Past 2 Years, 208 draws: 28 was drawn most often, 45 times, and 21 least
// often, 10 times."; "..., and 9 numbers never."
std::string mostAndLeastText(const std::string& reach, const Extremes<std::int16_t>& extremes) {
  // The leading blank belongs to the phrase, because the list of numbers is put directly before
  // it; a lowest count of 0 replaces the whole "least often" phrase, not just its count.
  const std::string least =
      extremes.lowest.value == 0 ? " never" : " least often, " + timesText(extremes.lowest);
  return reach + ": " + subjectText(extremes.highest.numbers) + " drawn most often, " +
         timesText(extremes.highest) + ", and " + listText(extremes.lowest.numbers) + least + ".";
}

// What chance alone would make of the charted counts, as the screen's
// chance line says it.
std::string bandsText(const ChartBands& bands) {
  return "Chance alone: " + std::to_string(bands.outsideOne) +
         " outside the band of one number, where chance puts " +
         averageText(bands.chanceOutsideOne) + " on average; " + std::to_string(bands.outsideAll) +
         " outside the band of all of them, chance " + averageText(bands.chanceOutsideAll) + ".";
}

// The draw a date-selection screen selects: "Saturday December 21, 1996,
// draw 1014", and of the next draw, not drawn yet, "..., the next draw, 1015".
std::string selectedDrawText(const AppState& state, DateSelection selects) {
  // Only the number and the "next draw" wording are worked out here. The date is taken as it
  // stands from selectedDateText, so the state must keep that text in step with the draw that
  // shownDraw() returns.
  const DrawIndex draw = shownDraw(state, selects);
  const bool next = draw > state.view().lastDrawIndex();
  return state.selectedDateText + (next ? ", the next draw, " : ", draw ") + std::to_string(draw) +
         ".";
}

}  // namespace

std::vector<std::string> mainWindowSentences(const AppState& state) {
  // Read from the store and not from view(), so that "of" names the newest draw stored even while
  // the program looks back from an earlier one.
  const DrawIndex newest = state.store.lastDrawIndex();
  if (!state.asOf) {
    return {countOf(newest, "draw") + ", the newest on " + dateText(newest) + "."};
  }
  return {"Looking back from draw " + std::to_string(*state.asOf) + " of " +
          std::to_string(newest) + ", " + dateText(*state.asOf) + "."};
}

std::vector<std::string> frequencyAnalyzerSentences(const AppState& state) {
  const HistoryView view = state.view();
  const AnalysisPeriod period = state.selectedPeriod;
  NumberCounts counts;
  periodCounts(view.table(), period, counts);
  std::vector<std::string> sentences{
      mostAndLeastText(periodText(view, period), extremesOf(counts))};
  if (state.chanceShown) {
    // The bands need the first and last draw, both counted in, hence the + 1: a period of 208
    // draws ending at draw 1014 starts at 1014 - 208 + 1 = 807.
    const DrawIndex last = view.lastDrawIndex();
    sentences.push_back(bandsText(
        frequencyBands(last - periodLength[static_cast<std::size_t>(period)] + 1, last, counts)));
    if (state.numbersEvidence) {
      // %.3g writes three significant digits and turns to an exponent for large values, so both
      // figures stay short and the sentence fits the 160 characters; a longer wording needs a
      // larger buffer, as snprintf cuts off what does not fit.
      char text[160];
      std::snprintf(text, sizeof text,
                    "The evidence against chance over every draw is %.3g, its largest %.3g; a "
                    "fair game reaches 20 one time in 20.",
                    state.numbersEvidence->path.now, state.numbersEvidence->path.largest);
      sentences.push_back(text);
    }
  }
  return sentences;
}

std::vector<std::string> regressionAnalyzerSentences(const AppState& state) {
  const HistoryView view = state.view();
  const int tested = state.testedNumber;
  const RegressionFigures figures = regressionFigures(view.table(), tested);
  const RegressionResult& years = figures.results[kFirstPeriod];
  const RegressionTexts& texts = figures.texts[kFirstPeriod];
  const std::string line = years.slope > 0.0   ? "its line rises"
                           : years.slope < 0.0 ? "its line falls"
                                               : "its line is level";
  // The correlation may be undefined, and then the phrase is dropped with its comma, so the
  // sentence still reads on from the slope to the full stop.
  const std::string correlation =
      years.correlationDefined ? ", correlation " + texts.correlation : "";
  std::string shorter = "Over the shorter periods:";
  // Starts one after kFirstPeriod, which has the sentence before this one to itself. A blank
  // precedes the first entry and a comma the later ones; the full stop is added where the sentence
  // is stored.
  for (AnalysisPeriod k = kFirstPeriod + 1; k <= kLastTablePeriod; ++k) {
    shorter += std::string(k == kFirstPeriod + 1 ? " " : ", ") + std::string(periodButtonText(k)) +
               " " + figures.texts[static_cast<std::size_t>(k)].frequency;
  }
  // 11.76% is 6 / 51, rounded, the same chance in a draw that trendGraphSentences() multiplies by
  // its draws. It is written out as text here, so the two have to be changed together.
  std::vector<std::string> sentences{
      "Number " + std::to_string(tested) + " was drawn in " + texts.frequency + " of the " +
          countOf(drawsOfPeriod(view, kFirstPeriod), "draw") + " of the past 2 years, 11.76% by " +
          "chance; " + line + correlation + ".",
      shorter + "."};
  if (state.chanceShown) {
    const double share = state.chanceEnvelopes.steeperShare(kFirstPeriod, view.drawIndexOfRow(1),
                                                            tested, years.slope);
    sentences.push_back("Chance alone slopes as steeply in " + shareText(share) +
                        " of fair two-year periods.");
  }
  return sentences;
}

std::vector<std::string> conjunctionAnalyzerSentences(const AppState& state) {
  const HistoryView view = state.view();
  const AnalysisPeriod period = state.selectedPeriod;
  const int tested = state.testedNumber;
  NumberCounts counts;
  // One call gives both results: it fills counts with the companions and returns how often the
  // tested number itself was drawn.
  const int drawn = conjunctionCounts(view.table(), period, tested, counts);
  const Extremes<std::int16_t> extremes = extremesOf(counts, tested);
  const std::string reach =
      periodText(view, period) + ": " + std::to_string(tested) + " was drawn " + timesText(drawn);
  std::vector<std::string> sentences;
  // If the tested number was not drawn in the period, nothing was drawn with it. The extremes are
  // then passed over, as they would name numbers drawn "most often" with a count of zero.
  if (drawn == 0) {
    sentences.push_back(reach + ", with no other number.");
  } else {
    const std::string least =
        extremes.lowest.value == 0 ? " never" : " least often, " + timesText(extremes.lowest);
    sentences.push_back(reach + "; with it " + listText(extremes.highest.numbers) +
                        " most often, " + timesText(extremes.highest) + ", and " +
                        listText(extremes.lowest.numbers) + least + ".");
  }
  if (state.chanceShown) {
    sentences.push_back(bandsText(companionBands(view, period, tested, counts)));
  }
  return sentences;
}

std::vector<std::string> overdueChartSentences(const AppState& state) {
  const HistoryView view = state.view();
  const OverdueRating rating = overdueRating(view.table());
  const Extremes<double> extremes = extremesOf(rating.rating);
  std::vector<std::string> sentences{"Most overdue: " + listText(extremes.highest.numbers) +
                                     ", rated " + decimalText(extremes.highest.value, 1) +
                                     "; least: " + listText(extremes.lowest.numbers) + ", rated " +
                                     decimalText(extremes.lowest.value, 1) + ", of 0 to 10."};
  // The comparison with fair histories uses the unshifted score, not the 0 to 10 rating of the
  // first sentence. It names one number even when several share the highest score.
  if (state.chanceShown) {
    // The screen's own test: the first number of the highest score.
    const int most = extremesOf(rating.unshiftedScore).highest.numbers.front();
    const double higher =
        state.chanceEnvelopes.overdueHigherShare(view.drawIndexOfRow(1), rating.unshiftedHighest);
    sentences.push_back("In " + shareText(higher) +
                        " of fair histories some number is more overdue than " +
                        std::to_string(most) + ".");
  }
  return sentences;
}

std::vector<std::string> chartDatesSentences(const AppState& state) {
  return {selectedDrawText(state, DateSelection::SelectedDraw)};
}

std::vector<std::string> entryDatesSentences(const AppState& state) {
  return {selectedDrawText(state, DateSelection::EntryRow)};
}

std::vector<std::string> patternsSentences(const AppState& state) {
  const HistoryView view = state.view();
  const int indicated = state.testedNumber;
  // drawsAgo has three cases: empty when there is no last hit to tell of, so the sentence ends
  // after the count; 0 for the newest draw; and otherwise a distance, 3 giving "3 draws ago".
  const TableHits hits = tableHits(view.table(), indicated);
  const std::string reach = "Number " + std::to_string(indicated) + " in the two years' " +
                            countOf(std::min<int>(kTableRows, view.lastDrawIndex()), "draw") +
                            ": drawn " + timesText(hits.draws);
  if (!hits.drawsAgo) return {reach + "."};
  return {reach + ", the last time " +
          (*hits.drawsAgo == 0 ? std::string("in the newest draw")
                               : countOf(*hits.drawsAgo, "draw") + " ago") +
          "."};
}

std::vector<std::string> skippingHabitSentences(const AppState& state) {
  const HistoryView view = state.view();
  const AnalysisPeriod period = state.selectedPeriod;
  const int tested = state.testedNumber;
  const SkipSummary summary = skipSummary(skipHistogram(view, tested, period));
  const std::string reach =
      "Number " + std::to_string(tested) + ", " + periodText(view, period) + ": ";
  std::vector<std::string> sentences;
  // longest and commonest are optional and are read without a test in the other branch, so the
  // case of no skips has to be settled first.
  if (summary.skips == 0) {
    sentences.push_back(reach + "no skip.");
  } else {
    // The last counter stands for its own length and everything longer, so it reads "or more".
    // Were there 20 counters, numbered from 0, a longest skip of 19 would be said as "19 draws or
    // more".
    const std::string longest = *summary.longest == kSkipCounters - 1
                                    ? std::to_string(*summary.longest) + " draws or more"
                                    : countOf(*summary.longest, "draw");
    sentences.push_back(reach + countOf(summary.skips, "skip") + ", most often of " +
                        countOf(*summary.commonest, "draw") + " (" +
                        timesText(summary.commonestCount) + "), the longest of " + longest + ".");
  }
  if (state.chanceShown) {
    const SkipLawFit test = periodSkipLawFit(view, tested, period);
    // p is read only when the fit is defined; with too few skips the sentence says so and gives no
    // verdict. A p exactly at kChanceLevel counts as differing from chance.
    if (!test.defined()) {
      sentences.push_back("Gap test: too few skips to test against chance.");
    } else {
      sentences.push_back(std::string("Gap test: ") +
                          (test.p <= kChanceLevel ? "differs from chance" : "within chance") +
                          ", p = " + shownSkipLawP(test.p) + ".");
    }
  }
  return sentences;
}

std::vector<std::string> randomNumbersSentences(const AppState& state) {
  std::vector<int> numbers(state.randomSet.begin(), state.randomSet.end());
  return {"The random numbers: " + listText(numbers) + "."};
}

std::vector<std::string> frequencyChartSentences(const AppState& state) {
  const HistoryView view = state.view();
  const DrawIndex last = state.selectedDraw;
  const NumberCounts counts = chartCounts(cumulativeFigures(view, last));
  std::vector<std::string> sentences{
      mostAndLeastText("From the first draw to " + dateText(last) + ", " + countOf(last, "draw"),
                       extremesOf(counts))};
  // The bands must cover the same draws as the counts above, from draw 1 to the selected one, or
  // counts and chance would not be comparable.
  if (state.chanceShown) sentences.push_back(bandsText(frequencyBands(1, last, counts)));
  return sentences;
}

std::vector<std::string> trendGraphSentences(const AppState& state) {
  const HistoryView view = state.view();
  const int tested = state.testedNumber;
  const TrendSeries series = trendSeries(view, state.selectedDraw, tested);
  const int hits = trendHits(series);
  // Chance gives 6 / 51 of the draws: 102 draws make 12, said as "12.0". Multiplying by 6.0 first
  // keeps the division from being done in whole numbers.
  const double expected = series.drawCount * 6.0 / 51.0;
  // In this series a smaller value lies higher on the graph, so a final value less than the start
  // value is "above". Turning the comparisons round would swap the spoken words.
  const std::string ends = series.finalValue < kTrendStartValue   ? "above"
                           : series.finalValue > kTrendStartValue ? "below"
                                                                  : "level with";
  std::vector<std::string> sentences{
      "Number " + std::to_string(tested) + " from " + state.selectedDateText + " over " +
      countOf(series.drawCount, "draw") + ", to " + dateText(series.end) + ": drawn " +
      timesText(hits) + ", where chance gives " + averageText(expected) + "; its line ends " +
      ends + " where it started."};
  if (state.chanceShown) {
    // The series is known by its last draw and its length, while the band wants its first draw:
    // 104 draws ending at 1014 start at 1014 - 104 + 1 = 911.
    const DrawIndex start = series.end - series.drawCount + 1;
    const TrendBand band = trendBand(start, tested, series.values);
    sentences.push_back("Outside the fair band at " + std::to_string(band.outside) + " of " +
                        countOf(series.drawCount, "draw") + "; a fair walk stays inside 95 times " +
                        "in 100.");
  }
  return sentences;
}

std::vector<std::string> drawEntrySentences(const AppState& state) {
  if (!state.entryDraft) return {};
  const EntryDraft& draft = *state.entryDraft;
  std::vector<int> chosen;
  // Slots count from 1, and 0 marks an empty one. The numbers are taken in slot order, and gaps
  // between filled slots are skipped.
  for (int slot = 1; slot <= 6; ++slot) {
    if (draft.slot(slot) != 0) chosen.push_back(draft.slot(slot));
  }
  const DrawIndex draw = state.view().drawIndexOfRow(state.entryRow);
  std::string sentence = "Draw " + std::to_string(draw) + ", " + state.selectedDateText + ": ";
  // The order of the cases matters: an empty draft is incomplete too, but has no list to name.
  // With four numbers held, the second case ends "2 more to choose", and only a complete draft
  // reaches the last.
  if (chosen.empty()) {
    sentence += "no number chosen, 6 to choose.";
  } else if (draft.entryInvalid()) {
    sentence += listText(chosen) + " chosen, " + std::to_string(6 - draft.numbersHeld()) +
                " more to choose.";
  } else {
    sentence += listText(chosen) + " chosen; the draw can be saved.";
  }
  std::vector<std::string> sentences{sentence};
  if (state.entryDateBeyondNextDraw) {
    sentences.push_back("Warning: the date lies beyond the next draw.");
  }
  return sentences;
}

std::vector<std::string> backtestSentences(const AppState& state) {
  if (!state.backtest) return {};
  const Backtest& backtest = *state.backtest;
  const BacktestSpan span = backtest.span;
  // Leaves before the scores are looked at, since without a scored draw there is no best method
  // and no verdict to tell.
  if (span.draws() <= 0) {
    return {"No draw to score yet: the picks start at draw " + std::to_string(kFirstPickedDraw) +
            ", after two full years of draws."};
  }
  // Of several methods with the same highest mean, max_element returns the first, so the order of
  // scores decides which one is named.
  const auto best = std::max_element(
      backtest.scores.begin(), backtest.scores.end(),
      [](const MethodScore& a, const MethodScore& b) { return a.meanMatches < b.meanMatches; });
  std::vector<std::string> sentences{"Backtest of draws " + std::to_string(span.from) + " to " +
                                     std::to_string(span.to) + ", " +
                                     countOf(span.draws(), "draw") + "."};
  if (best != backtest.scores.end()) {
    sentences.push_back("The most matches a draw: " + std::string(pickMethodName(best->method)) +
                        ", " + decimalText(best->meanMatches, 3) + ", where chance gives " +
                        decimalText(best->chanceMean, 3) + ".");
  }
  // backtestVerdictLine() comes without its full stop and evidenceLine() without its closing word,
  // so both are completed here; a change to the wording of either must keep these endings fitting.
  sentences.push_back(backtestVerdictLine(backtest) + ".");
  if (state.chanceShown) sentences.push_back(evidenceLine(backtest) + " histories.");
  return sentences;
}

std::vector<std::string> myTicketsSentences(const AppState& state) {
  if (!state.ticketBook) return {};
  const TicketBookShown& book = *state.ticketBook;
  // The problem is tested before the empty list, so that an unusable book is not described as one
  // without tickets. After the next test ticketFigures is known to be set and can be read.
  if (!book.problem.empty()) return {"The ticket book cannot be used: " + book.problem + "."};
  if (book.tickets.empty() || !state.ticketFigures) {
    return {"No ticket yet: New Ticket chooses the six numbers you play."};
  }
  const TicketFigures& figures = *state.ticketFigures;
  const TicketScore& score = figures.score;
  const Ticket& ticket = score.ticket;
  // The ticket's place in the book is found by its name and counted from 1, so the third ticket of
  // five is "Ticket 3 of 5". This needs the scored ticket to be in the book, under a name no
  // earlier ticket has.
  const auto at = std::find_if(book.tickets.begin(), book.tickets.end(),
                               [&](const Ticket& t) { return t.name == ticket.name; });
  const int played = score.matches.played.count();
  std::string first = "Ticket " + std::to_string(at - book.tickets.begin() + 1) + " of " +
                      std::to_string(book.tickets.size()) + ", " + ticket.name + ": " +
                      drawText(ticket.numbers) + ", played ";
  first += ticket.last
               ? "for draws " + std::to_string(ticket.first) + " to " + std::to_string(*ticket.last)
               : "from draw " + std::to_string(ticket.first) + " on";
  // Without a played draw there is no total, best draw or p to speak of, so the sentence ends here
  // and the score is not read.
  if (played == 0) return {first + "; no draw of them yet."};
  std::vector<std::string> sentences{first + ", " + countOf(played, "draw") + " so far."};
  const std::string p = pValueText(score.chance.pValue);
  // countOf() only adds an "s", which would give "matchs", so this word has its own plural.
  const auto matches = [](int count) {
    return std::to_string(count) + (count == 1 ? " match" : " matches");
  };
  // The p text can begin with "<", and then "p" is followed directly by it; otherwise "is" goes
  // between, as in "p is 0.04".
  sentences.push_back("Total " + matches(score.matches.total) + ", where chance gives " +
                      expectedText(score.chance.expectedTotal) + "; p " +
                      (p.front() == '<' ? "" : "is ") + p + " for this ticket at one look.");
  sentences.push_back("Best " + matches(score.matches.best) + ", in draw " +
                      std::to_string(score.matches.bestDraw) + ".");
  const TicketMoney& money = score.money;
  if (money.spent) sentences.push_back("Spent " + centsText(*money.spent) + ".");
  // Spending and winnings are optional on their own, and a missing one drops just its sentence.
  // chanceWins is read without a test, so it must be set whenever won is. Adding 0.5 before the
  // cast rounds to the nearest cent: 149.6 becomes 150.
  if (money.won) {
    sentences.push_back("Won " + centsText(*money.won) + "; chance expects " +
                        centsText(static_cast<Cents>(*money.chanceWins + 0.5)) + ".");
  }
  if (state.chanceShown) {
    sentences.push_back("Evidence against chance " + decimalText(figures.evidence.now, 3) +
                        "; a fair game reaches 20 in 1 of 20 histories, however often you look.");
  }
  return sentences;
}

std::vector<std::string> newTicketSentences(const AppState& state) {
  // The picker needs both the draft and the draws it is played for; with either missing nothing is
  // said.
  if (!state.entryDraft || !state.ticketDraws) return {};
  const EntryDraft& draft = *state.entryDraft;
  const TicketDraws& draws = *state.ticketDraws;
  std::vector<int> chosen;
  for (int slot = 1; slot <= 6; ++slot) {
    if (draft.slot(slot) != 0) chosen.push_back(draft.slot(slot));
  }
  std::string sentence = "New ticket, played ";
  sentence +=
      draws.last ? "for draws " + std::to_string(draws.first) + " to " + std::to_string(*draws.last)
                 : "from draw " + std::to_string(draws.first) + " on";
  if (chosen.empty()) return {sentence + ": no number chosen, 6 to choose."};
  if (draft.entryInvalid()) {
    return {sentence + ": " + listText(chosen) + " chosen, " +
            std::to_string(6 - draft.numbersHeld()) + " more to choose."};
  }
  // A complete set of six can still hold a number that is not in play in one of the ticket's
  // draws. This is tested after completeness, since it needs the whole draw, and before the ticket
  // is said to be ready to save. An empty last stands for a ticket without an end.
  if (const std::optional<NumberOutOfPlay> out =
          numberOutOfPlay(draft.draw(), draws.first, draws.last)) {
    return {sentence + ": " + listText(chosen) + " chosen, but " + std::to_string(out->number) +
            " is not drawn in draw " + std::to_string(out->draw) + "."};
  }
  return {sentence + ": " + listText(chosen) + " chosen; the ticket can be saved."};
}

}  // namespace mirrabel
