// The build's picture tool stops the build on a picture the program could
// not show from a palette, and then leaves no source behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Color.h"
#include "platform/Surface.h"
#include "platform/png/Png.h"
#include "process.h"
#include "temp_folder.h"

namespace mirrabel::testing {
namespace {

// A picture of `colours` colours, one a pixel in a row.
gfx::Surface pictureOfColours(int colours) {
  // One row, so the width is the number of colours and each pixel can hold a colour of its own.
  gfx::Surface picture(colours, 1);
  for (int i = 0; i < colours; ++i) {
    // Red holds the low byte of i and green the rest, so the colours stay distinct past 255: pixel
    // 0 is (0, 0, 7) and pixel 256 is (0, 1, 7). With red alone, a picture of 257 colours would
    // have only 256.
    picture.setPixel(i, 0, {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 256), 7});
  }
  return picture;
}

Finished embed(const fixtures::TempFolder& folder, const std::filesystem::path& png) {
  return runToEnd({MIRRABEL_BUILD_DIR "/tools/embed_picture", png.string(), "picture",
                   (folder.path() / "picture.cpp").string()},
                  {}, folder.path());
}

TEST(EmbedPicture, TakesUpToTheColoursOfAPaletteAndFailsWithoutASourceBeyond) {
  struct Case {
    int colours;
    int exitCode;
  };
  // The two sides of the limit: 256 colours must pass and 257 must fail. Each case has a fresh
  // folder, so the source made for 256 cannot be mistaken for one left by 257.
  for (const Case c : {Case{256, 0}, Case{257, 1}}) {
    fixtures::TempFolder folder;
    const std::filesystem::path png = folder.path() / "picture.png";
    ASSERT_TRUE(gfx::writePng(pictureOfColours(c.colours), png));
    const Finished run = embed(folder, png);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.colours << " colours: " << run.err;
    EXPECT_EQ(std::filesystem::exists(folder.path() / "picture.cpp"), c.exitCode == 0)
        << c.colours << " colours";
    if (c.exitCode != 0) {
      EXPECT_EQ(run.err, "embed_picture: " + png.string() +
                             ": more than 256 colours, too many for a palette\n");
    }
  }
}

TEST(EmbedPicture, FailsOnAFileThatIsNoPngOrIsMissing) {
  fixtures::TempFolder folder;
  const std::filesystem::path notPng = folder.path() / "text.png";
  writeFile(notPng, "not a picture");
  // Both runs share one output path, which works because neither may create it.
  for (const std::filesystem::path& png : {notPng, folder.path() / "missing.png"}) {
    const Finished run = embed(folder, png);
    EXPECT_EQ(run.exitCode, 1) << png;
    // Only the start is compared, as the reason after the path may differ between the two files.
    EXPECT_TRUE(run.err.starts_with("embed_picture: " + png.string() + ": ")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "picture.cpp")) << png;
  }
}

}  // namespace
}  // namespace mirrabel::testing
