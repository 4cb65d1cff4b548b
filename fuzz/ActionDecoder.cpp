#include "fuzz/ActionDecoder.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/EntryDraft.h"
#include "app/CommandTable.h"
#include "app/ScriptParser.h"
#include "core/CommandIds.h"
#include "platform/Dialog.h"
#include "platform/Key.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"
#include "screens/EntryGridGeometry.h"

namespace mirrabel::fuzz {

namespace {

// Every command number the program knows, by range, as its command table
// and screen rows name them, and the dialogs' buttons; each is widened by one
// on either side when drawn, so that the numbers next to the ranges come too.
const std::vector<CommandRange>& knownIds() {
  static const std::vector<CommandRange> ids = [] {
    std::vector<CommandRange> ranges = knownCommandRanges();
    ranges.push_back({ui::Dialog::kOk, ui::Dialog::kCancel});
    return ranges;
  }();
  return ids;
}

constexpr int kMargin = 24;

int anyId(ByteReader& bytes, bool mayBeNegative) {
  if (bytes.byte() < 224) {
    const std::vector<CommandRange>& ids = knownIds();
    const CommandRange& range = ids[bytes.byte() % ids.size()];
    return bytes.between(range.first - 1, range.last + 1);
  }
  const int high = bytes.byte();
  const int raw = static_cast<std::int16_t>(high << 8 | bytes.byte());
  return mayBeNegative ? raw : raw & 0x7fff;
}

// The dialog, else the active screen: where `button ID` looks first.
const ui::Window& pressedWindow(const ui::WindowSystem& system) {
  if (const ui::Dialog* dialog = system.activeDialog()) return *dialog;
  return *system.activeScreen();
}

void collectCommands(const std::vector<ui::MenuItem>& items, std::vector<int>& commands) {
  for (const ui::MenuItem& item : items) {
    if (item.isPopup()) {
      collectCommands(item.children, commands);
    } else {
      commands.push_back(item.command);
    }
  }
}

EventAction clickLine(ScriptAction::Kind kind, int x, int y) {
  ScriptAction action;
  action.kind = kind;
  action.x = x;
  action.y = y;
  return scriptEvent(action);
}

EventAction pressLine(ScriptAction::Kind kind, int command) {
  ScriptAction action;
  action.kind = kind;
  action.command = command;
  return scriptEvent(action);
}

EventAction button(ByteReader& bytes, const ui::WindowSystem& system, const EntryDraft*) {
  const std::vector<ui::Button*> buttons = pressedWindow(system).buttons();
  const std::size_t pick = bytes.byte() % (buttons.size() + 1);
  const int id = pick < buttons.size() ? buttons[pick]->id() : anyId(bytes, false);
  return pressLine(ScriptAction::Kind::Button, id);
}

EventAction menu(ByteReader& bytes, const ui::WindowSystem& system, const EntryDraft*) {
  std::vector<int> commands;
  collectCommands(system.activeScreen()->menu().bar(), commands);
  const std::size_t pick = bytes.byte() % (commands.size() + 1);
  const int id = pick < commands.size() ? commands[pick] : anyId(bytes, false);
  return pressLine(ScriptAction::Kind::Menu, id);
}

// Half of them to the active screen; the others to any window of the stack,
// covered ones too, whose greyed items a misbehaving caller may still send.
EventAction command(ByteReader& bytes, const ui::WindowSystem& system, const EntryDraft*) {
  EventAction action;
  action.kind = EventAction::Kind::Command;
  const int target = bytes.byte();
  if (target % 2 == 1) action.level = target / 2 % static_cast<int>(system.windows().size());
  action.command = anyId(bytes, true);
  return action;
}

EventAction send(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  EventAction action;
  action.kind = EventAction::Kind::Send;
  action.command = anyId(bytes, true);
  return action;
}

// Mostly where windows have their parts: the caption and menu bars, the
// client area, the middle where dialogs lie; sometimes anywhere around.
Point screenPoint(ByteReader& bytes) {
  const int x = bytes.between(-kMargin, ui::kScreenWidth - 1 + kMargin);
  switch (bytes.byte() % 4) {
    case 0:
      return {x, bytes.between(0, ui::kClientAreaOnScreen.top)};
    case 1:
      return {x, bytes.between(ui::kClientAreaOnScreen.top, ui::kScreenHeight - 1)};
    case 2:
      return {bytes.between(100, 540), bytes.between(100, 380)};
    default:
      return {x, bytes.between(-kMargin, ui::kScreenHeight - 1 + kMargin)};
  }
}

EventAction click(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  const Point at = screenPoint(bytes);
  return clickLine(ScriptAction::Kind::Click, at.x - ui::kClientAreaOnScreen.left,
                   at.y - ui::kClientAreaOnScreen.top);
}

EventAction screenClick(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  const Point at = screenPoint(bytes);
  return clickLine(ScriptAction::Kind::ScreenClick, at.x, at.y);
}

EventAction press(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  EventAction action;
  action.kind = EventAction::Kind::Press;
  action.from = screenPoint(bytes);
  return action;
}

EventAction drag(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  EventAction action;
  action.kind = EventAction::Kind::Drag;
  action.from = screenPoint(bytes);
  action.to = screenPoint(bytes);
  return action;
}

// The middle of a number's cell on the entry grid, wherever the click lands;
// on the entry screen every other one takes a number out of the draft, so
// that a draft of a stored draw changes and saves come often.
EventAction entryCell(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft* draft) {
  int number = bytes.between(kLowestNumber, kHighestNumber);
  if (draft != nullptr && number % 2 == 0) {
    const Number held = draft->slot(1 + number / 2 % 6);
    if (held != 0) number = held;
  }
  const Rect cell = entryCellOutline(number);
  return clickLine(ScriptAction::Kind::Click, (cell.left + cell.right) / 2,
                   (cell.top + cell.bottom) / 2);
}

// Every key a script may name, the main window's letter and as-of keys too.
EventAction key(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  static const std::vector<std::string> names = scriptKeyNames();
  ScriptAction action;
  action.kind = ScriptAction::Kind::Key;
  action.text = names[bytes.byte() % names.size()];
  return scriptEvent(action);
}

// The script lines that change the working values rather than press
// anything: chance shown or not, an as-of draw (from before the first to past
// the newest, which the program refuses), and a picked number, 0..52.
EventAction workingValue(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  ScriptAction action;
  switch (bytes.byte() % 4) {
    case 0:
      action.kind = ScriptAction::Kind::Chance;
      action.on = bytes.byte() % 2 == 1;
      break;
    case 1:
    case 2:
      action.kind = ScriptAction::Kind::AsOf;
      action.draw = bytes.between(-1, 1100);
      break;
    default:
      action.kind = ScriptAction::Kind::PickNumber;
      action.number = bytes.between(kLowestNumber - 1, kHighestNumber + 1);
      break;
  }
  return scriptEvent(action);
}

// The close box sits at the left of the caption bar, inside the border.
EventAction closeBox(ByteReader&, const ui::WindowSystem& system, const EntryDraft*) {
  const Rect frame = system.focusWindow()->frameOnScreen();
  return clickLine(ScriptAction::Kind::ScreenClick, frame.left + ui::look::kDialogBorder + 9,
                   frame.top + ui::look::kDialogBorder + 7);
}

EventAction output(ByteReader& bytes, const ui::WindowSystem&, const EntryDraft*) {
  ScriptAction action;
  switch (bytes.byte() % 8) {
    case 0:
      action.kind = ScriptAction::Kind::Shot;
      action.text = "screen.png";
      break;
    case 1:
    case 2:
      action.kind = ScriptAction::Kind::Ops;
      action.text = "ops.jsonl";
      break;
    default:
      action.kind = ScriptAction::Kind::State;
      action.text = "state.json";
      break;
  }
  return scriptEvent(action);
}

EventAction quit(ByteReader&, const ui::WindowSystem&, const EntryDraft*) {
  EventAction action;
  action.kind = EventAction::Kind::Quit;
  return action;
}

EventAction restart(ByteReader&, const ui::WindowSystem&, const EntryDraft*) {
  EventAction action;
  action.kind = EventAction::Kind::Restart;
  return action;
}

using Decode = EventAction (*)(ByteReader&, const ui::WindowSystem&, const EntryDraft*);
struct Weighted {
  int weight;  // out of 256
  Decode decode;
};
constexpr std::array<Weighted, 15> kActions{{
    {60, button},
    {40, menu},
    {30, command},
    {10, send},
    {16, click},
    {12, screenClick},
    {8, press},
    {40, entryCell},
    {20, key},
    {4, workingValue},
    {4, drag},
    {6, closeBox},
    {3, output},
    {1, quit},
    {2, restart},
}};

}  // namespace

int ByteReader::between(int first, int last) {
  const int count = last - first + 1;
  int raw = byte();
  if (count > 256) raw = raw << 8 | byte();
  return first + raw % count;
}

EventAction decodeAction(ByteReader& bytes, const ui::WindowSystem& system,
                         const EntryDraft* draft) {
  int pick = bytes.byte();
  // A draft needs several clicks before it differs from the stored draw and
  // its save changes anything: on the entry screen half the actions are clicks.
  if (draft != nullptr && pick % 2 == 0) return entryCell(bytes, system, draft);
  for (const Weighted& action : kActions) {
    if (pick < action.weight) return action.decode(bytes, system, draft);
    pick -= action.weight;
  }
  return kActions.front().decode(bytes, system, draft);
}

}  // namespace mirrabel::fuzz
