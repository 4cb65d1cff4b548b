#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "temp_folder.h"

namespace mirrabel::testing {

using fixtures::fileText;
using fixtures::TempFolder;

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so a child started next reads the
  // whole text.
  std::ofstream(path, std::ios::binary) << text;
}

// Environment changes for a child: a value sets the variable, nothing unsets it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// A child process whose standard output and error go to files.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& args, const EnvChanges& env,
               const std::filesystem::path& outputFolder)
      : out_(newFile(outputFolder, "out")), err_(newFile(outputFolder, "err")) {
    pid_ = ::fork();
    if (pid_ == 0) {
      // Set before execvp, so a changed PATH also decides where the program is found. The working
      // directory stays the parent's.
      for (const auto& [name, value] : env) {
        if (value) {
          ::setenv(name.c_str(), value->c_str(), 1);
        } else {
          ::unsetenv(name.c_str());
        }
      }
      const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(err, 2);
      const int devNull = ::open("/dev/null", O_RDONLY);
      ::dup2(devNull, 0);
      std::vector<char*> argv;
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
  }
  // Two objects with one process id would both try to kill and reap it.
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { kill(); }

  // The exit code, or nothing when the process did not end in time (it is
  // then killed). A death by signal gives 128 + the signal.
  std::optional<int> wait(std::chrono::milliseconds timeout) {
    // A reaped process cannot be waited for again, so later calls answer from the stored code.
    if (exitCode_) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        // For example, a child ended by SIGTERM (15) gives 143.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitCode_;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill();
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitCode_;
  }

  // Polls without blocking. When it finds the child ended it reaps it, and so keeps the exit code
  // for a later wait().
  bool isRunning() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return false;
    }
    return true;
  }

  // Asks the process to end, so that it can clean up, and kills it when it
  // has not ended after `grace`.
  void terminate(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    wait(grace);
  }

  // Sends `number`; the process goes on or ends as it handles it.
  void signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
  }

  // Blocks until the killed child is reaped and stores no exit code, so wait() then returns
  // nothing.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid() const { return pid_; }
  std::string out() const { return fileText(out_); }
  std::string err() const { return fileText(err_); }

 private:
  static std::filesystem::path newFile(const std::filesystem::path& folder, const char* stem) {
    std::string pattern = (folder / (std::string(stem) + "-XXXXXX")).string();
    // mkstemp writes the unique name into the pattern itself, so several children can share one
    // folder.
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    return pattern;
  }

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::filesystem::path out_;
  std::filesystem::path err_;
};

struct Finished {
  std::optional<int> exitCode;  // nothing when it had to be killed
  std::string out;
  std::string err;
  std::chrono::milliseconds took{};
};

// What runs a program under strace with `options` (a following command line
// names the program): quiet, following its children. A sanitizer build's
// leak check cannot run under strace's ptrace.
inline std::vector<std::string> underStrace(const std::vector<std::string>& options) {
  std::vector<std::string> command{"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

inline Finished runToEnd(const std::vector<std::string>& args, const EnvChanges& env,
                         const std::filesystem::path& outputFolder,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto start = std::chrono::steady_clock::now();
  ChildProcess child(args, env, outputFolder);
  Finished finished;
  finished.exitCode = child.wait(timeout);
  finished.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  // Read only after the wait, when the child has ended or been killed; after a timeout this is
  // what it had written so far.
  finished.out = child.out();
  finished.err = child.err();
  return finished;
}

}  // namespace mirrabel::testing
