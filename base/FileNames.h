#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mirrabel {

// The file that `path` names once the symbolic links of its last part are
// followed (the link's own folder resolves a relative target): `path` itself
// when it is no link. A link that leads nowhere gives the name it leads to,
// so that a file written there keeps the link pointing at it.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// The file name `name` followed by `suffix`, within the 255 bytes a file
// name may have: a name too long for both loses its end (never in the middle
// of a UTF-8 character) to "~" and a hash of the whole name, so that two long
// names still give two names.
std::string nameWithSuffix(std::string_view name, std::string_view suffix);

}  // namespace mirrabel
