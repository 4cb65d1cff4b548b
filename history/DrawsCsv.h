#pragma once

#include <string>

#include "history/DrawHistory.h"

namespace mirrabel {

// The header line "draw,weekday,date,n1,n2,n3,n4,n5,n6", then one line a
// stored draw, oldest first, its date as YYYY-MM-DD:
// "1,Saturday,1986-10-18,4,9,33,36,39,47".
std::string drawsCsv(const DrawHistory& history);

}  // namespace mirrabel
