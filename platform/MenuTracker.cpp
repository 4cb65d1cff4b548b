/*
 * Runs an open menu as a small state machine: a window, the selected bar item and a stack of open
 * pop-ups, outermost first. Mouse input is turned into a hit on the topmost part under the point,
 * keys act on the innermost pop-up or, without one, on the bar, and both change the stack through
 * the same few helpers. The stack points into the window's own menu items, so these must stay in
 * place while the menu is open. A chosen command is returned only after the state has been
 * cleared.
 */
#include "platform/MenuTracker.h"

#include "platform/MenuDrawing.h"
#include "platform/Window.h"

namespace mirrabel::ui {

void MenuTracker::close() {
  window_ = nullptr;
  bar_.clear();
  barIndex_.reset();
  levels_.clear();
  closeOnRelease_ = false;
}

// Bar rectangles are computed once here and reused until the menu closes, so they do not follow
// later changes to the window's menu.
void MenuTracker::start(Window& window) {
  close();
  window_ = &window;
  bar_ = layoutMenuBar(window.menu());
}

void MenuTracker::selectBar(Window& window) {
  // An empty bar must not be opened: key() takes remainders by the number of bar items.
  if (window.menu().bar().empty()) return;
  start(window);
  barIndex_ = 0;
}

bool MenuTracker::isOnBarItem(const Window& window, Point at) {
  for (const Rect& rect : layoutMenuBar(window.menu())) {
    if (rect.contains(at)) return true;
  }
  return false;
}

// Lays the bar out afresh from the window, so it also works while no menu is open.
std::optional<Rect> MenuTracker::barItemRect(const Window& window, std::size_t index) {
  const auto rects = layoutMenuBar(window.menu());
  if (index >= rects.size()) return std::nullopt;
  return rects[index];
}

std::optional<Rect> MenuTracker::lineRect(std::size_t level, std::size_t index) const {
  if (level >= levels_.size()) return std::nullopt;
  const auto& lines = levels_[level].layout.items;
  if (index >= lines.size()) return std::nullopt;
  return lines[index];
}

const MenuItem& MenuTracker::barItem(std::size_t index) const {
  return window_->menu().bar()[index];
}

MenuTracker::Hit MenuTracker::hitTest(Point at) const {
  // The deepest pop-up lies on top.
  for (std::size_t level = levels_.size(); level-- > 0;) {
    const PopupLayout& layout = levels_[level].layout;
    if (!layout.box.contains(at)) continue;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      if (layout.items[i].contains(at)) return {Hit::Kind::Line, level, i};
    }
    // Inside the box but on no line: the edge still hides whatever lies beneath it, so the search
    // stops here.
    return {Hit::Kind::PopupEdge, level, 0};
  }
  for (std::size_t i = 0; i < bar_.size(); ++i) {
    if (bar_[i].contains(at)) return {Hit::Kind::Bar, 0, i};
  }
  return {};
}

// Replaces all open pop-ups. A command item, or a pop-up without children, is only selected on the
// bar; the early return also keeps size() - 1 from wrapping and key() from dividing by zero.
// selectLast wins over selectFirst.
void MenuTracker::openBar(std::size_t index, bool selectFirst, bool selectLast) {
  barIndex_ = index;
  levels_.clear();
  const MenuItem& item = barItem(index);
  if (!item.isPopup() || item.children.empty()) return;
  std::optional<std::size_t> selected;
  if (selectLast) {
    selected = item.children.size() - 1;
  } else if (selectFirst) {
    selected = 0;
  }
  levels_.push_back({&item.children, layoutBarPopup(item.children, bar_[index]), selected});
}

void MenuTracker::openNested(bool selectFirst) {
  const Level& parent = levels_.back();
  if (!parent.selected) return;
  const MenuItem& item = (*parent.items)[*parent.selected];
  if (!item.isPopup() || item.children.empty()) return;
  PopupLayout layout =
      layoutNestedPopup(item.children, parent.layout.box, parent.layout.items[*parent.selected]);
  // This may move the stack's storage, so `parent` must not be used afterwards.
  levels_.push_back({&item.children, std::move(layout),
                     selectFirst ? std::optional<std::size_t>(0) : std::nullopt});
}

void MenuTracker::selectLine(std::size_t level, std::size_t index) {
  Level& target = levels_[level];
  const MenuItem& item = (*target.items)[index];
  // Keeps the nested pop-up from being rebuilt on every mouse move. For a pop-up line at level 0,
  // levels 0 and 1 stay and deeper ones go; for a command line only level 0 stays. A nested pop-up
  // closed by key earlier is opened again.
  if (target.selected == index) {
    // Back on the line that opened the pop-up beyond it: that one stays open.
    const std::size_t keep = level + (item.isPopup() ? 2 : 1);
    if (levels_.size() > keep) levels_.resize(keep);
    if (item.isPopup() && levels_.size() == level + 1) openNested(false);
    return;
  }
  // Deeper pop-ups belong to the old line. They must go first, because openNested works on the
  // last level.
  levels_.resize(level + 1);
  levels_.back().selected = index;
  openNested(false);
}

// Greyed items yield no command: a mouse release on one closes the menu, while Enter leaves it
// open.
std::optional<int> MenuTracker::choose(const MenuItem& item, bool closeIfGreyed) {
  if (!item.enabled) {
    if (closeIfGreyed) close();
    return std::nullopt;
  }
  const int command = item.command;
  close();
  return command;
}

std::optional<int> MenuTracker::mouseDown(Window& window, Point at) {
  if (window_ != &window) start(window);
  const Hit hit = hitTest(at);
  closeOnRelease_ = false;
  switch (hit.kind) {
    case Hit::Kind::Line:
      selectLine(hit.level, hit.index);
      break;
    case Hit::Kind::Bar:
      // A press on the title of the open pop-up only notes the wish to close; mouseUp carries it
      // out if the release is on the same title.
      if (hit.index == barIndex_ && !levels_.empty()) {
        closeOnRelease_ = true;
      } else {
        openBar(hit.index, false);
      }
      break;
    case Hit::Kind::PopupEdge:
      break;
    case Hit::Kind::None:
      close();
      break;
  }
  return std::nullopt;
}

std::optional<int> MenuTracker::mouseMove(Point at) {
  if (!isOpen()) return std::nullopt;
  const Hit hit = hitTest(at);
  switch (hit.kind) {
    case Hit::Kind::Line:
      selectLine(hit.level, hit.index);
      break;
    case Hit::Kind::Bar:
      // Hovering switches titles only while a pop-up shows. Doing so also cancels a pending close,
      // so dragging away and back leaves the menu open.
      if (hit.index != barIndex_ && !levels_.empty()) {
        openBar(hit.index, false);
        closeOnRelease_ = false;
      }
      break;
    case Hit::Kind::PopupEdge:
    case Hit::Kind::None:
      if (!levels_.empty()) {
        Level& deepest = levels_.back();
        // Off the lines, a command loses its highlight, but a line that is itself a pop-up keeps
        // it.
        if (deepest.selected && !(*deepest.items)[*deepest.selected].isPopup()) {
          deepest.selected.reset();
        }
      }
      break;
  }
  return std::nullopt;
}

std::optional<int> MenuTracker::mouseUp(Point at) {
  if (!isOpen()) return std::nullopt;
  const Hit hit = hitTest(at);
  // Read and cleared together, so the request lasts for one release only. The release after the
  // press that opened a pop-up finds it false and leaves the pop-up open.
  const bool closeRequested = closeOnRelease_;
  closeOnRelease_ = false;
  switch (hit.kind) {
    case Hit::Kind::Line: {
      const MenuItem& item = (*levels_[hit.level].items)[hit.index];
      if (!item.isPopup()) return choose(item, true);
      break;
    }
    case Hit::Kind::Bar: {
      const MenuItem& item = barItem(hit.index);
      if (!item.isPopup()) return choose(item, true);
      if (closeRequested && hit.index == barIndex_) close();
      break;
    }
    case Hit::Kind::PopupEdge:
      break;
    case Hit::Kind::None:
      close();
      break;
  }
  return std::nullopt;
}

std::optional<int> MenuTracker::key(Key key) {
  if (!isOpen()) return std::nullopt;
  // An open menu has a bar item selected.
  const std::size_t barCount = bar_.size();
  const std::size_t bar = barIndex_.value_or(0);
  // Adding barCount before subtracting avoids unsigned wrap: with 3 items, 0 goes back to 2, and 2
  // goes on to 0.
  const std::size_t previousBar = (bar + barCount - 1) % barCount;
  const std::size_t nextBar = (bar + 1) % barCount;
  if (levels_.empty()) {
    switch (key) {
      case Key::Left:
        barIndex_ = previousBar;
        break;
      case Key::Right:
        barIndex_ = nextBar;
        break;
      case Key::Down:
      case Key::Up:
      case Key::Enter: {
        const MenuItem& item = barItem(bar);
        if (!item.isPopup()) {
          if (key == Key::Enter) return choose(item, false);
          break;
        }
        // Up enters the pop-up at its last line, Down and Enter at its first.
        openBar(bar, true, key == Key::Up);
        break;
      }
      case Key::Escape:
      case Key::F10:
        close();
        break;
      default:
        break;
    }
    return std::nullopt;
  }

  Level& deepest = levels_.back();
  const std::size_t count = deepest.items->size();
  // Points into the menu's items, not into the stack, so it does not depend on `deepest` staying
  // valid.
  const MenuItem* selected = deepest.selected ? &(*deepest.items)[*deepest.selected] : nullptr;
  switch (key) {
    case Key::Down:
      deepest.selected = deepest.selected ? (*deepest.selected + 1) % count : 0;
      break;
    case Key::Up:
      deepest.selected = deepest.selected.value_or(0) == 0 ? count - 1 : *deepest.selected - 1;
      break;
    case Key::Right:
      if (selected != nullptr && selected->isPopup()) {
        openNested(true);
      } else {
        // Also from a nested pop-up, Right on a command line or with no line selected leaves the
        // whole stack for the next bar item.
        openBar(nextBar, true);
      }
      break;
    case Key::Left:
      if (levels_.size() > 1) {
        // The parent level kept its selection, so the line that opened this pop-up is highlighted
        // again.
        levels_.pop_back();
      } else {
        openBar(previousBar, true);
      }
      break;
    case Key::Enter:
      if (selected == nullptr) break;
      if (selected->isPopup()) {
        openNested(true);
        break;
      }
      return choose(*selected, false);
    case Key::Escape:
      // Closing the outermost pop-up leaves its bar title selected; a further Escape then takes
      // the branch above and closes the menu.
      levels_.pop_back();
      break;
    case Key::F10:
      close();
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string MenuTracker::selectedItemText() const {
  if (!isOpen() || !barIndex_) return {};
  const MenuItem* item = &barItem(*barIndex_);
  // A level without a selection leaves the item found further out, so a nested pop-up just opened
  // by hovering is named by the line that opened it.
  for (const Level& level : levels_) {
    if (level.selected) item = &(*level.items)[*level.selected];
  }
  if (item->isPopup()) return item->text + " menu";
  return item->enabled ? item->text : item->text + ", greyed";
}

void MenuTracker::draw(gfx::Surface& screen) const {
  if (!isOpen()) return;
  if (barIndex_) {
    drawBarItem(screen, barItem(*barIndex_), bar_[*barIndex_].intersected(kMenuBarOnScreen), true);
  }
  // Outermost first, so that nested pop-ups paint over their parents, matching the order in which
  // hitTest searches.
  for (const Level& level : levels_) drawPopup(screen, *level.items, level.layout, level.selected);
}

}  // namespace mirrabel::ui
