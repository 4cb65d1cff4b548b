#pragma once

#include <span>
#include <vector>

#include "analysis/SplitSumLaw.h"

namespace mirrabel {

// The law of the total matches of each ticket over the draws it was played
// for, one list of laws a ticket (chanceLawsOf). A book of tickets shares
// most of its draws' laws: each list's most frequent law is split into
// whole multiples of a stride of draws, built once for every ticket that
// needs them, and the draws left over, whose laws of 0, 1, 2 ... draws are
// built one from the other for every ticket in turn. A ticket alone has
// its most frequent law built for it.
std::vector<SplitSumLaw> totalMatchesLaws(std::span<const std::vector<DrawLawCount>> laws);

}  // namespace mirrabel
