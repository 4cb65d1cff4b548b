#pragma once

#include <string>

#include "base/Result.h"
#include "history/DrawsImport.h"

namespace mirrabel {

// On standard error, "NAME: ..." once each: the columns that were not read
// and every note on how the file was read.
void sayHowItWasRead(const std::string& path, const DrawsImport& imported);

// On standard error, every kept refused line as "NAME:LINE: problem" and
// then how many more there are; the error that ends the run names the
// count ("nothing was imported from 'x.csv': 3 problems", or with
// `dryRun` "nothing would be imported ...").
Error refusalOf(const std::string& path, const DrawsImport& imported, bool dryRun = false);

// Draws after the made-up ones built into the program, and draws dated
// after the next draw day, said once each on standard error.
void warnAboutImportedDraws(const DrawsImport& imported, const DrawHistory& before, bool append);

// What an accepted import would store, on standard output: how many draws,
// the first and the last with their dates, and the columns read.
void printWhatWouldBeImported(const std::string& path, const DrawsImport& imported, bool append);

}  // namespace mirrabel
