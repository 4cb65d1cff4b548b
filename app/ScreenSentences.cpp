#include "app/ScreenSentences.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "analysis/ChanceBands.h"
#include "analysis/NumberExtremes.h"
#include "analysis/PeriodCounts.h"
#include "history/Calendar.h"

namespace mirrabel {

namespace {

using CountExtreme = Extreme<std::int16_t>;

// The most numbers a sentence names one by one; more are only counted.
constexpr std::size_t kNumbersNamed = 6;

// "7", "7 and 9", "7, 9 and 12"; "30 numbers" for more than can be followed.
std::string listText(const std::vector<int>& numbers) {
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

// "never", "once", "45 times", with "each" after a count that several
// numbers share.
std::string timesText(const CountExtreme& extreme) {
  const int count = extreme.value;
  std::string text = count == 0 ? "never" : count == 1 ? "once" : std::to_string(count) + " times";
  return extreme.numbers.size() > 1 && count > 0 ? text + " each" : text;
}

// "17 was", "17 and 23 were".
std::string subjectText(const std::vector<int>& numbers) {
  return listText(numbers) + (numbers.size() == 1 ? " was" : " were");
}

// One decimal from 1 up, two below, as the screens write an average.
std::string averageText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 1.0 ? "%.1f" : "%.2f", value);
  return text;
}

// The draws a period holds as of the view's draw: fewer than its length
// early in the history.
int drawsOfPeriod(const HistoryView& view, AnalysisPeriod period) {
  return std::min<int>(periodLength[static_cast<std::size_t>(period)], view.lastDrawIndex());
}

// "Past 2 Years, 208 draws: 28 was drawn most often, 45 times, and 21 least
// often, 10 times."; "..., and 9 numbers never."
std::string mostAndLeastText(const std::string& reach, const Extremes<std::int16_t>& extremes) {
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

}  // namespace

std::vector<std::string> mainWindowSentences(const AppState& state) {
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
  const int draws = drawsOfPeriod(view, period);
  std::vector<std::string> sentences{mostAndLeastText(
      std::string(periodShortText(period)) + ", " + countOf(draws, "draw"), extremesOf(counts))};
  if (state.chanceShown) {
    const DrawIndex last = view.lastDrawIndex();
    sentences.push_back(bandsText(
        frequencyBands(last - periodLength[static_cast<std::size_t>(period)] + 1, last, counts)));
    if (state.numbersEvidence) {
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

}  // namespace mirrabel
