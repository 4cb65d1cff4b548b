#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/EntryDraft.h"
#include "fuzz/EventScript.h"
#include "platform/WindowSystem.h"

namespace mirrabel::fuzz {

// Hands out the bytes of a fuzz input one at a time; past the end it hands
// out zeros, so every input decodes to some actions.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool atEnd() const { return next_ >= bytes_.size(); }
  std::uint8_t byte() { return atEnd() ? 0 : bytes_[next_++]; }
  // first..last, from one byte when the range is small, else from two.
  int between(int first, int last);

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

// The next action, chosen by the bytes for the program as it stands, so that
// most actions find something to act on: a button of the open dialog or the
// active screen, an item of its menu (greyed ones too), a cell of the entry
// grid; and, less often, a button or menu id that may not exist, a command of
// any number posted to any window past its menu or sent without a source, a
// left click anywhere in and around the screen in client or screen pixels, a
// press, a drag, a key, the close box, the working values or the screen
// written to a file, the window closed by the user, and a restart of the
// program. Every number stays within
// a bound: coordinates within 24 pixels of the screen (40 above it for client
// positions), ids within 16 bits. `draft` is the program's entry draft, null
// outside the entry screen.
EventAction decodeAction(ByteReader& bytes, const ui::WindowSystem& system,
                         const EntryDraft* draft);

}  // namespace mirrabel::fuzz
