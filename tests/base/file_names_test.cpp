#include <gtest/gtest.h>

#include <string>

#include "base/FileNames.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;

// Whether `text` holds whole UTF-8 characters only.
bool wholeCharacters(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if ((lead & 0xC0) == 0x80 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(FileNames, ASuffixedNameStaysWithinTheLimitAndApartFromOthers) {
  EXPECT_EQ(nameWithSuffix("draw_history.bin", ".lock"), "draw_history.bin.lock");
  const std::string fits(250, 'a');
  EXPECT_EQ(nameWithSuffix(fits, ".lock"), fits + ".lock");

  // Three-byte characters, so that a cut at a fixed length would split one.
  std::string wide;
  while (wide.size() < 250) wide += "\xe2\x82\xac";
  for (const std::string& name : {std::string(251, 'a'), std::string(255, 'a'), wide}) {
    SCOPED_TRACE(name.size());
    for (const char* suffix : {".lock", ".tmp-XXXXXX", ".broken-20261222-131500-100"}) {
      const std::string made = nameWithSuffix(name, suffix);
      EXPECT_LE(made.size(), 255u);
      EXPECT_TRUE(made.ends_with(suffix));
      EXPECT_TRUE(wholeCharacters(made));
      EXPECT_EQ(made.substr(0, 100), name.substr(0, 100));
    }
  }
  EXPECT_NE(nameWithSuffix(std::string(255, 'a'), ".lock"),
            nameWithSuffix(std::string(254, 'a') + "b", ".lock"));
}

TEST(FileNames, ALinkLeadsToItsLastTarget) {
  fixtures::TempFolder folder;
  const fs::path base = folder.path();
  fs::create_directory(base / "inner");
  fs::create_symlink("inner/file", base / "relative");
  fs::create_symlink(base / "relative", base / "absolute");
  fs::create_symlink("loop-b", base / "loop-a");
  fs::create_symlink("loop-a", base / "loop-b");
  struct Case {
    fs::path given;
    fs::path target;
  };
  const Case cases[] = {
      {base / "plain", base / "plain"},              // no file, no link
      {base / "relative", base / "inner" / "file"},  // leads nowhere yet
      {base / "absolute", base / "inner" / "file"},  // through another link
      {base / "inner", base / "inner"},              // a folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(linkTarget(c.given).lexically_normal(), c.target.lexically_normal()) << c.given;
  }
  // Links in a ring end after as many hops as the system allows, on a link.
  EXPECT_TRUE(fs::is_symlink(linkTarget(base / "loop-a")));
}

}  // namespace
}  // namespace mirrabel
