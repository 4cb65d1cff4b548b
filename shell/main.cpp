#include <csignal>
#include <cstdio>
#include <exception>

#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/Exports.h"

namespace {

using mirrabel::Options;
using mirrabel::Result;

Result<void> run(const Options& options) {
  switch (options.action) {
    case Options::Action::Help:
      std::fputs(mirrabel::usageText().c_str(), stdout);
      return {};
    case Options::Action::Version:
      std::printf("Quorvane 'Mirrabel' Analyzer %s\n", MIRRABEL_VERSION);
      return {};
    case Options::Action::Window:
      return mirrabel::runWindow(options);
    case Options::Action::Script:
      return mirrabel::runScript(options);
    case Options::Action::ExportCsv:
      return mirrabel::runExportCsv(options);
    case Options::Action::ExportAnalyses:
      return mirrabel::runExportAnalyses(options);
  }
  return {};
}

int fail(const char* message) {
  std::fprintf(stderr, "mirrabel: %s\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit (ulimit -f) a write would kill the program
  // mid-save; ignored, it fails with EFBIG and the save reports it.
  std::signal(SIGXFSZ, SIG_IGN);
  // Whatever escapes as an exception still ends in one line and exit code 2.
  try {
    const Result<Options> options = mirrabel::parseCommandLine(argc, argv);
    if (!options) return fail(options.error().message().c_str());
    const Result<void> done = run(*options);
    if (!done) return fail(done.error().message().c_str());
    return 0;
  } catch (const std::exception& error) {
    return fail(error.what());
  } catch (...) {
    return fail("stopped by an unexpected error");
  }
}
