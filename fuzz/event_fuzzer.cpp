// libFuzzer target: each input is decoded into up to kMaxActions event
// actions against the whole headless program, checked after every action.
// With MIRRABEL_EVENT_SCRIPT_OUT set, the actions of each input are written
// there as an event script while they run, so that replaying a crash file
// yields the script to keep under tests/fuzz/regressions/.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/ActionDecoder.h"
#include "fuzz/FuzzSession.h"

namespace {

constexpr int kMaxActions = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirrabel::fuzz;
  FuzzSession session;
  if (const char* out = std::getenv("MIRRABEL_EVENT_SCRIPT_OUT")) session.echoTo(out);
  ByteReader bytes({data, size});
  for (int i = 0; i < kMaxActions && !bytes.atEnd(); ++i) {
    const std::string fault =
        session.act(decodeAction(bytes, session.system(), session.entryDraft()));
    if (!fault.empty()) {
      std::fprintf(stderr, "event fuzzer: %s\nafter this event script:\n%s", fault.c_str(),
                   eventScriptText(session.played()).c_str());
      std::abort();
    }
  }
  return 0;
}
