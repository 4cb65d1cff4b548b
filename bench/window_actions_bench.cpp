// Every action a user can take in the window, each timed from the press to
// the composed frame on 53,248 draws (the most a history file holds): on
// every screen, with chance hidden (argument 0) and shown (argument 1),
// every key, every item of its menu, every one of its buttons and every
// command its clicks send. One benchmark is one screen; its time is that of
// its slowest action, which its label names. Each screen is reached from a
// program just started, as a user reaches it, and its actions are pressed
// one after another; an action that leaves the screen (its exit, a dialog,
// an open menu, another screen) is undone untimed before the next, so every
// action of the screen is pressed on the screen itself. Target: one frame at
// 60 Hz, 16 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ScreenTable.h"
#include "bench/history_folder.h"
#include "core/CommandIds.h"
#include "history/DrawsImport.h"
#include "history/TicketBookFile.h"
#include "platform/Key.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace {

using namespace mirrabel;
using Clock = std::chrono::steady_clock;

// Every key the window takes: the named ones, then the letters and digits.
std::vector<ui::Key> everyKey() {
  std::vector<ui::Key> keys;
  for (int k = static_cast<int>(ui::Key::Tab); k <= static_cast<int>(ui::Key::CtrlQ); ++k)
    keys.push_back(static_cast<ui::Key>(k));
  for (int k = static_cast<int>(ui::Key::CtrlLeft); k <= static_cast<int>(ui::Key::End); ++k)
    keys.push_back(static_cast<ui::Key>(k));
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(*ui::characterKey(c));
  for (char c = '0'; c <= '9'; ++c) keys.push_back(*ui::characterKey(c));
  return keys;
}

void menuCommands(const std::vector<ui::MenuItemResource>& items, std::vector<int>& commands) {
  for (const ui::MenuItemResource& item : items) {
    if (item.isPopup()) {
      menuCommands(item.children, commands);
    } else {
      commands.push_back(item.command);
    }
  }
}

// One action: its name and what it does to the program.
struct Action {
  std::string name;
  std::function<void(ui::WindowSystem&, ui::Window&)> press;
};

std::vector<Action> actionsOf(const ScreenRow& row, const ui::Window& screen) {
  std::vector<Action> actions;
  for (ui::Key key : everyKey()) {
    actions.push_back({"key " + ui::keyName(key),
                       [key](ui::WindowSystem& system, ui::Window&) { system.keyDown(key); }});
  }
  std::vector<int> menu;
  menuCommands(menuOf(row).bar, menu);
  for (int command : menu) {
    actions.push_back({"menu " + std::to_string(command),
                       [command](ui::WindowSystem& system, ui::Window& window) {
                         (void)system.chooseMenuCommand(window, command);
                       }});
  }
  std::vector<int> sent;
  for (const ui::Button* button : screen.buttons()) sent.push_back(button->id());
  for (const CommandRange& own : row.answers) {
    for (int command = own.first; command <= own.last; ++command) sent.push_back(command);
  }
  for (int command = row.choices.first; command <= row.choices.last; ++command) {
    sent.push_back(command);
  }
  for (int command : sent) {
    actions.push_back({"command " + std::to_string(command),
                       [command](ui::WindowSystem& system, ui::Window& window) {
                         system.postCommand(window, command);
                       }});
  }
  return actions;
}

// The rows from the main window's to `row`'s, each screen over the one before.
std::vector<const ScreenRow*> pathTo(const ScreenRow& row) {
  std::vector<const ScreenRow*> path{&row};
  while (path.front()->liesOver) path.insert(path.begin(), &screenRow(*path.front()->liesOver));
  return path;
}

// The largest history, a ticket book of three and a prize table in a folder
// of their own, and the program started on them with `row`'s screen open.
class ScreenReached {
 public:
  ScreenReached(const bench::HistoryFolder& folder, const std::string& historyBytes,
                const ScreenRow& row, bool chance)
      : row_(row) {
    // A save on the entry screen changes the file: every start reads the same draws.
    std::ofstream(folder.historyFile(), std::ios::binary | std::ios::trunc) << historyBytes;
    Options options;
    options.timeOfDay = TimeOfDay{12, 0, 0, 0};
    app_ = std::make_unique<Application>(options, folder.historyFile());
    system().processPending();
    if (chance) press(*ui::characterKey('B'));
    for (const ScreenRow* step : pathTo(row)) {
      if (step->openedBy == 0) continue;
      system().postCommand(*system().activeScreen(), step->openedBy);
      system().processPending();
    }
  }

  ui::WindowSystem& system() { return app_->system(); }
  // The screen is on top, as it was reached, and takes input.
  bool onScreen() {
    return !system().hasQuit() && system().activeDialog() == nullptr && !system().isMenuOpen() &&
           app_->state().screenMode == row_.mode;
  }
  // Closes what an action opened over the screen; false when it is gone.
  bool backOnScreen() {
    for (int tries = 0; tries < 4 && !onScreen() && !system().hasQuit(); ++tries) {
      if (app_->state().screenMode != row_.mode && system().activeDialog() == nullptr &&
          !system().isMenuOpen()) {
        return false;
      }
      press(ui::Key::Escape);
    }
    return onScreen();
  }

  // The time from the press to the composed frame.
  double timed(const Action& action) {
    const Clock::time_point start = Clock::now();
    action.press(system(), *system().activeScreen());
    system().processPending();
    benchmark::DoNotOptimize(system().compose().pixels().data());
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

 private:
  void press(ui::Key key) {
    system().keyDown(key);
    system().processPending();
  }

  const ScreenRow& row_;
  std::unique_ptr<Application> app_;
};

class LargestFolder {
 public:
  LargestFolder() : history_(kMostDraws) {
    std::ofstream(ticketBookOf(history_.historyFile())) << ticketBookText(
        std::vector<Ticket>{{"all", {3, 11, 19, 27, 35, 43}, 1, std::nullopt, 200},
                            {"late", {1, 2, 3, 4, 5, 6}, 900, std::nullopt, 200},
                            {"short", {7, 8, 9, 10, 11, 12}, 400, 700, std::nullopt}});
    std::ofstream(history_.path() / "prizes.csv") << "matches,amount\n3,10\n4,100\n5,5000\n";
    // Screenshots (F12) go to a pictures folder of its own.
    std::filesystem::create_directories(history_.path() / "pictures");
    ::setenv("XDG_PICTURES_DIR", (history_.path() / "pictures").c_str(), 1);
    std::ifstream file(history_.historyFile(), std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
  }
  const bench::HistoryFolder& folder() const { return history_; }
  const std::string& historyBytes() const { return bytes_; }

 private:
  bench::HistoryFolder history_;
  std::string bytes_;
};

const LargestFolder& largestFolder() {
  static const LargestFolder folder;
  return folder;
}

void slowestAction(benchmark::State& state, const ScreenRow& row) {
  const bool chance = state.range(0) == 1;
  for (auto _ : state) {
    auto reached = std::make_unique<ScreenReached>(largestFolder().folder(),
                                                   largestFolder().historyBytes(), row, chance);
    const std::vector<Action> actions = actionsOf(row, *reached->system().activeScreen());
    double slowest = 0.0;
    std::string name;
    for (const Action& action : actions) {
      if (!reached->backOnScreen()) {
        reached = std::make_unique<ScreenReached>(largestFolder().folder(),
                                                  largestFolder().historyBytes(), row, chance);
      }
      const double seconds = reached->timed(action);
      if (seconds > slowest) {
        slowest = seconds;
        name = action.name;
      }
    }
    state.SetIterationTime(slowest);
    state.SetLabel(name);
    state.counters["actions"] = static_cast<double>(actions.size());
  }
}

const bool registered = [] {
  for (const ScreenRow& row : screenRows()) {
    benchmark::RegisterBenchmark(("slowestAction/" + std::string(row.caption)).c_str(),
                                 [&row](benchmark::State& state) { slowestAction(state, row); })
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
