// Every drawing log, state file and export of one long run over every screen
// (tools/output_digests.sh) against the digests of the committed program, so
// that a change of code layout that alters an output by a byte is caught and
// named. A change that alters outputs on purpose remakes the digests with the
// command in that script and says why.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "process.h"

namespace mirrabel::testing {
namespace {

// File name to digest, from `sha256sum` lines.
std::map<std::string, std::string> digestsOf(const std::string& lines) {
  std::map<std::string, std::string> digests;
  std::istringstream in(lines);
  std::string digest;
  std::string name;
  while (in >> digest >> name) digests[name] = digest;
  return digests;
}

TEST(OutputDigests, EveryLogStateAndExportIsByteForByteAsCommitted) {
  TempFolder folder;
  const Finished run =
      runToEnd({"bash", MIRRABEL_SOURCE_DIR "/tools/output_digests.sh", MIRRABEL_BINARY}, {},
               folder.path(), std::chrono::seconds(240));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto expected =
      digestsOf(fixtures::fileText(MIRRABEL_SOURCE_DIR "/tests/e2e/output_digests.txt"));
  const auto actual = digestsOf(run.out);
  ASSERT_FALSE(expected.empty());

  std::string differing;
  for (const auto& [name, digest] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      differing += " " + name + " (missing)";
    } else if (found->second != digest) {
      differing += " " + name;
    }
  }
  for (const auto& [name, digest] : actual) {
    if (!expected.contains(name)) differing += " " + name + " (new)";
  }
  EXPECT_EQ(differing, "") << "outputs that differ from tests/e2e/output_digests.txt";
}

}  // namespace
}  // namespace mirrabel::testing
