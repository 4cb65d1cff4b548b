#pragma once

#include <filesystem>
#include <string>

#include "history/DrawHistory.h"

namespace mirrabel {

// The header line "draw,weekday,date,n1,n2,n3,n4,n5,n6", then one line a
// stored draw, oldest first, its date as YYYY-MM-DD:
// "1,Saturday,1986-10-18,4,9,33,36,39,47".
std::string drawsCsv(const DrawHistory& history);

// Writes drawsCsv(history) to `path`, replacing what was there. Returns an
// empty text, or one line saying why the file could not be written.
std::string writeDrawsCsv(const DrawHistory& history, const std::filesystem::path& path);

}  // namespace mirrabel
