#pragma once

#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "base/Result.h"

namespace mirrabel {

// --add-ticket, --remove-ticket and --import-tickets: the book changed
// under the history's lock, as a change of the history is. A ticket or a
// file the book cannot take is bad input; a book that cannot be read or is
// no ticket book, and a change that could not be written, fail the run
// (PartlyFailed); in every such case the book stays as it was.
Result<RunOutcome> runTicketChange(const Options& options);

}  // namespace mirrabel
