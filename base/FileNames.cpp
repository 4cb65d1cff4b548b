#include "base/FileNames.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace mirrabel {

namespace {

// As many links as the system follows before it gives up with ELOOP.
constexpr int kLinkHops = 40;

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t nameHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::filesystem::path linkTarget(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int hop = 0; hop < kLinkHops; ++hop) {
    std::error_code notALink;
    const std::filesystem::path next = std::filesystem::read_symlink(current, notALink);
    if (notALink) return current;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;
}

std::string nameWithSuffix(std::string_view name, std::string_view suffix) {
  if (name.size() + suffix.size() <= NAME_MAX) return std::string(name) + std::string(suffix);
  char hash[18];
  std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(nameHash(name)));
  std::size_t kept = NAME_MAX - suffix.size() - (sizeof hash - 1);
  // A UTF-8 character's continuation bytes are 10xxxxxx: cut before its first.
  while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return std::string(name.substr(0, kept)) + hash + std::string(suffix);
}

}  // namespace mirrabel
