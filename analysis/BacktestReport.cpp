/*
 * Lays out a finished Backtest as a terminal report and as CSV; the scores, p-values and evidence
 * are read as stored, so scoring has to be complete before either is asked for. The report is one
 * string built from top to bottom: heading and seed, score table, family evidence, methods named
 * on their own evidence, matches table, method titles and a legend. The CSV reads the runs instead
 * of the scores, since it needs each single pick. Neither keeps state between calls.
 */
#include "analysis/BacktestReport.h"

#include <cstdio>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

namespace {

// A minimum width: a longer name is not cut but pushes the rest of its row to the right.
constexpr int kNameWidth = 11;

template <class... Values>
std::string formatted(const char* format, Values... values) {
  // The first snprintf only measures, and its result leaves out the terminating null. The second
  // is given size() + 1 so that the last character is kept and the null lands on the string's own
  // terminator. Values go through C varargs, so a std::string has to be passed as c_str().
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

int methodsRun(const Backtest& backtest) {
  return static_cast<int>(backtest.scores.size());
}

std::string scoreTable(const Backtest& backtest) {
  // The widths here repeat those of the row format below, so a column changed in one has to change
  // in the other.
  std::string text =
      formatted("%-*s %6s %7s %6s %6s %-11s %8s %8s %6s %8s %8s %6s  %s\n", kNameWidth, "method",
                "draws", "matches", "mean", "chance", "95% chance", "p", "Holm p", "gain80",
                "evidence", "largest", "at", "verdict");
  for (const MethodScore& score : backtest.scores) {
    const std::string band =
        fixedDecimal(score.chanceLow, 3) + "-" + fixedDecimal(score.chanceHigh, 3);
    text += formatted(
        "%-*s %6d %7d %6s %6s %-11s %8s %8s %6s %8.3g %8.3g %6d  %s\n", kNameWidth,
        std::string(pickMethodName(score.method)).c_str(), score.draws, score.totalMatches,
        fixedDecimal(score.meanMatches, 3).c_str(), fixedDecimal(score.chanceMean, 3).c_str(),
        band.c_str(), pValueText(score.pValue).c_str(), pValueText(score.adjustedPValue).c_str(),
        fixedDecimal(score.smallestGain, 3).c_str(), score.evidence.now, score.evidence.largest,
        score.evidence.largestAt, verdictText(score, methodsRun(backtest)).c_str());
  }
  return text;
}

std::string matchesTable(const Backtest& backtest) {
  std::string text = formatted("%-*s", kNameWidth, "matches");
  for (int m = 0; m <= kPickSize; ++m) text += formatted(" %8d", m);
  text += '\n';
  for (const MethodScore& score : backtest.scores) {
    text += formatted("%-*s", kNameWidth, std::string(pickMethodName(score.method)).c_str());
    for (int count : score.drawsWithMatches) text += formatted(" %8d", count);
    text += formatted("\n%-*s", kNameWidth, "  chance");
    // The space and the width of 8 keep these figures under the counts, which use " %8d".
    for (double expected : score.chanceDraws) text += " " + fixedDecimal(expected, 2, 8);
    text += '\n';
  }
  return text;
}

}  // namespace

std::string backtestReportText(const Backtest& backtest) {
  const BacktestSpan span = backtest.span;
  const std::string seed = timeOfDayText(backtest.seed);
  std::string text =
      formatted("Backtest of draws %d..%d (%d draws), each picked from the draws before it.\n",
                span.from, span.to, span.draws());
  text += "Random picks seeded with the time of day " + seed + " (repeat with --time-of-day " +
          seed + ").\n\n";
  text += scoreTable(backtest);
  // evidenceLine stops at "in 1 of 20", and the words added here finish its sentence.
  text += "\n" + evidenceLine(backtest) + " histories, however often you look.\n";
  for (const MethodScore& score : backtest.scores) {
    // The flag was set from the largest evidence, so a method stays listed after its wealth has
    // fallen again. With 10 methods the share printed is 10 x 20 = 200.
    if (!score.named) continue;
    text += formatted("%s: its own evidence reached %.3g at draw %d, past its share of %.3g.\n",
                      std::string(pickMethodName(score.method)).c_str(), score.evidence.largest,
                      score.evidence.largestAt, memberLevel(methodsRun(backtest)));
  }
  text += "\nDraws by matches, and what chance gives:\n";
  text += matchesTable(backtest);
  text += "\nThe methods:\n";
  for (const MethodScore& score : backtest.scores) {
    text += formatted("%-*s %s\n", kNameWidth, std::string(pickMethodName(score.method)).c_str(),
                      std::string(pickMethodTitle(score.method)).c_str());
  }
  // Only the number of methods is filled in; 0.05, 20 and "four times in five" are plain text and
  // must follow kVerdictLevel, kEvidenceLevel and the power behind smallestGain.
  text += formatted(
      "\np: the chance that a fair game gives at least these matches (exact); Holm p: the\n"
      "same adjusted for the %d methods run; gain80: the smallest gain in mean matches a\n"
      "draw that this run finds four times in five. A method beats chance when its Holm p,\n"
      "as printed, is 0.05 or less: valid for one run at a span chosen in advance.\n"
      "evidence, largest, at: the wealth of a bettor on the method's matches, now and at\n"
      "its largest, which a fair game lets reach 20 times the methods run in at most 1\n"
      "of 20 histories however often the backtest is run as draws come in; the methods'\n"
      "mean reaches 20 as rarely.\n",
      methodsRun(backtest));
  return text;
}

std::string backtestCsv(const Backtest& backtest) {
  std::string csv = "method,draw,pick1,pick2,pick3,pick4,pick5,pick6,matches\n";
  for (const MethodRun& run : backtest.runs) {
    const std::string name(pickMethodName(run.method));
    for (std::size_t i = 0; i < run.picks.size(); ++i) {
      // Index 0 is the span's first draw, so index 3 of a span from 300 is draw 303. Runs without
      // picks leave just the header.
      csv += name + ',' + std::to_string(backtest.span.from + static_cast<int>(i));
      for (Number v : run.picks[i]) csv += ',' + std::to_string(v);
      csv += ',' + std::to_string(run.matches[i]) + '\n';
    }
  }
  return csv;
}

}  // namespace mirrabel
