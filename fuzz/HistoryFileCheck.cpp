/*
 * Puts one byte string through the history format twice: first in memory, where it is parsed and
 * serialized back, then as the file a start reads in a scratch folder. The in-memory parse decides
 * what the start must show: a load that leaves the file as it was, or a refusal that falls back to
 * the built-in draws. Draws are compared in serialized form, so one byte comparison covers a whole
 * history. The first fault found ends the check and travels up as the Error of a Result.
 */
#include "fuzz/HistoryFileCheck.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/Quoted.h"
#include "fuzz/MessageText.h"
#include "history/DrawHistory.h"
#include "history/DrawStore.h"
#include "history/HistoryFile.h"

namespace mirrabel::fuzz {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Also the stem of a refused file's new name: checkRefusal accepts this name itself, or this name
// followed by ".broken-" and a suffix.
constexpr const char* kFileName = "draw_history.bin";

// A fresh folder under the temporary folder, removed with all it holds.
class ScratchFolder {
 public:
  // mkdtemp writes the final name over the X's in place, so `name` must be a writable string. When
  // it fails, path_ stays empty, which the caller tests for and the destructor skips.
  ScratchFolder() {
    std::string name = (fs::temp_directory_path() / "mirrabel-history-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the whole run.
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other is still using it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Every file of the folder with its bytes.
std::map<std::string, Bytes> filesIn(const fs::path& folder) {
  // Keyed and ordered by name, so two listings of a folder compare equal whatever order the
  // directory is read in; checkRefusal compares whole maps this way.
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

std::string namesOf(const std::map<std::string, Bytes>& files) {
  std::string names;
  for (const auto& [name, bytes] : files) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "nothing" : names;
}

std::string differenceOf(const Bytes& got, std::span<const std::uint8_t> wanted) {
  // Sizes go first because std::mismatch below gets no end for `wanted` and would read past a
  // shorter one. With equal sizes, 1 2 3 against 1 9 3 gives "byte 1 differs", counted from 0.
  if (got.size() != wanted.size()) {
    return std::to_string(got.size()) + " bytes where " + std::to_string(wanted.size()) +
           " were given";
  }
  const auto at = std::mismatch(got.begin(), got.end(), wanted.begin()).first - got.begin();
  return "byte " + std::to_string(at) + " differs";
}

const Bytes& builtInBytes() {
  // Serialized on the first call and kept, since each refused input is compared with it.
  static const Bytes bytes = serializeDrawHistory(shippedDrawHistory());
  return bytes;
}

// The draws in use after a start on `path` and why the file was not used.
// The program's start (Application) takes them from startingDraws into its
// store; its windows, which have nothing to do with the file, would make
// each input many times slower.
struct Start {
  Bytes draws;
  std::optional<Error> problem;
};

Start startOn(const fs::path& path) {
  StartingDraws starting = startingDraws(path);
  // The draws are read back out of a store, not from the parse result, so a change made on the way
  // into the store shows up as well.
  const DrawStore store(std::move(starting.history));
  return {serializeDrawHistory(store.history()), std::move(starting.problem)};
}

Result<void> checkBlock(std::span<const std::uint8_t> bytes, const Result<DrawHistory>& parsed) {
  if (!parsed) {
    if (const std::string fault = messageFault(parsed.error().message()); !fault.empty()) {
      return Error("the block's refusal is no line to read: " + fault);
    }
    return {};
  }
  if (const Result<void> kept = checkInvariants(*parsed); !kept) {
    return Error("an accepted block breaks an invariant: " + kept.error().message());
  }
  const Bytes again = serializeDrawHistory(*parsed);
  // The form with four iterators compares lengths too, so an accepted block with extra bytes at
  // its end that the parser passed over fails here.
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
    return Error("an accepted block serializes to " + differenceOf(again, bytes));
  }
  return {};
}

Result<HistoryOutcome> checkRefusal(const fs::path& folder, std::span<const std::uint8_t> bytes,
                                    const Start& start) {
  if (!start.problem) return Error("a file that is no block was used without a word");
  const std::string& problem = start.problem->message();
  if (const std::string fault = messageFault(problem); !fault.empty()) {
    return Error("the refusal is no line to read: " + fault);
  }
  if (start.draws != builtInBytes()) {
    return Error("after a refusal the draws in use are not the built-in ones: " +
                 differenceOf(start.draws, builtInBytes()));
  }
  const std::map<std::string, Bytes> files = filesIn(folder);
  // One file exactly: none means the input was lost, two mean something was added. It also makes
  // the dereference of begin() below valid.
  if (files.size() != 1) return Error("after a refusal the folder holds " + namesOf(files));
  const auto& [name, kept] = *files.begin();
  if (kept != Bytes(bytes.begin(), bytes.end())) {
    return Error("the refused file " + name + " holds " + differenceOf(kept, bytes));
  }
  // The same bytes still lie where the next start would read them, so the test of a quiet second
  // start below applies only to a file that was moved.
  if (name == kFileName) return HistoryOutcome::LeftInPlace;
  if (!name.starts_with(std::string(kFileName) + ".broken-")) {
    return Error("the refused file went to " + name);
  }
  if (problem.find("it was kept as " + quotedName(name)) == std::string::npos) {
    return Error("the refusal does not say the file was kept as " + name + ": " + problem);
  }
  // With the refused file moved away, nothing lies at the starting path. This start must therefore
  // report no problem, use the built-in draws and leave the folder as it is.
  const Start next = startOn(folder / kFileName);
  if (next.problem) return Error("the start after a refusal says: " + next.problem->message());
  if (next.draws != builtInBytes()) {
    return Error("the start after a refusal does not use the built-in draws");
  }
  if (filesIn(folder) != files) return Error("the start after a refusal changed the folder");
  return HistoryOutcome::KeptAside;
}

}  // namespace

Result<HistoryOutcome> checkHistoryBytes(std::span<const std::uint8_t> bytes) {
  const Result<DrawHistory> parsed = parseDrawHistory(bytes);
  if (Result<void> block = checkBlock(bytes, parsed); !block) return block.error();

  const ScratchFolder folder;
  if (folder.path().empty()) return Error("cannot make a folder under the temporary folder");
  const fs::path path = folder.path() / kFileName;
  {
    // The inner scope closes the stream before startOn reads the file. Empty input still creates a
    // file, of zero length, so that case is a start on an empty file and not on a missing one.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return Error("cannot write " + path.string());
  }
  const Start start = startOn(path);
  if (!parsed) return checkRefusal(folder.path(), bytes, start);
  // From here on the block parsed in memory, so any refusal by the start is a disagreement between
  // the two.
  if (start.problem) return Error("a valid block was refused: " + start.problem->message());
  if (!std::equal(start.draws.begin(), start.draws.end(), bytes.begin(), bytes.end())) {
    return Error("the draws in use after loading a block hold " + differenceOf(start.draws, bytes));
  }
  if (const auto files = filesIn(folder.path()); files.size() != 1 || !files.contains(kFileName)) {
    return Error("after loading a block the folder holds " + namesOf(files));
  }
  return HistoryOutcome::Loaded;
}

}  // namespace mirrabel::fuzz
