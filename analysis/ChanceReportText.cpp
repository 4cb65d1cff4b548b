/*
 * Puts a finished ChanceReport into words, tables and CSV. chanceReportText writes an
 * introduction, one block per window through windowText and the list of flagged figures, and
 * closes with the sentence from chanceVerdictText. chanceReportCsv goes through the same windows
 * on its own and fills four files in one pass. The p-values are taken as they stand in the report,
 * so every adjustment must be done before these functions are called.
 */
#include "analysis/ChanceReportText.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "analysis/CsvText.h"
#include "analysis/GameEras.h"

namespace mirrabel {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  // The first snprintf only measures the text and the second writes it. The measured length leaves
  // out the closing null, hence the + 1 in the second call, which lands on the string's own
  // terminator. Arguments must match the format, so strings are passed as c_str().
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, args...)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// Three significant digits, as small as they come: 0.0305, 1, 3.2e-41; a
// p-value too small for a double is said so.
std::string pText(double p) {
  return p > 0.0 ? formatted("%.3g", p) : std::string("< 1e-300");
}

// These words go into the family column of chance-families.csv, so changing one changes the
// exported data.
std::string_view familyName(ChanceFamily family) {
  switch (family) {
    case ChanceFamily::Uniformity:
      return "uniformity";
    case ChanceFamily::Counts:
      return "counts";
    case ChanceFamily::Gaps:
      return "gaps";
    case ChanceFamily::Runs:
      return "runs";
    case ChanceFamily::Pairs:
      return "pairs";
  }
  return "";
}

// What departs, in words: "the count of number 7 in the past year".
std::string figureWords(const WindowChance& w, const FamilyVerdict& v) {
  // "Every draw of 1..51" or "Past Year" read in a sentence as "over every
  // draw of 1..51", "over the past year".
  std::string name = w.name;
  // tolower is undefined for negative values, which a plain char can have, hence the cast to
  // unsigned char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The name must already be in lower case here, or "Every draw of 1..51" would miss the test and
  // read "over the every draw".
  const std::string where = (name.starts_with("every") ? "over " : "over the ") + name + " (" +
                            std::to_string(w.draws()) + " draws)";
  switch (v.family) {
    case ChanceFamily::Uniformity:
      return "the spread of the 51 counts " + where;
    case ChanceFamily::Counts:
      return "the count of number " + std::to_string(v.number) + " " + where;
    case ChanceFamily::Gaps:
      return "the gap test of number " + std::to_string(v.number) + " " + where;
    case ChanceFamily::Runs:
      return "the runs test of number " + std::to_string(v.number) + " " + where;
    case ChanceFamily::Pairs:
      return "the count of the pair " + std::to_string(v.number) + " and " +
             std::to_string(v.second) + " " + where;
  }
  return "";
}

std::string gapText(const GapTest& gap) {
  // Without a defined test only the number of skips means anything, so no degrees, chi-square or
  // p-value is printed.
  if (!gap.defined()) return formatted("%5d  too few", gap.skips);
  return formatted("%5d %3d %7.2f %8s", gap.skips, gap.degrees, gap.chiSquare,
                   pText(gap.p).c_str());
}

void windowText(const WindowChance& w, std::string& text) {
  text += formatted("%s: %d draws, %d to %d\n", w.name.c_str(), w.draws(), w.first, w.last);
  // The strings made by pText last until the whole statement ends, so their c_str() pointers are
  // still valid while formatted runs. The "rough" note appears for windows of up to 42 draws: 42 *
  // 6/51 is 4.94, while 43 draws already give 5.06.
  text += formatted(
      "  Uniformity: chi-square of the 51 counts %.2f, times 50/45 %.2f, against chi-square(50): "
      "p = %s%s\n",
      w.chiSquare, w.scaledChiSquare, pText(w.uniformityP).c_str(),
      w.expectedCount < 5.0 ? " (rough: fewer than 5 expected a number)" : "");
  text += formatted(
      "  Each count is binomial(%d, 6/51): expected %.2f, 95 %% of one number's counts lie in "
      "%d..%d\n",
      w.draws(), w.expectedCount, w.bandLow, w.bandHigh);
  text +=
      "  number count  p-value     Holm | skips  df  chi-sq  p-value     Holm | runs expected  "
      "p-value     Holm\n";
  for (int n = 1; n <= 51; ++n) {
    const NumberChance& c = w.numbers[at(n)];
    // The adjusted gap p-value stays blank when the test is undefined, because the 1.0 entered for
    // such a number only filled its place in the adjustment.
    text += formatted("  %6d %5d %8s %8s | %s %8s | %4d %8.2f %8s %8s\n", n, c.count,
                      pText(c.p).c_str(), pText(c.pHolm).c_str(), gapText(c.gap).c_str(),
                      c.gap.defined() ? pText(c.gapPHolm).c_str() : "", c.runs, c.expectedRuns,
                      pText(c.runsP).c_str(), pText(c.runsPHolm).c_str());
  }
  // front() needs at least one pair, which windowChance provides.
  const PairChance* most = &w.pairs.front();
  for (const PairChance& p : w.pairs) {
    // Compares raw p-values, because adjusted ones often tie at 1: a raw 0.002 as the smallest of
    // 1275 becomes 2.55 and is capped. On equal raw values the earlier pair stays.
    if (p.p < most->p) most = &p;
  }
  text += formatted(
      "  Pairs: each of the 1275 is binomial(%d, 1/85), expected %.2f; the largest departure is "
      "%d and %d, together %d times: p = %s, %s adjusted across the 1275\n",
      w.draws(), w.draws() / 85.0, most->first, most->second, most->count, pText(most->p).c_str(),
      pText(most->pHolm).c_str());
  text += "\n";
}

}  // namespace

// Gives one of three sentences: no draws to measure, nothing flagged, or the strongest departure
// together with the number of others.
std::string chanceVerdictText(const ChanceReport& report) {
  if (report.windows.empty()) {
    return "There is nothing to measure: the history holds no draw of the 1..51 game (draw " +
           std::to_string(kFirstDrawOf51) + " on).";
  }
  const auto flagged = flaggedFigures(report);
  if (flagged.empty()) {
    // The least fair-looking figure, so that the sentence says how near it came.
    const WindowChance* where = nullptr;
    FamilyVerdict nearest;
    // An adjusted p-value is at most 1, so 2.0 makes the first verdict replace this start and sets
    // `where` before it is dereferenced. If all verdicts stand at 1, the first one is named, the
    // uniformity of the whole 1..51 history.
    nearest.pOverall = 2.0;
    for (const WindowChance& w : report.windows) {
      for (const FamilyVerdict& v : w.verdicts) {
        if (v.pOverall < nearest.pOverall) {
          nearest = v;
          where = &w;
        }
      }
    }
    return "Nothing here differs from chance more than chance itself makes figures differ: the "
           "figure furthest from chance, " +
           figureWords(*where, nearest) + ", has an adjusted p-value of " +
           pText(nearest.pOverall) + ".";
  }
  // flaggedFigures sorts by pOverall, so the front entry is the one with the smallest adjusted
  // p-value.
  std::string first = figureWords(*flagged.front().first, flagged.front().second);
  first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
  std::string text = first + " differs from chance more than chance alone makes figures differ" +
                     " (adjusted p-value " + pText(flagged.front().second.pOverall) + ")";
  if (flagged.size() > 1) {
    // "Listed above" refers to the list that chanceReportText prints just before this sentence.
    // The count leaves out the figure already named.
    text += ", and so do the " + std::to_string(flagged.size() - 1) + " other figures listed above";
  }
  return text + ".";
}

std::string chanceReportText(const ChanceReport& report) {
  std::string text = "What chance alone would show\n\n";
  // A report without windows skips straight to the verdict, which then explains that there is
  // nothing to measure.
  if (!report.windows.empty()) {
    text += "A fair draw holds each number with chance 6/51 and each pair with chance 1/85.\n";
    text += formatted(
        "The figures use the draws of the 1..51 game, draw %d on; the earlier draws\n"
        "drew from 1..49 and from 1..53.\n",
        kFirstDrawOf51);
    text +=
        "p-values are two-sided; Holm's adjustment is across the 51 numbers (the 1275 pairs),\n"
        "and the verdict at the end adjusts once more across every family of figures.\n\n";
    for (const WindowChance& w : report.windows) windowText(w, text);
    const auto flagged = flaggedFigures(report);
    if (!flagged.empty()) text += "Departing from chance, after every adjustment:\n";
    // Here w is a pointer into the report and not a window itself, hence the *w below.
    for (const auto& [w, v] : flagged) {
      text += "  " + figureWords(*w, v) + ": adjusted p-value " + pText(v.pOverall) + "\n";
    }
    if (!flagged.empty()) text += "\n";
  }
  text += chanceVerdictText(report) + "\n";
  return text;
}

// Each row repeats the window's name in its first column, so rows of the four files can be matched
// by it. The order of the calls must follow the header lines, as nothing here ties a value to its
// column name.
std::vector<AnalysisCsv> chanceReportCsv(const ChanceReport& report) {
  CsvText windows;
  windows
      .header("window,first,last,draws,expectedCount,bandLow,bandHigh,chiSquare,scaledChiSquare,p")
      .endLine();
  CsvText numbers;
  numbers
      .header(
          "window,number,count,p,pHolm,skips,gapBins,gapChiSquare,gapDegrees,gapP,gapPHolm,runs,"
          "expectedRuns,runsP,runsPHolm")
      .endLine();
  CsvText pairs;
  pairs.header("window,first,second,count,p,pHolm").endLine();
  CsvText families;
  families.header("window,family,number,second,p,pOverall").endLine();
  for (const WindowChance& w : report.windows) {
    const std::string& label = w.name;
    windows.quoted(label)
        .field(w.first)
        .field(w.last)
        .field(w.draws())
        .figure(w.expectedCount)
        .field(w.bandLow)
        .field(w.bandHigh)
        .figure(w.chiSquare)
        .figure(w.scaledChiSquare)
        .figure(w.uniformityP)
        .endLine();
    for (int n = 1; n <= 51; ++n) {
      const NumberChance& c = w.numbers[at(n)];
      numbers.quoted(label).field(n).field(c.count).figure(c.p).figure(c.pHolm).field(c.gap.skips);
      // The number of bins is written even when the gap test is undefined; only the four results
      // after it are left out.
      numbers.field(static_cast<long long>(c.gap.bins.size()));
      if (c.gap.defined()) {
        numbers.figure(c.gap.chiSquare).field(c.gap.degrees).figure(c.gap.p).figure(c.gapPHolm);
      } else {
        // Four empty cells stand for chi-square, degrees, p and pHolm, so that the runs figures
        // stay in their columns and the row keeps all 15.
        numbers.empty().empty().empty().empty();
      }
      numbers.field(c.runs).figure(c.expectedRuns).figure(c.runsP).figure(c.runsPHolm).endLine();
    }
    for (const PairChance& p : w.pairs) {
      pairs.quoted(label)
          .field(p.first)
          .field(p.second)
          .field(p.count)
          .figure(p.p)
          .figure(p.pHolm)
          .endLine();
    }
    for (const FamilyVerdict& v : w.verdicts) {
      families.quoted(label).quoted(familyName(v.family));
      // Numbers start at 1, so 0 means that the family has none to name: uniformity leaves both
      // cells empty, while counts, gaps and runs leave only the second.
      if (v.number == 0) {
        families.empty();
      } else {
        families.field(v.number);
      }
      if (v.second == 0) {
        families.empty();
      } else {
        families.field(v.second);
      }
      // The column headed p holds pFamily, the smallest p-value after adjustment within the
      // family, not a raw one.
      families.figure(v.pFamily).figure(v.pOverall).endLine();
    }
  }
  return {{"chance-windows.csv", windows.text()},
          {"chance-numbers.csv", numbers.text()},
          {"chance-pairs.csv", pairs.text()},
          {"chance-families.csv", families.text()}};
}

}  // namespace mirrabel
