// The committed glyph table is what tools/make_font makes from the Debian
// package's font today: nothing in it is drawn or mended by hand.

#include <gtest/gtest.h>

#include <string>

#include "file_contents.h"
#include "process.h"
#include "temp_folder.h"

namespace mirrabel::testing {
namespace {

TEST(FontTable, IsWhatTheToolMakesFromThePackagesFont) {
  fixtures::TempFolder folder;
  const std::string made = (folder.path() / "FontGlyphs.cpp").string();
  const Finished run = runToEnd({MIRRABEL_BUILD_DIR "/tools/make_font",
                                 "/usr/share/fonts/X11/75dpi/helvB12-ISO8859-1.pcf.gz", made},
                                {}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(fixtures::fileText(made),
            fixtures::fileText(MIRRABEL_SOURCE_DIR "/platform/FontGlyphs.cpp"));
}

}  // namespace
}  // namespace mirrabel::testing
