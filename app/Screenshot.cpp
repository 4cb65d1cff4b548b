/*
 * Saves a picture of the screen as a new PNG file named after a caption and the local time.
 * saveScreenshot first makes sure of the folder, then encodes the surface, and last hands the
 * writer a list of candidate names built on one stem. Any step that fails ends the save with an
 * error naming the folder.
 */
#include "app/Screenshot.h"

#include <ctime>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Quoted.h"
#include "platform/png/Png.h"

namespace mirrabel {

namespace {

// Enough for every picture that one second of key presses can make.
constexpr int kMostNumberedNames = 99;

// Compares ASCII ranges, so the locale has no say and every byte of a multi-byte UTF-8 letter is
// left out.
bool isKept(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

std::filesystem::path numberedName(const std::filesystem::path& folder, const std::string& stem,
                                   int number) {
  return folder / (number == 1 ? stem + ".png" : stem + " (" + std::to_string(number) + ").png");
}

}  // namespace

std::string fileNameOfCaption(std::string_view caption) {
  std::string name;
  // A blank is added only after a kept character that is not a blank: "A & B" loses the '&' and
  // then its second blank, giving "A B".
  for (char c : caption) {
    if (c == ' ' || c == '\t') {
      if (!name.empty() && name.back() != ' ') name += ' ';
    } else if (isKept(c)) {
      name += c;
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "Screen" : name;
}

std::string screenshotStem(std::string_view caption, std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
  return fileNameOfCaption(caption) + " " + stamp;
}

Result<std::filesystem::path> saveScreenshot(const gfx::Surface& screen, std::string_view caption,
                                             const std::filesystem::path& folder,
                                             std::chrono::system_clock::time_point when) {
  auto failure = [&](const std::string& why) {
    return Error("cannot save the screen in " + quotedName(folder.string()) + ": " + why);
  };
  // A link that leads nowhere is no folder to make: say where it leads.
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error)) &&
      !std::filesystem::exists(folder, error)) {
    return failure("it is a link to " +
                   quotedName(std::filesystem::read_symlink(folder, error).string()) +
                   ", which does not exist");
  }
  // A folder that already exists is no error, and the call sets error afresh, whatever the link
  // test left there.
  std::filesystem::create_directories(folder, error);
  if (error) return failure(error.message());

  const Result<std::vector<std::uint8_t>> encoded = gfx::encodePng(screen);
  if (!encoded) return failure(encoded.error().message());
  const std::string stem = screenshotStem(caption, when);
  std::vector<std::filesystem::path> names;
  // The plain name comes first, so " (2)" to " (99)" serve only when earlier names are taken.
  for (int number = 1; number <= kMostNumberedNames; ++number) {
    names.push_back(numberedName(folder, stem, number));
  }
  Result<std::filesystem::path> written = writeNewOutputAtomically(names, *encoded);
  if (!written) return failure(written.error().message());
  return written;
}

}  // namespace mirrabel
