#pragma once

#include <string>

namespace mirrabel {

// The text of one cell of the skipping-habit table: the count right-aligned
// in three characters. A count of 1000 or more, which three digits cannot
// hold, is written in thousands, rounded to nearest with halves up: one
// decimal below 9,950 ("1.2k"), whole from there ("30k"). Each form stays
// inside the cell's clearing rectangle, so a later, shorter count leaves
// nothing of it behind.
std::string skipCellText(int count);

}  // namespace mirrabel
