#include <cstdio>
#include <variant>

#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/Exports.h"

int main(int argc, char** argv) {
  using mirrabel::Options;
  auto parsed = mirrabel::parseCommandLine(argc, argv);
  if (auto* error = std::get_if<mirrabel::CommandLineError>(&parsed)) {
    std::fprintf(stderr, "mirrabel: %s\n", error->message.c_str());
    return 2;
  }
  const Options& options = std::get<Options>(parsed);
  switch (options.action) {
    case Options::Action::Help:
      std::fputs(mirrabel::usageText().c_str(), stdout);
      return 0;
    case Options::Action::Version:
      std::printf("Quorvane 'Mirrabel' Analyzer %s\n", MIRRABEL_VERSION);
      return 0;
    case Options::Action::Window:
      return mirrabel::runWindow(options);
    case Options::Action::Script:
      return mirrabel::runScript(options);
    case Options::Action::ExportCsv:
      return mirrabel::runExportCsv(options);
    case Options::Action::ExportAnalyses:
      return mirrabel::runExportAnalyses(options);
  }
  return 2;
}
