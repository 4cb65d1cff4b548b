#pragma once

#include <system_error>
#include <thread>
#include <vector>

namespace mirrabel {

// How many parts a computation may run in side by side here: the machine's
// processors, at most `most` (and at least 1).
int parallelParts(int most);

// Runs part(0) .. part(parts - 1) side by side, each on a thread of its own
// but part 0, which runs on the caller's, and returns once every part is
// done. A part may wait for a part of a lower number, never of a higher one:
// a part whose thread cannot be started runs on the caller's after part 0,
// in order, so that no part waits for one that never runs.
template <class Part>
void inParallel(int parts, const Part& part) {
  if (parts < 1) return;
  std::vector<std::jthread> threads;
  std::vector<int> left;
  threads.reserve(static_cast<std::size_t>(parts));
  for (int i = 1; i < parts; ++i) {
    try {
      threads.emplace_back([&part, i] { part(i); });
    } catch (const std::system_error&) {
      left.push_back(i);
    }
  }
  part(0);
  for (int i : left) part(i);
}

}  // namespace mirrabel
