// libFuzzer target: each input is a file of draws to import (fuzz/ImportFileCheck.h).

#include <string_view>

#include "fuzz/FuzzFault.h"
#include "fuzz/ImportFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return mirrabel::fuzz::abortOnFault(
      "import file fuzzer",
      mirrabel::fuzz::checkImportText({reinterpret_cast<const char*>(data), size}));
}
