/*
 * Turns a finished ChanceReport into a plain-text report with aligned tables and into CSV files;
 * it adjusts no p-value itself, only picks, orders and words the figures it is given. The text
 * writer appends the evidence section, then the whole history's window, then the look-back
 * windows, the flagged figures and the closing verdict, with small helpers formatting numbers and
 * naming figures. The CSV writer walks the same windows separately and fills several tables side
 * by side. Both rely on the order of the report's windows or verdicts: the first window is the
 * whole history, and the verdict sentence is drawn from that one alone.
 */
#include "analysis/ChanceReportText.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "analysis/CsvText.h"
#include "history/GameEras.h"

namespace mirrabel {

namespace {

// Arguments go straight to snprintf, so each must match its conversion and be a plain C type; this
// is why callers pass strings through c_str().
template <typename... Args>
std::string formatted(const char* format, Args... args) {
  // The first pass writes nothing and only returns the length, so the text can be as long as the
  // arguments make it.
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, args...)), '\0');
  // snprintf also writes a closing zero, hence the size plus one; it lands on the string's own
  // terminator.
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// Three significant digits: 0.0305, 1, 3.2e-41; below what the laws keep,
// "< 1e-30".
std::string pText(double p) {
  return p >= 1e-30 ? formatted("%.3g", p) : std::string("< 1e-30");
}

// Evidence in a few characters: 0.412, 3.07, 1.52e+04.
std::string evidenceText(double e) {
  return formatted("%.3g", e);
}

// These words become the family column of chance-families.csv, so rewording one changes that
// file's contents. The return after the switch serves a value outside the enumerators.
std::string_view familyName(ChanceFamily family) {
  switch (family) {
    case ChanceFamily::Counts:
      return "counts";
    case ChanceFamily::Gaps:
      return "gaps";
    case ChanceFamily::Runs:
      return "runs";
    case ChanceFamily::Pairs:
      return "pairs";
    case ChanceFamily::Repeats:
      return "repeats";
  }
  return "";
}

// What departs, in words: "the count of number 7".
std::string figureWords(const FamilyVerdict& v) {
  const std::string number = std::to_string(v.number);
  switch (v.family) {
    case ChanceFamily::Counts:
      // Number 0 marks the spread, which is judged in the counts family but belongs to no single
      // number.
      return v.number == 0 ? "the spread of the counts" : "the count of number " + number;
    case ChanceFamily::Gaps:
      return "the skips of number " + number;
    case ChanceFamily::Runs:
      return "the runs of number " + number;
    case ChanceFamily::Pairs:
      return "the count of the pair " + number + " and " + std::to_string(v.second);
    case ChanceFamily::Repeats:
      return "the numbers each draw shares with the draw before";
  }
  return "";
}

std::string erasText(DrawIndex first, DrawIndex last) {
  std::string text;
  for (const EraSpan& era : eraSpans(first, last)) {
    // An empty text means that this is the first era, so the comma goes only between eras: "draws
    // 1..40 from 1..N, draws 41..90 from 1..M".
    text += (text.empty() ? "" : ", ") +
            formatted("draws %d..%d from 1..%d", era.first, era.last, era.inPlay);
  }
  return text;
}

// Appends to the text, unlike the one-argument overload above, which only formats a single figure.
void evidenceText(const HistoryEvidence& evidence, std::string& text) {
  text += "Watching every draw\n";
  // The 20 is written out here and in evidenceVerdictText, while the comparison there uses
  // kEvidenceLevel; a change of that constant must be carried into both wordings.
  text +=
      "  The evidence against chance of a number (or pair) is the wealth of a bettor who starts\n"
      "  with 1 and before each draw stakes on it coming more or less often than chance, or in\n"
      "  runs or after too regular skips, at odds that are fair if chance alone draws. A family's\n"
      "  evidence is the mean of its members'. A fair game lets it reach 20 in at most 1 of 20\n"
      "  histories, however often you look; a member is named when its own reaches 20 times the\n"
      "  family's size.\n";
  text += formatted("  %-8s %7s %10s %10s %8s %10s\n", "family", "members", "now", "largest",
                    "at draw", "names at");
  // The column widths repeat those of the heading line above and must change with them. The
  // strings made for c_str() live until the whole statement ends, so the pointers hold during the
  // call.
  auto row = [&](const char* name, const EvidenceFamily& f) {
    text += formatted("  %-8s %7d %10s %10s %8d %10s\n", name, f.size,
                      evidenceText(f.path.now).c_str(), evidenceText(f.path.largest).c_str(),
                      f.path.largestAt, evidenceText(memberLevel(f.size)).c_str());
  };
  row("numbers", evidence.numberFamily);
  row("pairs", evidence.pairFamily);
  // Not const, because the pairs are appended to it: named numbers are listed first, then named
  // pairs, through one loop.
  std::vector<NamedMember> named = namedNumbers(evidence);
  const std::vector<NamedMember> pairs = namedPairs(evidence);
  named.insert(named.end(), pairs.begin(), pairs.end());
  for (const NamedMember& m : named) {
    const std::string who =
        m.second == 0 ? "number " + std::to_string(m.first)
                      : "the pair " + std::to_string(m.first) + " and " + std::to_string(m.second);
    // The largest value and its draw come first, with the present value in brackets, since
    // evidence can fall again after its peak.
    text += "  Named: " + who + ", evidence " + evidenceText(m.path.largest) + " at draw " +
            std::to_string(m.path.largestAt) + " (now " + evidenceText(m.path.now) + ")\n";
  }
  text += "  " + evidenceVerdictText(evidence) + "\n\n";
}

std::string gapText(const SkipLawFit& gap) {
  // Both forms fill 29 characters (5+2+5+1+7+1+8 here, 5+1+6+1+7+1+8 below), so the bar that
  // follows stays in line when a number's skips are too few to judge.
  if (!gap.defined()) return formatted("%5d  %5s %7s %8s", gap.skips, "", "", "too few");
  return formatted("%5d %6.1f %7.2f %8s", gap.skips, gap.degrees, gap.chiSquare,
                   shownSkipLawP(gap.p).c_str());
}

void windowText(const WindowChance& w, std::string& text) {
  text += formatted("%s: %d draws, %d to %d (%s)\n", w.name.c_str(), w.draws(), w.first, w.last,
                    erasText(w.first, w.last).c_str());
  // Only the scaled statistic is shown, as it is the one the p-value belongs to; the unscaled one
  // appears in the CSV.
  text += formatted(
      "  Uniformity: chi-square of each era's counts, scaled by (N - 1)/(N - 6) and summed: %.2f, "
      "against chi-square(%d): p = %s\n",
      w.scaledChiSquare, w.uniformityDegrees, pText(w.uniformityP).c_str());
  text +=
      "  number count expected  band     p-value     Holm | skips     df  chi-sq  p-value     "
      "Holm | runs expected  p-value     Holm\n";
  for (int n = 1; n <= kHighestNumber; ++n) {
    const NumberChance& c = w.numbers[n];
    // Joined into one string first, so that the range as a whole is padded to its column of 9
    // characters.
    const std::string band = formatted("%d..%d", c.band.low, c.band.high);
    text +=
        formatted("  %6d %5d %8.2f %-9s %8s %8s | %s %8s | %4d %8.2f %8s %8s\n", n, c.count,
                  c.expected, band.c_str(), pText(c.p).c_str(), pText(c.pHolm).c_str(),
                  gapText(c.gap).c_str(), c.gap.defined() ? shownSkipLawP(c.gapPHolm).c_str() : "",
                  c.runs, c.expectedRuns, pText(c.runsP).c_str(), pText(c.runsPHolm).c_str());
  }
  // Needs at least one pair in the window, as front() of an empty vector is undefined.
  const PairChance* most = &w.pairs.front();
  for (const PairChance& p : w.pairs) {
    // The raw p-value is compared, strictly, so among equal ones the earliest pair in the list
    // stays.
    if (p.p < most->p) most = &p;
  }
  text += formatted(
      "  Pairs, each given its two numbers' counts: the largest departure is %d and %d, together "
      "%d times where %.2f were expected: p = %s, %s adjusted across the 1275\n",
      most->first, most->second, most->count, most->expected, pText(most->p).c_str(),
      pText(most->pHolm).c_str());
  const RepeatsChance& r = w.repeats;
  text += formatted(
      "  Repeats: %d draws share %d numbers with the draw before, %.2f expected: p = %s\n", r.draws,
      r.repeats, r.expected, pText(r.p).c_str());
  // The three row labels are each 11 characters and every cell is 8 wide, which keeps the columns
  // for 0..6 shared numbers under one another.
  text += "    sharing";
  for (int m = 0; m <= 6; ++m) text += formatted(" %7d", m);
  text += "\n    draws  ";
  for (int count : r.drawsWith) text += formatted(" %7d", count);
  text += "\n    chance ";
  for (double expected : r.chanceDraws) text += formatted(" %7.2f", expected);
  text += "\n\n";
}

}  // namespace

std::string evidenceVerdictText(const HistoryEvidence& evidence) {
  // The largest value counts, not the present one: a family that once reached the level and has
  // since dropped to 0.4 is still reported as having reached it.
  const bool reached = evidence.numberFamily.path.largest >= kEvidenceLevel ||
                       evidence.pairFamily.path.largest >= kEvidenceLevel;
  if (!reached) {
    return "No family's evidence has reached 20: nothing has been shown to differ from chance, "
           "however often you have looked.";
  }
  return "A family's evidence has reached 20, which a fair game does in at most 1 of 20 "
         "histories, however often you look.";
}

std::string chanceVerdictText(const ChanceReport& report) {
  if (report.windows.empty()) return "There is nothing to measure: the history holds no draw.";
  const auto flagged = flaggedFigures(report);
  // Relies on the whole history being the first window; a look-back period placed there would be
  // given a verdict.
  const WindowChance& whole = report.windows.front();
  if (flagged.empty()) {
    // The family that came nearest, so that the sentence says how near.
    const FamilyVerdict* nearest = &whole.verdicts.front();
    // Families are compared after the adjustment across families, the same figure the sentence
    // then quotes. On a tie the earlier family stays.
    for (const FamilyVerdict& v : whole.verdicts) {
      if (v.pOverall < nearest->pOverall) nearest = &v;
    }
    return "Over every draw nothing differs from chance more than chance itself makes figures "
           "differ: the figure furthest from chance, " +
           figureWords(*nearest) + ", has an adjusted p-value of " + pText(nearest->pOverall) + ".";
  }
  // The flagged figures come smallest p-value first, so the sentence names the strongest
  // departure.
  std::string first = figureWords(flagged.front());
  // The cast to unsigned char is needed because toupper is undefined for a negative char.
  first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
  std::string text = first + " over every draw differs from chance more than chance alone " +
                     "makes figures differ (adjusted p-value " + pText(flagged.front().pOverall) +
                     ")";
  if (flagged.size() > 1) {
    text += ", and so do the " + std::to_string(flagged.size() - 1) + " other figures listed above";
  }
  return text + ".";
}

std::string chanceReportText(const ChanceReport& report) {
  std::string text = "What chance alone would show\n\n";
  evidenceText(report.evidence, text);
  // Without windows the tables are skipped, but the evidence section and the closing sentence are
  // still written.
  if (!report.windows.empty()) {
    const WindowChance& whole = report.windows.front();
    // This text is a format string, so a percent sign added to its wording would have to be
    // doubled.
    text += formatted(
        "One look at every draw, draws 1..%d\n"
        "  Valid for one look at a draw chosen in advance (here the newest): read after every\n"
        "  draw, these figures depart sooner or later; the evidence above does not.\n"
        "  Each era at its own chance: a number is among the six with chance 6/N, where N is\n"
        "  the era's highest number. p-values are exact and two-sided, but the skips': their p\n"
        "  is the share of fair placements of the number's drawings in each era's draws whose\n"
        "  skips fit as badly (to about one part in five, at least 1/10001; an era of more\n"
        "  than 100 skips joins by the chi-square law of its bins).\n"
        "  Holm's adjustment is across the 51 numbers with the spread (the 1275 pairs), and\n"
        "  the verdict adjusts once more across the five families: counts, gaps, runs, pairs,\n"
        "  repeats.\n\n",
        whole.last);
    windowText(whole, text);
    text += "The look-back periods, describing only (no verdict is drawn from them)\n\n";
    // Starts at 1 because window 0, the whole history, has been written above.
    for (std::size_t i = 1; i < report.windows.size(); ++i) windowText(report.windows[i], text);
    // chanceVerdictText asks for the same list from the same report, so the figures listed here
    // and the closing sentence agree.
    const auto flagged = flaggedFigures(report);
    if (!flagged.empty())
      text += "Departing from chance over every draw, after every adjustment:\n";
    for (const FamilyVerdict& v : flagged) {
      text += "  " + figureWords(v) + ": adjusted p-value " + pText(v.pOverall) + "\n";
    }
    if (!flagged.empty()) text += "\n";
  }
  text += chanceVerdictText(report) + "\n";
  return text;
}

// Nothing checks a row against its header, so a column added to one must be added to the other at
// the same place. Figures are written with 17 significant digits: a p-value of 3e-41, shown as "<
// 1e-30" in the report, keeps its value here.
std::vector<AnalysisCsv> chanceReportCsv(const ChanceReport& report) {
  CsvText windows;
  windows
      .header(
          "window,first,last,draws,descriptive,chiSquare,scaledChiSquare,degrees,p,pHolm,"
          "repeatDraws,repeats,expectedRepeats,repeatsP")
      .endLine();
  CsvText numbers;
  numbers
      .header(
          "window,number,count,expected,bandLow,bandHigh,p,pHolm,skips,gapBins,gapChiSquare,"
          "gapDegrees,gapP,gapPHolm,gapPlacements,runs,expectedRuns,runsP,runsPHolm")
      .endLine();
  CsvText pairs;
  pairs.header("window,first,second,count,expected,p,pHolm").endLine();
  CsvText families;
  families.header("window,family,number,second,p,pOverall").endLine();
  for (const WindowChance& w : report.windows) {
    // The window's name opens each row of four of the tables and is what links their rows.
    const std::string& label = w.name;
    windows.quoted(label).field(w.first).field(w.last).field(w.draws()).field(w.descriptive ? 1
                                                                                            : 0);
    windows.figure(w.chiSquare)
        .figure(w.scaledChiSquare)
        .field(w.uniformityDegrees)
        .figure(w.uniformityP)
        .figure(w.uniformityPHolm)
        .field(w.repeats.draws)
        .field(w.repeats.repeats)
        .figure(w.repeats.expected)
        .figure(w.repeats.p)
        .endLine();
    for (int n = 1; n <= kHighestNumber; ++n) {
      const NumberChance& c = w.numbers[n];
      numbers.quoted(label).field(n).field(c.count).figure(c.expected).field(c.band.low);
      numbers.field(c.band.high).figure(c.p).figure(c.pHolm).field(c.gap.skips);
      // The number of bins is written even when the fit is undefined; only the five fields after
      // it are left out.
      numbers.field(static_cast<long long>(c.gap.bins.size()));
      if (c.gap.defined()) {
        numbers.figure(c.gap.chiSquare).figure(c.gap.degrees).figure(c.gap.p).figure(c.gapPHolm);
        numbers.field(c.gap.placements);
      } else {
        // Five blanks stand for the five gap fields of the other branch, so the runs columns stay
        // in place.
        numbers.empty().empty().empty().empty().empty();
      }
      numbers.field(c.runs).figure(c.expectedRuns).figure(c.runsP).figure(c.runsPHolm).endLine();
    }
    for (const PairChance& p : w.pairs) {
      pairs.quoted(label)
          .field(p.first)
          .field(p.second)
          .field(p.count)
          .figure(p.expected)
          .figure(p.p)
          .figure(p.pHolm)
          .endLine();
    }
    for (const FamilyVerdict& v : w.verdicts) {
      families.quoted(label).quoted(familyName(v.family));
      // 0 means no number, as for the spread, and becomes a blank so that it is not read as a
      // number in play.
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
      families.figure(v.pFamily);
      // A look-back period has no verdict, so its overall p-value is left blank rather than filled
      // with a figure that could be taken for one.
      if (w.descriptive) {
        families.empty();
      } else {
        families.figure(v.pOverall);
      }
      families.endLine();
    }
  }
  CsvText evidence;
  evidence.header("draw,numbers,pairs").endLine();
  const HistoryEvidence& e = report.evidence;
  // Index 0 is draw 1. The loop runs to the length of the number family's path and reads the pair
  // family's at the same index, so both must hold a value for each draw.
  for (std::size_t i = 0; i < e.numberFamily.byDraw.size(); ++i) {
    evidence.field(static_cast<long long>(i + 1))
        .figure(e.numberFamily.byDraw[i])
        .figure(e.pairFamily.byDraw[i])
        .endLine();
  }
  // text() moves what is still buffered into the string before returning it, so it is called once
  // the rows are complete. With an empty report each file still has its header line.
  return {{"chance-windows.csv", windows.text()},
          {"chance-numbers.csv", numbers.text()},
          {"chance-pairs.csv", pairs.text()},
          {"chance-families.csv", families.text()},
          {"chance-evidence.csv", evidence.text()}};
}

}  // namespace mirrabel
