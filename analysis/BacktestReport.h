#pragma once

#include <string>

#include "analysis/Backtest.h"

namespace mirrabel {

// The report of --backtest: the span and the seed, a table of every
// method's score and verdict, a table of its draws by matches beside what
// chance gives, and what each method picks. Columns aligned for a terminal.
std::string backtestReportText(const Backtest& backtest);

// One line a method and draw after the header
// "method,draw,pick1,pick2,pick3,pick4,pick5,pick6,matches".
std::string backtestCsv(const Backtest& backtest);

}  // namespace mirrabel
