/*
 * Puts into words what reading an import file produced, working on the finished DrawsImport
 * without touching the file itself. Notes, refused lines and warnings go to standard error, the
 * result of a dry run to standard output. refusalOf both prints the problems and returns the error
 * that sums them up, so the caller has just that error left to pass on. The range from firstNew to
 * the newest draw marks which draws are new.
 */
#include "cli/ImportReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "analysis/DrawDateCheck.h"
#include "app/Application.h"
#include "app/StandardError.h"
#include "base/Quoted.h"
#include "cli/ImportSource.h"
#include "history/Calendar.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

// The name that begins a line of its own: "draws.csv:3: ...".
std::string lineName(const std::string& path) {
  return path == kStandardInput ? "standard input" : printableName(path);
}

std::string drawsCount(int count) {
  return std::to_string(count) + (count == 1 ? " draw" : " draws");
}

}  // namespace

void sayHowItWasRead(const std::string& path, const DrawsImport& imported) {
  const std::string name = lineName(path);
  if (!imported.ignoredColumns.empty()) {
    std::string columns;
    for (const std::string& column : imported.ignoredColumns) {
      columns += (columns.empty() ? "" : ", ") + column;
    }
    sayOnStderr(name + ": columns not read: " + columns);
  }
  for (const std::string& note : imported.notes) sayOnStderr(name + ": " + note);
}

Error refusalOf(const std::string& path, const DrawsImport& imported, bool dryRun) {
  const std::string name = lineName(path);
  for (const RefusedLine& refused : imported.refused) {
    if (refused.line == 0) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), refused.problem.c_str());
    } else {
      std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), refused.line, refused.problem.c_str());
    }
  }
  if (imported.moreRefused > 0) {
    std::fprintf(stderr, "%s: and %d more %s\n", name.c_str(), imported.moreRefused,
                 imported.moreRefused == 1 ? "problem" : "problems");
  }
  // Counts the problems not kept as well: 20 kept and 5 more give 25 problems.
  const std::size_t count =
      imported.refused.size() + static_cast<std::size_t>(imported.moreRefused);
  return Error(
      std::string(dryRun ? "nothing would be imported from " : "nothing was imported from ") +
      importSourceName(path) + ": " + std::to_string(count) +
      (count == 1 ? " problem" : " problems"));
}

void warnAboutImportedDraws(const DrawsImport& imported, const DrawHistory& before, bool append) {
  const std::vector<Draw>& madeUp = shippedDrawHistory().archive;
  // The size test must come first: std::equal reads as many draws from before as there are made-up
  // ones. The test also matches when no history file exists, as the built-in draws are then the
  // ones in use.
  if (append && before.archive.size() >= madeUp.size() &&
      std::equal(madeUp.begin(), madeUp.end(), before.archive.begin())) {
    sayOnStderr("warning: the draws go after the " + std::to_string(madeUp.size()) +
                " made-up draws built into the program, which stay before them; to make a file "
                "of real draws the whole history, import it without --append (it must then hold "
                "every draw from draw 1)");
  }
  const DrawIndex newest = imported.history.lastDrawIndex();
  const std::chrono::sys_days today = localToday();
  DrawIndex firstBeyond = newest + 1;
  // Walks back from the newest draw to the first that is not beyond the next one. With newest
  // 1016, and 1015 and 1016 too late, firstBeyond goes 1017, 1016, 1015 and stops, as 1014 passes.
  // The walk goes no further back than firstNew, so draws stored earlier are not blamed, and draw
  // 1 is not tested.
  while (firstBeyond - 1 >= std::max(imported.firstNew, 2) &&
         isBeyondNextDraw(firstBeyond - 1, today)) {
    --firstBeyond;
  }
  if (firstBeyond > newest) return;
  const std::string newestDay = weekdayAndIsoDate(dateOfDraw(newest));
  if (firstBeyond == newest) {
    sayOnStderr("warning: draw " + std::to_string(newest) + ", " + newestDay +
                ", lies beyond the next draw after today: it cannot have been drawn yet");
  } else {
    sayOnStderr("warning: draws " + std::to_string(firstBeyond) + ".." + std::to_string(newest) +
                ", up to " + newestDay +
                ", lie beyond the next draw after today: they cannot have been drawn yet");
  }
}

void printWhatWouldBeImported(const std::string& path, const DrawsImport& imported, bool append) {
  const std::string name = importSourceName(path);
  const DrawIndex newest = imported.history.lastDrawIndex();
  if (imported.firstNew > newest) {
    std::printf("%s holds no draw after the newest stored %s: nothing would change\n", name.c_str(),
                drawAndDay(newest).c_str());
  } else {
    // Both ends count: 1010 to 1014 are 5 draws.
    const int count = newest - imported.firstNew + 1;
    const std::string which =
        count == 1 ? drawAndDay(newest)
                   : "from " + drawAndDay(imported.firstNew) + " to " + drawAndDay(newest);
    std::printf("%s would %s %s, %s\n", name.c_str(), append ? "add" : "make the history of",
                drawsCount(count).c_str(), which.c_str());
  }
  std::printf("read: %s\n", imported.columnsUsed.c_str());
  std::printf("nothing was written (--dry-run)\n");
}

}  // namespace mirrabel
