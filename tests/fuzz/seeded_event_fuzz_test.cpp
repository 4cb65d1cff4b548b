// The event fuzzer as a seeded random driver: MIRRABEL_FUZZ_ACTIONS actions
// (4000 unless set; CI's sanitizer build runs 200000) in episodes of up to
// kEpisodeActions, each a fresh program in a fresh folder, its bytes drawn
// from MIRRABEL_FUZZ_SEED (1 unless set) and the episode's number.
// MIRRABEL_FUZZ_EPISODE runs that one episode alone, and
// MIRRABEL_EVENT_SCRIPT_OUT writes its actions there as they run, so that a
// crash can be replayed as a script.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/ActionDecoder.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/ScriptShrinking.h"

namespace mirrabel::fuzz {
namespace {

constexpr long kEpisodeActions = 1000;
// An action that takes longer than this has hung.
constexpr auto kHangAfter = std::chrono::seconds(60);

long numberFromEnvironment(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : otherwise;
}

// Aborts the run, naming the episode, when no action has finished for kHangAfter.
class HangWatch {
 public:
  HangWatch() : thread_([this] { watch(); }) {}
  ~HangWatch() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void progress(long seed, long episode) {
    seed_ = seed;
    episode_ = episode;
    ++ticks_;
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    long seen = -1;
    while (!wake_.wait_for(lock, kHangAfter, [this] { return stop_; })) {
      if (ticks_ == seen) {
        std::fprintf(stderr, "event fuzz: an action hung in seed %ld episode %ld\n", seed_.load(),
                     episode_.load());
        std::abort();
      }
      seen = ticks_;
    }
  }

  std::atomic<long> ticks_{0}, seed_{0}, episode_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

struct EpisodeFault {
  std::string fault;
  EventScript script;
};

EpisodeFault runEpisode(long seed, long episode, long actions, HangWatch& watch) {
  std::mt19937_64 random(static_cast<std::uint64_t>(seed) * 1000003u +
                         static_cast<std::uint64_t>(episode));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(actions) * 16);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  ByteReader reader(bytes);
  FuzzSession session;
  if (const char* out = std::getenv("MIRRABEL_EVENT_SCRIPT_OUT")) session.echoTo(out);
  for (long i = 0; i < actions; ++i) {
    const std::string fault =
        session.act(decodeAction(reader, session.system(), session.entryDraft()));
    watch.progress(seed, episode);
    if (!fault.empty()) return {fault, session.played()};
  }
  return {};
}

TEST(SeededEventFuzz, EveryActionKeepsTheWholeProgramConsistent) {
  const long seed = numberFromEnvironment("MIRRABEL_FUZZ_SEED", 1);
  const long onlyEpisode = numberFromEnvironment("MIRRABEL_FUZZ_EPISODE", -1);
  long remaining =
      onlyEpisode >= 0 ? kEpisodeActions : numberFromEnvironment("MIRRABEL_FUZZ_ACTIONS", 4000);
  HangWatch watch;
  for (long episode = onlyEpisode >= 0 ? onlyEpisode : 0; remaining > 0; ++episode) {
    const long actions = std::min(remaining, kEpisodeActions);
    remaining -= actions;
    const EpisodeFault found = runEpisode(seed, episode, actions, watch);
    if (found.fault.empty()) continue;
    const EventScript shrunk = shrinkFailingScript(found.script);
    const std::string name =
        "event-fuzz-seed" + std::to_string(seed) + "-episode" + std::to_string(episode) + ".events";
    std::ofstream(name) << eventScriptText(shrunk);
    FAIL() << "seed " << seed << " episode " << episode << ": " << found.fault
           << "\nshrunk to this event script (also in " << name << "):\n"
           << eventScriptText(shrunk) << "replayed: " << replayEventScript(shrunk);
  }
}

}  // namespace
}  // namespace mirrabel::fuzz
