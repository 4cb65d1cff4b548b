// Whole runs of the built program, each a process of its own, timed from
// the start to the end (wall time): a script that does nothing (what a
// start and an exit cost), `--version` (the same without the history), the guide's tour of the main
// window and all 14 screens with a shot of each (docs/guide/screens.script), the
// main window and the ten screens its buttons open with a shot of each, and
// `--export-analyses`; on the shipped draws (argument 0) and on 30,000 draws
// (argument 1). Each reports its peak resident memory and its processor time.
// The runs' folder lies under TMPDIR: on a disk, every file's flush to it
// counts too.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/history_folder.h"
#include "core/CommandIds.h"

namespace {

using namespace mirrabel;

// A folder with a home, a runtime folder and, for argument 1, a history
// file of 30,000 draws; the program runs in it.
class ProgramRuns {
 public:
  explicit ProgramRuns(const benchmark::State& state)
      : folder_(bench::drawsOfArgument(state.range(0))) {
    std::filesystem::create_directories(folder_.path() / "run");
    std::filesystem::create_directories(folder_.path() / "analyses");
    std::ofstream(folder_.path() / "empty.script") << "";
    // The main window and the screen each of its ten analysis buttons opens
    // (a date screen for three of them), a picture of each: 11 PNGs.
    std::ofstream ten(folder_.path() / "ten-screens.script");
    ten << "shot main.png\n";
    for (int button = cmd::kFirstOpenScreen; button <= cmd::kLastOpenScreen; ++button) {
      ten << "button " << button << "\nshot screen-" << button << ".png\nbutton "
          << cmd::kExitScreen << "\n";
    }
  }

  // Runs the program with `arguments` after `--data FILE`, in the folder;
  // false when it did not end with exit code 0.
  bool run(const std::vector<std::string>& arguments) {
    return runBinary(MIRRABEL_BINARY, arguments, true);
  }

  // The same for any program, with `--data FILE` or without.
  bool runBinary(const char* binary, const std::vector<std::string>& arguments,
                 bool withData = false) {
    const pid_t child = ::fork();
    if (child == 0) {
      const std::string home = folder_.path().string();
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      if (::chdir(home.c_str()) != 0) ::_exit(126);
      // What a run prints (--version's line) must not land in the report.
      const int nowhere = ::open("/dev/null", O_WRONLY);
      if (nowhere < 0 || ::dup2(nowhere, STDOUT_FILENO) < 0) ::_exit(126);
      const std::string data = folder_.historyFile().string();
      std::vector<const char*> argv = {binary};
      if (withData) {
        argv.push_back("--data");
        argv.push_back(data.c_str());
      }
      for (const std::string& argument : arguments) argv.push_back(argument.c_str());
      argv.push_back(nullptr);
      ::execv(binary, const_cast<char* const*>(argv.data()));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    peakKilobytes_ = std::max(peakKilobytes_, usage.ru_maxrss);
    processorSeconds_ += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    ++runs_;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  const std::filesystem::path& path() const { return folder_.path(); }

  void report(benchmark::State& state) const {
    state.counters["peak_resident_MB"] = static_cast<double>(peakKilobytes_) / 1024.0;
    state.counters["processor_ms"] = runs_ == 0 ? 0.0 : 1000.0 * processorSeconds_ / runs_;
  }

 private:
  bench::HistoryFolder folder_;
  long peakKilobytes_ = 0;
  double processorSeconds_ = 0;
  int runs_ = 0;
};

void runEach(benchmark::State& state, const std::vector<std::string>& arguments) {
  ProgramRuns runs(state);
  for (auto _ : state) {
    if (!runs.run(arguments)) {
      state.SkipWithError("the program did not end with exit code 0");
      return;
    }
  }
  runs.report(state);
}

void emptyScript(benchmark::State& state) {
  runEach(state, {"--script", "empty.script"});
}

// What a start of the program itself costs before it reads any file: its
// libraries loaded and bound, its start-up and exit (`--version`).
void versionOnly(benchmark::State& state) {
  ProgramRuns runs(state);
  for (auto _ : state) {
    if (!runs.runBinary(MIRRABEL_BINARY, {"--version"})) {
      state.SkipWithError("--version failed");
      return;
    }
  }
  runs.report(state);
}

// The clock fixed as tools/make_guide_pictures.sh fixes it.
void tourOfEveryScreen(benchmark::State& state) {
  runEach(state, {"--time-of-day", "12:00:00.00", "--script",
                  MIRRABEL_SOURCE_DIR "/docs/guide/screens.script"});
}

void tourOfTheTenScreens(benchmark::State& state) {
  runEach(state, {"--time-of-day", "12:00:00.00", "--script", "ten-screens.script"});
}

void exportAnalyses(benchmark::State& state) {
  runEach(state, {"--export-analyses", "analyses"});
}

// The limit of a start and an exit: a process that ends at once.
void processThatDoesNothing(benchmark::State& state) {
  ProgramRuns runs(state);
  for (auto _ : state) {
    if (!runs.runBinary("/bin/true", {})) {
      state.SkipWithError("/bin/true failed");
      return;
    }
  }
  runs.report(state);
}

// The limit of the export: as many bytes as its files hold, written 64 KiB
// at a time into one file of the runs' folder, then removed.
void writeTheExportsBytes(benchmark::State& state) {
  ProgramRuns runs(state);
  if (!runs.run({"--export-analyses", "analyses"})) {
    state.SkipWithError("the export failed");
    return;
  }
  std::uintmax_t bytes = 0;
  for (const auto& file : std::filesystem::directory_iterator(runs.path() / "analyses")) {
    bytes += file.file_size();
  }
  const std::vector<char> piece(64 * 1024, 'x');
  const std::string file = (runs.path() / "bytes").string();
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::uintmax_t left = bytes; left > 0;) {
      const std::size_t size =
          static_cast<std::size_t>(std::min<std::uintmax_t>(left, piece.size()));
      if (::write(fd, piece.data(), size) != static_cast<ssize_t>(size)) {
        state.SkipWithError("a write failed");
        ::close(fd);
        return;
      }
      left -= size;
    }
    ::close(fd);
    ::unlink(file.c_str());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(emptyScript)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(versionOnly)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tourOfEveryScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tourOfTheTenScreens)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(exportAnalyses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(processThatDoesNothing)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(writeTheExportsBytes)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
