#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "platform/Surface.h"

namespace mirrabel {

// A caption made fit for a file name on any desktop: letters, digits, blanks,
// '-' and '_' are kept, every other character is left out, runs of blanks
// become one; "Screen" when nothing is left.
std::string fileNameOfCaption(std::string_view caption);

// "<caption> YYYY-MM-DD HH-MM-SS", the time in the local time zone.
std::string screenshotStem(std::string_view caption, std::chrono::system_clock::time_point when);

// Writes the screen as a PNG into `folder` (made when missing) as
// "<stem>.png", or "<stem> (2).png" and so on when that name is taken: never
// over an existing file. The picture is written whole or not at all: into a
// temporary file beside it, flushed to disk, then renamed. Returns the file.
Result<std::filesystem::path> saveScreenshot(const gfx::Surface& screen, std::string_view caption,
                                             const std::filesystem::path& folder,
                                             std::chrono::system_clock::time_point when);

}  // namespace mirrabel
