/*
 * Builds a tree of live menu items from a resource and answers for it by command number or by
 * path. The constructor copies the resource recursively; the setters and queries then walk the
 * whole tree and pass over pop-ups, whose command is 0. A path from find leads item to the same
 * entry later on, because nothing here adds, removes or reorders items after construction.
 */
#include "platform/Menu.h"

#include <algorithm>

namespace mirrabel::ui {

namespace {

MenuItem fromResource(const MenuItemResource& resource) {
  MenuItem item{resource.text, resource.command, true, resource.rightAligned, {}};
  item.children.reserve(resource.children.size());
  for (const auto& child : resource.children) item.children.push_back(fromResource(child));
  return item;
}

// Visits a pop-up before its children and cannot stop early, so a command that appears in several
// places is reached at each of them.
template <class Visit>
void forEachItem(std::vector<MenuItem>& items, const Visit& visit) {
  for (auto& item : items) {
    visit(item);
    forEachItem(item.children, visit);
  }
}

template <class Visit>
void forEachItem(const std::vector<MenuItem>& items, const Visit& visit) {
  for (const auto& item : items) {
    visit(item);
    forEachItem(item.children, visit);
  }
}

// The path serves as a stack: an index is pushed before its item is tried and popped when that
// branch fails, so a failed search leaves the path as it came. The second entry of the third bar
// pop-up gives {2, 1}.
bool findIn(const std::vector<MenuItem>& items, int command, MenuPath& path) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    path.push_back(i);
    const MenuItem& item = items[i];
    if (!item.isPopup() && item.command == command) return true;
    if (findIn(item.children, command, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

Menu::Menu(const MenuResource& resource) : name_(resource.name) {
  bar_.reserve(resource.bar.size());
  for (const auto& item : resource.bar) bar_.push_back(fromResource(item));
}

bool Menu::setCommandEnabled(int command, bool enabled) {
  bool found = false;
  forEachItem(bar_, [&](MenuItem& item) {
    if (!item.isPopup() && item.command == command) {
      item.enabled = enabled;
      found = true;
    }
  });
  return found;
}

bool Menu::setCommandText(int command, const std::string& text) {
  bool found = false;
  forEachItem(bar_, [&](MenuItem& item) {
    if (!item.isPopup() && item.command == command) {
      item.text = text;
      found = true;
    }
  });
  return found;
}

bool Menu::isCommandEnabled(int command) const {
  bool enabled = false;
  forEachItem(bar_, [&](const MenuItem& item) {
    if (!item.isPopup() && item.command == command && item.enabled) enabled = true;
  });
  return enabled;
}

std::vector<int> Menu::greyedCommands() const {
  std::vector<int> greyed;
  forEachItem(bar_, [&](const MenuItem& item) {
    if (!item.isPopup() && !item.enabled) greyed.push_back(item.command);
  });
  // std::unique drops only neighbouring duplicates, so the sort has to come first: 5, 3, 5 becomes
  // 3, 5, 5 and then 3, 5.
  std::sort(greyed.begin(), greyed.end());
  greyed.erase(std::unique(greyed.begin(), greyed.end()), greyed.end());
  return greyed;
}

std::optional<MenuPath> Menu::find(int command) const {
  if (command == 0) return std::nullopt;
  MenuPath path;
  if (findIn(bar_, command, path)) return path;
  return std::nullopt;
}

// An empty path gives null, as does an index past the end at any level. The pointer refers into
// this menu's own tree.
const MenuItem* Menu::item(const MenuPath& path) const {
  const std::vector<MenuItem>* items = &bar_;
  const MenuItem* found = nullptr;
  for (std::size_t index : path) {
    if (index >= items->size()) return nullptr;
    found = &(*items)[index];
    items = &found->children;
  }
  return found;
}

}  // namespace mirrabel::ui
