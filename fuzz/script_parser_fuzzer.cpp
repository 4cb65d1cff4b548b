// libFuzzer target: each input is the text of a script (fuzz/ScriptParserCheck.h).

#include <string_view>

#include "fuzz/FuzzFault.h"
#include "fuzz/ScriptParserCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return mirrabel::fuzz::abortOnFault(
      "script parser fuzzer",
      mirrabel::fuzz::checkScriptText({reinterpret_cast<const char*>(data), size}));
}
