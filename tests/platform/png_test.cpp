/*
 * Encodes pictures as PNG, reads them back with readPng and demands the same pixels, through a
 * file or straight from memory. Helpers build pictures with a chosen number of colours, runs or
 * row patterns, so that both output forms, palette and RGB, and the palette encoder's different
 * paths are reached. The header bytes show which form was chosen, and for some pictures the image
 * data is also inflated by zlib directly. Other tests check the error messages and decode PNGs
 * made by libpng itself, in forms such as palette and alpha.
 */
#include "platform/png/Png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "file_contents.h"
#include "platform/libpng/ReadPng.h"

namespace mirrabel::gfx {
namespace {

namespace fs = std::filesystem;
using fixtures::fileBytes;

// Gives each test a folder of its own under the system's temporary directory. The test's name is
// part of the folder's name, so two tests of this fixture don't share files.
class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("mirrabel_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder of the same name may remain from a run that ended before TearDown, so it is emptied
    // before use.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// Six different colours in a picture wider than it is high: swapped channels, mirrored rows or
// exchanged width and height would all change the pixels read back. The value {1, 2, 3} has a
// different number in each channel.
Surface sample() {
  Surface surface(3, 2);
  surface.setPixel(0, 0, {255, 0, 0});
  surface.setPixel(1, 0, {0, 255, 0});
  surface.setPixel(2, 0, {0, 0, 255});
  surface.setPixel(0, 1, {192, 192, 192});
  surface.setPixel(1, 1, {127, 0, 127});
  surface.setPixel(2, 1, {1, 2, 3});
  return surface;
}

TEST_F(PngFiles, WrittenPixelsReadBackFromTheFileAndFromMemory) {
  const Surface original = sample();
  const std::string file = path("sample.png");
  ASSERT_TRUE(writePng(original, file));

  const Result<Surface> fromFile = readPng(file);
  ASSERT_TRUE(fromFile) << fromFile.error().message();
  EXPECT_EQ(fromFile->width(), 3);
  EXPECT_EQ(fromFile->height(), 2);
  EXPECT_EQ(fromFile->pixels(), original.pixels());

  const std::vector<std::uint8_t> bytes = fileBytes(file);
  // A PNG starts with an eight-byte signature whose second to fourth bytes are the letters PNG, so
  // byte 1 must be 'P'.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  const Result<Surface> fromMemory = readPng(bytes);
  ASSERT_TRUE(fromMemory) << fromMemory.error().message();
  EXPECT_EQ(fromMemory->pixels(), original.pixels());
}

TEST_F(PngFiles, FailuresAreOneLineMessages) {
  // The parent folders don't exist and writePng is expected to report that, not to create them.
  const std::string missingFolder = path("no/such/folder/shot.png");
  const std::string writeError = writePng(sample(), missingFolder).error().message();
  EXPECT_EQ(writeError, "cannot write '" + missingFolder + "': No such file or directory");

  EXPECT_EQ(writePng(Surface(), path("empty.png")).error().message(),
            path("empty.png") + ": the picture is empty");

  const Result<Surface> missing = readPng(path("missing.png"));
  ASSERT_FALSE(missing);
  // rfind with position 0 can match only at the start, so this asks whether the message begins
  // with the path. The wording after the prefix is left open.
  EXPECT_EQ(missing.error().message().rfind(path("missing.png") + ": ", 0), 0u)
      << missing.error().message();

  const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  const Result<Surface> notPng = readPng(garbage);
  ASSERT_FALSE(notPng);
  EXPECT_EQ(notPng.error().message().rfind("PNG data: ", 0), 0u) << notPng.error().message();

  // The lambda returns a vector, so it has to use EXPECT_TRUE: a failing ASSERT_TRUE returns
  // without a value and would not compile here.
  std::vector<std::uint8_t> truncated = [&] {
    const std::string file = path("whole.png");
    EXPECT_TRUE(writePng(Surface(40, 40, {9, 9, 9}), file));
    return fileBytes(file);
  }();
  // Half the bytes keep the signature and header intact, so reading starts well and must fail
  // later, when the data runs out.
  truncated.resize(truncated.size() / 2);
  const Result<Surface> cut = readPng(truncated);
  ASSERT_FALSE(cut);

  for (const std::string& message :
       {writeError, missing.error().message(), notPng.error().message(), cut.error().message()}) {
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// A picture of exactly `colours` distinct colours (at least that many
// pixels), dealt out row by row.
Surface pictureOfColours(int width, int height, int colours) {
  Surface surface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The low byte of k goes to red and the next one to green, which keeps colours apart beyond
      // 256: k = 255 gives {255, 0, 85} and k = 256 gives {0, 1, 85}. The modulo starts the
      // colours again once all have been dealt out.
      const int k = (y * width + x) % colours;
      surface.setPixel(x, y, {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8), 85});
    }
  }
  return surface;
}

// The bit depth and colour type in a PNG's header.
std::pair<int, int> depthAndColourType(const std::vector<std::uint8_t>& png) {
  // The header chunk comes first: 8 signature bytes, 4 of length, 4 of type, 4 of width and 4 of
  // height put the bit depth at 24 and the colour type at 25.
  return {png.at(24), png.at(25)};
}

TEST(PngEncoding, EveryPixelReadsBackWhateverTheNumberOfColours) {
  struct Case {
    int width;
    int height;
    int colours;
    int depth;
    int colourType;
  };
  // The limit lies between 256 colours, which still fit one-byte palette indices, and 257, which
  // go to RGB. The depth stays 8 even for a single colour. Each picture has at least as many
  // pixels as colours, for example 33 x 9 = 297 for 17, as pictureOfColours needs.
  const Case cases[] = {
      {1, 1, 1, 8, PNG_COLOR_TYPE_PALETTE},       {7, 3, 16, 8, PNG_COLOR_TYPE_PALETTE},
      {640, 480, 14, 8, PNG_COLOR_TYPE_PALETTE},  {33, 9, 17, 8, PNG_COLOR_TYPE_PALETTE},
      {640, 480, 256, 8, PNG_COLOR_TYPE_PALETTE}, {640, 480, 257, 8, PNG_COLOR_TYPE_RGB},
      {5, 300, 299, 8, PNG_COLOR_TYPE_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                 std::to_string(c.colours) + " colours");
    const Surface original = pictureOfColours(c.width, c.height, c.colours);
    const Result<std::vector<std::uint8_t>> encoded = encodePng(original);
    ASSERT_TRUE(encoded) << encoded.error().message();
    EXPECT_EQ(depthAndColourType(*encoded), std::pair(c.depth, c.colourType));
    const Result<Surface> decoded = readPng(*encoded);
    ASSERT_TRUE(decoded) << decoded.error().message();
    ASSERT_EQ(decoded->width(), c.width);
    ASSERT_EQ(decoded->height(), c.height);
    EXPECT_EQ(decoded->pixels(), original.pixels());
  }
}

// The image data of a PNG, its IDAT chunks joined, inflated by zlib, which
// also checks the stream's Adler-32 sum; empty when zlib refuses it.
std::vector<std::uint8_t> inflatedImageData(const std::vector<std::uint8_t>& png) {
  std::vector<std::uint8_t> stream;
  // Chunks follow the 8 signature bytes. Each has 4 bytes of length, 4 of type, the data and 4 of
  // checksum, so the next one starts 12 + length further on. The length counts the data alone and
  // is stored with its highest byte first.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                               (std::size_t{png[at + 2]} << 8) | std::size_t{png[at + 3]};
    if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
      stream.insert(stream.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    }
    at += 12 + length;
  }
  const int width = (png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19];
  const int height = (png[20] << 24) | (png[21] << 16) | (png[22] << 8) | png[23];
  // One byte per pixel holds for a palette picture only at depth 8, where each index fills a byte.
  const std::size_t bytesPerPixel = png[25] == PNG_COLOR_TYPE_RGB ? 3 : 1;
  // Every row is preceded by one filter byte. A 640 x 480 palette picture thus inflates to 480 *
  // (1 + 640) = 307680 bytes.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(height) *
                                 (1 + bytesPerPixel * static_cast<std::size_t>(width)));
  // uncompress takes the room available in size and leaves the number of bytes written there. Too
  // much data makes it fail, while too little may still return Z_OK, so the size is compared as
  // well.
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
      size != rows.size()) {
    return {};
  }
  return rows;
}

// Red alone tells the values 0 to 255 apart, so different k in that range are different colours.
// Green wraps round: k = 40 gives 280, stored as 24.
Color shade(int k) {
  return {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k * 7), 85};
}

// Pictures that take every path of the palette encoder: runs, stretches
// like the row above (also running on over a row's end), repeats of the two
// pixels before, lone pixels, copies longer than one piece, literals of
// both code lengths (indices up to 143 and above), the widest picture it
// takes and the first it leaves to RGB.
TEST(PngEncoding, FramesThatStressTheEncoderReadBackExactly) {
  struct Case {
    const char* name;
    int width;
    int height;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    Color (*colour)(int x, int y);
    int colourType;
  };
  // The last two cases use the same four colours and differ only in width, so it is the step from
  // 32767 to 32768 pixels that turns the palette into RGB. In the shifted case a row equals the
  // one above moved three pixels to the left, since (x + 3) / 3 is x / 3 + 1. In the three-colour
  // case a step right adds 1 and a step down adds 2, modulo 3, so no direct neighbour matches.
  const Case cases[] = {
      {"one colour", 640, 480,
       [](int, int) {
         return Color{192, 192, 192};
       },
       PNG_COLOR_TYPE_PALETTE},
      {"one pixel changed at the end", 640, 480,
       [](int x, int y) {
         return x == 639 && y == 479 ? Color{0, 0, 0} : Color{9, 9, 9};
       },
       PNG_COLOR_TYPE_PALETTE},
      {"a dither, every pixel unlike its neighbours", 33, 17,
       [](int x, int y) { return shade((x + y) % 2); }, PNG_COLOR_TYPE_PALETTE},
      {"three colours, no two neighbours alike", 641, 5,
       [](int x, int y) { return shade((x + 2 * y) % 3); }, PNG_COLOR_TYPE_PALETTE},
      {"all 256 colours, 16 by 16", 16, 16, [](int x, int y) { return shade(16 * y + x); },
       PNG_COLOR_TYPE_PALETTE},
      {"all 256 colours in runs, each row shifted", 640, 480,
       [](int x, int y) { return shade((x / 3 + y) % 256); }, PNG_COLOR_TYPE_PALETTE},
      {"bars, rows alike above their tops", 639, 200,
       [](int x, int y) { return y > 150 - (x / 9) % 150 ? shade(1 + x / 9 % 40) : shade(0); },
       PNG_COLOR_TYPE_PALETTE},
      {"one column", 1, 300, [](int, int y) { return shade(y / 4 % 3); }, PNG_COLOR_TYPE_PALETTE},
      {"text-like rows, now like the row above and now not", 77, 60,
       [](int x, int y) { return shade(((x * x + y / 3 * 5) / 7 + (y % 5 == 0 ? x : 0)) % 9); },
       PNG_COLOR_TYPE_PALETTE},
      {"the widest palette picture", 32767, 2,
       [](int x, int y) { return shade((x / 300 + y) % 4); }, PNG_COLOR_TYPE_PALETTE},
      {"one pixel wider", 32768, 2, [](int x, int y) { return shade((x / 300 + y) % 4); },
       PNG_COLOR_TYPE_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface original(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) original.setPixel(x, y, c.colour(x, y));
    }
    const Result<std::vector<std::uint8_t>> encoded = encodePng(original);
    ASSERT_TRUE(encoded) << encoded.error().message();
    EXPECT_EQ(encoded->at(25), c.colourType);
    // An empty result means that zlib failed or the size was wrong. It can't be mistaken for a
    // good one, as even a 1 x 1 picture inflates to two bytes.
    EXPECT_FALSE(inflatedImageData(*encoded).empty()) << "zlib refuses the image data";
    const Result<Surface> decoded = readPng(*encoded);
    ASSERT_TRUE(decoded) << decoded.error().message();
    EXPECT_EQ(decoded->pixels(), original.pixels());
  }
}

// Every width from 1 to 40 pixels: the compares of 16 bytes at a time meet
// rows shorter than one, rows that end inside one, and stretches of every
// kind that cross them or end a pixel before the row does.
TEST(PngEncoding, EveryWidthFrom1To40ReadsBackExactly) {
  // Gives the colour of one pixel in a picture of eight rows, most of them built in relation to
  // the row above. Row 1 differs from row 0 in its last pixel, row 2 from row 1 in its first, and
  // row 3 repeats row 2 entirely. At width 1 the first pixel is also the last; rows 2 and 3 test x
  // == 0 first and give shade(8), so row 2 still differs from row 1.
  const auto rows = [](int x, int y, int width) {
    const int last = width - 1;
    switch (y) {
      case 0:
        return shade(x * x / 5 % 4);  // text-like
      case 1:
        return x == last ? shade(7) : shade(x * x / 5 % 4);  // the row above but its end
      case 2:
        return x == 0 ? shade(8) : (x == last ? shade(7) : shade(x * x / 5 % 4));
      case 3:
        return x == 0 ? shade(8) : (x == last ? shade(7) : shade(x * x / 5 % 4));
      case 4:
        return x == last ? shade(2) : shade(9);  // a run to the end but one
      case 5:
        return shade(5 + x % 2);  // a dither
      case 6:
        return x < width / 2 ? shade(9) : shade(5 + x % 2);  // a run, then the row above
      default:
        return shade(x < width - 2 ? 3 : 4);
    }
  };
  // Width 40 is two blocks of 16 and 8 pixels more, so rows end before, at and after block limits.
  for (int width = 1; width <= 40; ++width) {
    SCOPED_TRACE(std::to_string(width) + " pixels wide");
    Surface original(width, 8);
    for (int y = 0; y < original.height(); ++y) {
      for (int x = 0; x < width; ++x) original.setPixel(x, y, rows(x, y, width));
    }
    const Result<std::vector<std::uint8_t>> encoded = encodePng(original);
    ASSERT_TRUE(encoded) << encoded.error().message();
    EXPECT_FALSE(inflatedImageData(*encoded).empty()) << "zlib refuses the image data";
    const Result<Surface> decoded = readPng(*encoded);
    ASSERT_TRUE(decoded) << decoded.error().message();
    EXPECT_EQ(decoded->pixels(), original.pixels());
  }
}

// Runs of every length from 1 to 23 pixels, some running on over a row's
// end, in 5 colours and in 40.
TEST(PngEncoding, RunsOfEveryLengthReadBackExactly) {
  for (const int colours : {5, 40}) {
    SCOPED_TRACE(std::to_string(colours) + " colours");
    Surface surface(37, 41);
    int run = 0;
    // With left at 1 the very first pixel already begins run 1.
    int left = 1;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        // Run r is r % 23 + 1 pixels long: run 1 has 2, run 22 has 23 and run 23 has 1. The
        // lengths 1 to 23 add up to 276 pixels, so the 37 * 41 = 1517 pixels hold the whole series
        // five times. The count isn't reset at a new row, which lets runs cross row ends.
        if (--left == 0) {
          ++run;
          left = run % 23 + 1;
        }
        // Successive runs get different colours, so two never merge into a longer one. Red wraps
        // beyond 255 with 40 colours, but blue is k itself and keeps them distinct.
        const int k = run % colours;
        surface.setPixel(x, y,
                         {static_cast<std::uint8_t>(40 * k), 7, static_cast<std::uint8_t>(k)});
      }
    }
    const Result<Surface> decoded = readPng(encodePng(surface).value());
    ASSERT_TRUE(decoded) << decoded.error().message();
    EXPECT_EQ(decoded->pixels(), surface.pixels());
  }
}

// The colours of a screen differ in one channel by one step here and there;
// a palette that merged near colours would lose them.
TEST(PngEncoding, NearColoursStayApart) {
  Surface surface(640, 480, {192, 192, 192});
  // The two fills cover opposite quarters and leave the base colour in the others, so three greys
  // one step apart meet along the middle. The single pixels add two near blacks, which occur once
  // each and would be the first to go if rare colours were dropped.
  surface.fill({0, 0, 320, 240}, {192, 192, 193});
  surface.fill({320, 240, 640, 480}, {193, 192, 192});
  surface.setPixel(639, 479, {0, 0, 0});
  surface.setPixel(0, 479, {0, 0, 1});
  const Result<Surface> decoded = readPng(encodePng(surface).value());
  ASSERT_TRUE(decoded) << decoded.error().message();
  EXPECT_EQ(decoded->pixels(), surface.pixels());
}

// Picture resources may come as 16-colour palette PNGs or with an alpha channel.
std::vector<std::uint8_t> encode(png_uint_32 format, const std::vector<std::uint8_t>& pixels,
                                 const std::vector<std::uint8_t>& colormap) {
  // Writes a picture of 2 x 1 pixels with libpng's simplified API. pixels must therefore hold two
  // bytes for a palette format and eight for RGBA; colormap has three bytes per entry and is empty
  // when there is no palette.
  png_image image;
  // libpng wants the structure zeroed and its version set before any other call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
  png_alloc_size_t size = 0;
  const void* map = colormap.empty() ? nullptr : colormap.data();
  // This is a macro that assigns to size, so image and size are passed by name and not by address.
  // It only measures; the second call writes into a buffer of that size.
  EXPECT_NE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, map), 0);
  std::vector<std::uint8_t> bytes(size);
  EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, map), 0);
  // The write call leaves the actual length in size, and the buffer is cut to it.
  bytes.resize(size);
  return bytes;
}

TEST(PngDecoding, PaletteAndAlphaPicturesComeOutAsRgb) {
  const Result<Surface> palette =
      readPng(encode(PNG_FORMAT_RGB_COLORMAP, {1, 0}, {0, 0, 128, 192, 192, 192}));
  ASSERT_TRUE(palette) << palette.error().message();
  EXPECT_EQ(palette->pixels(), (std::vector<Color>{{192, 192, 192}, {0, 0, 128}}));

  const Result<Surface> alpha =
      readPng(encode(PNG_FORMAT_RGBA, {255, 0, 0, 255, 0, 255, 0, 0}, {}));
  ASSERT_TRUE(alpha) << alpha.error().message();
  // Opaque red stays as it is, while the fully transparent green comes out black: its colour
  // doesn't survive an alpha of 0.
  EXPECT_EQ(alpha->pixels(), (std::vector<Color>{{255, 0, 0}, {0, 0, 0}}));
}

}  // namespace
}  // namespace mirrabel::gfx
