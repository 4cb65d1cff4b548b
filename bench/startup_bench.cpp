// Start-up to the first painted main window, headless, against its 50 ms
// target; and the resident memory of a headless script run that opens every
// screen, against its 30 MB target.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/Application.h"

namespace {

// A folder of its own, removed at the end.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mirrabel-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void StartupToFirstPaint(benchmark::State& state) {
  ScratchFolder folder;
  mirrabel::Options options;
  options.timeOfDay = mirrabel::TimeOfDay{12, 0, 0, 0};
  for (auto _ : state) {
    mirrabel::Application application(options, folder.path / "draw_history.bin");
    application.system().processPending();
    benchmark::DoNotOptimize(application.system().compose());
  }
}
BENCHMARK(StartupToFirstPaint)->Unit(benchmark::kMillisecond);

// Every screen opened and closed, with a shot and the working values written.
std::string everyScreenScript(const std::filesystem::path& folder) {
  std::string script;
  for (int button = 1000; button <= 1009; ++button) {
    script += "button " + std::to_string(button) + "\n";
    if (button == 1004 || button == 1006 || button == 1007) script += "button 1020\nbutton 1012\n";
    script += "button 1013\n";
  }
  script += "shot " + (folder / "shot.png").string() + "\n";
  script += "state " + (folder / "state.json").string() + "\n";
  return script;
}

// The program built beside the benchmarks: <build>/mirrabel for <build>/bench/bench_startup_bench.
std::filesystem::path programBesideThisOne() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "mirrabel";
}

void ScriptRunResidentMemory(benchmark::State& state) {
  const std::filesystem::path program = programBesideThisOne();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("the mirrabel program is not built beside the benchmarks");
    return;
  }
  ScratchFolder folder;
  std::ofstream(folder.path / "script.txt") << everyScreenScript(folder.path);
  long peakKilobytes = 0;
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
      const std::string data = (folder.path / "draw_history.bin").string();
      const std::string script = (folder.path / "script.txt").string();
      ::execl(program.c_str(), program.c_str(), "--data", data.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the script run failed");
      return;
    }
    peakKilobytes = usage.ru_maxrss;
  }
  state.counters["peak_resident_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(ScriptRunResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
