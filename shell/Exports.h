#pragma once

#include "shell/CommandLine.h"

namespace mirrabel {

// --export-csv FILE and --export-analyses DIR: load the stored draws the way
// start-up does (the history file, else the built-in draws), write, and
// return the exit code (2 with a one-line message when writing fails).
int runExportCsv(const Options& options);
int runExportAnalyses(const Options& options);

}  // namespace mirrabel
