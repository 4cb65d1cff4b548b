// libFuzzer target: each input is a history file, parsed as a block and
// loaded by a program that starts on it (fuzz/HistoryFileCheck.h).

#include "fuzz/FuzzFault.h"
#include "fuzz/HistoryFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return mirrabel::fuzz::abortOnFault("history file fuzzer",
                                      mirrabel::fuzz::checkHistoryBytes({data, size}));
}
