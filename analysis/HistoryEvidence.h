#pragma once

#include <vector>

#include "analysis/BettingEvidence.h"
#include "history/HistoryView.h"

namespace mirrabel {

// The evidence against chance of each number and each pair over every draw
// of a history, each era at its own chance (a number or pair that an era
// cannot draw is not bet on there), and of both families as the mean of
// their members.
//
// A number's bettor is two halves. One backs the number coming at one rate
// throughout (a number drawn too often or too rarely). The other bets in
// each of five situations apart, by the draws since the number last came
// (0, 1-2, 3-6, 7-14, 15 or more), half of each situation's share held back
// and half spread over rates of a quarter to three times chance: so a number
// that comes in runs, or after too regular skips, is caught as well. A
// pair's bettor backs the pair coming together at one rate.

struct PairEvidence {
  int first = 0;
  int second = 0;
  EvidencePath path;
};

struct EvidenceFamily {
  int size = 0;
  EvidencePath path;           // the mean of the members
  std::vector<double> byDraw;  // that mean after draw 1 + i
};

struct HistoryEvidence {
  DrawIndex lastDraw = 0;
  NumberArray<EvidencePath> numbers{};
  std::vector<PairEvidence> pairs;  // 1275, ordered by their numbers
  EvidenceFamily numberFamily;
  EvidenceFamily pairFamily;
};

HistoryEvidence historyEvidence(const HistoryView& history);
// Its numbers' family alone, as the Frequency Analyzer shows it.
EvidenceFamily numbersEvidence(const HistoryView& history);
// The family as it stood after draw `last` (1..the family's last): a
// bettor stakes on each draw from the draws before it alone, so this is the
// family of the history's first `last` draws.
EvidenceFamily familyUpTo(const EvidenceFamily& family, DrawIndex last);

// The numbers and pairs whose own evidence has reached their share of the
// level (memberLevel of their family), most evidence first; a pair with a
// named number is not named (naming fewer keeps the bound).
struct NamedMember {
  int first = 0;
  int second = 0;  // 0 for a number
  EvidencePath path;
};
std::vector<NamedMember> namedNumbers(const HistoryEvidence& evidence);
std::vector<NamedMember> namedPairs(const HistoryEvidence& evidence);

}  // namespace mirrabel
