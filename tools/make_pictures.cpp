// Draws the main window's picture (BITMAP_1, 312 x 137) and the application
// icon (QM, 32 x 32) in the 16 standard colours and writes them as PNG files
// into the first folder, and the desktop's icons (16, 32, 48, 64, 128 and 256
// pixels square, transparent around the ball) into the second:
//
//   make_pictures resources desktop/icons
//
// All are drawn from shapes and the screens' font, each at its own size, so
// they can be made again at any time; the output is the same on every run.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Surface.h"
#include "platform/png/Png.h"

namespace {

using mirrabel::gfx::Color;
using mirrabel::gfx::Surface;

// The standard 16-colour palette, half intensity being 127.
constexpr Color kBlack{0, 0, 0};
constexpr Color kDarkRed{127, 0, 0};
constexpr Color kDarkGreen{0, 127, 0};
constexpr Color kOlive{127, 127, 0};
constexpr Color kDarkBlue{0, 0, 127};
constexpr Color kDarkMagenta{127, 0, 127};
constexpr Color kTeal{0, 127, 127};
constexpr Color kLightGrey{192, 192, 192};
constexpr Color kGrey{127, 127, 127};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kYellow{255, 255, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kMagenta{255, 0, 255};
constexpr Color kCyan{0, 255, 255};
constexpr Color kWhite{255, 255, 255};

// A one-bit picture: letters before they are coloured in.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<bool> bits;

  // Every pixel clear.
  void clear() {
    bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
  }
  // The bit of (x, y), which lies inside the mask.
  std::vector<bool>::reference bit(int x, int y) {
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

Mask textMask(const std::string& text) {
  using mirrabel::gfx::kFontHeight;
  Mask mask{mirrabel::gfx::textWidth(text), kFontHeight, {}};
  mask.clear();
  int left = 0;
  for (char c : text) {
    const auto& shape = mirrabel::gfx::glyph(c);
    for (int y = 0; y < kFontHeight; ++y) {
      for (int x = 0; x < shape.advance; ++x) {
        if (shape.rows[static_cast<std::size_t>(y)] & (0x8000u >> x)) mask.bit(left + x, y) = true;
      }
    }
    left += shape.advance;
  }
  return mask;
}

// Thickens every stroke by one pixel to the right, for titles; only on
// doubled letters, whose gaps are wide enough to stay open.
Mask bold(const Mask& in) {
  Mask out{in.width + 1, in.height, {}};
  out.clear();
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) out.bit(x, y) = in.at(x, y) || in.at(x - 1, y);
  }
  return out;
}

// Doubles a mask, rounding off the staircase of diagonal strokes instead of
// repeating every pixel as a 2 x 2 block.
Mask scale2x(const Mask& in) {
  Mask out{in.width * 2, in.height * 2, {}};
  out.clear();
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      const bool p = in.at(x, y);
      const bool up = in.at(x, y - 1);
      const bool down = in.at(x, y + 1);
      const bool left = in.at(x - 1, y);
      const bool right = in.at(x + 1, y);
      const bool corners[4] = {
          (left == up && left != down && up != right) ? up : p,
          (up == right && up != left && right != down) ? right : p,
          (down == left && down != right && left != up) ? left : p,
          (right == down && right != up && down != left) ? down : p,
      };
      for (int i = 0; i < 4; ++i) {
        out.bit(2 * x + i % 2, 2 * y + i / 2) = corners[i];
      }
    }
  }
  return out;
}

void stamp(Surface& target, const Mask& mask, int left, int top, Color ink) {
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.at(x, y)) target.setPixel(left + x, top + y, ink);
    }
  }
}

// Letters with a one-pixel shadow below and to the right, the engraved look
// of the old desktop.
void stampShadowed(Surface& target, const Mask& mask, int left, int top, Color ink, Color shadow) {
  stamp(target, mask, left + 1, top + 1, shadow);
  stamp(target, mask, left, top, ink);
}

void stampCentred(Surface& target, const Mask& mask, int centreX, int centreY, Color ink) {
  stamp(target, mask, centreX - mask.width / 2, centreY - mask.height / 2, ink);
}

// Ordered dithering mixes two neighbouring colours of a ramp to show the
// shades in between.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

Color ditheredShade(const std::vector<Color>& ramp, double level, int x, int y) {
  const double position = std::clamp(level, 0.0, 1.0) * static_cast<double>(ramp.size() - 1);
  const auto lower = static_cast<std::size_t>(position);
  if (lower + 1 >= ramp.size()) return ramp.back();
  const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
  return position - static_cast<double>(lower) > threshold ? ramp[lower + 1] : ramp[lower];
}

// A ball lit from the upper left, shaded along `ramp` (dark to light), with a
// one-pixel outline.
void drawBall(Surface& target, double centreX, double centreY, double radius,
              const std::vector<Color>& ramp, Color outline) {
  const double lightX = -0.45;
  const double lightY = -0.55;
  const double lightZ = std::sqrt(1.0 - lightX * lightX - lightY * lightY);
  for (int y = static_cast<int>(centreY - radius) - 1; y <= centreY + radius + 1; ++y) {
    for (int x = static_cast<int>(centreX - radius) - 1; x <= centreX + radius + 1; ++x) {
      const double dx = (x + 0.5 - centreX) / radius;
      const double dy = (y + 0.5 - centreY) / radius;
      const double distance = std::sqrt(dx * dx + dy * dy);
      if (distance > 1.0) continue;
      if (distance > 1.0 - 1.2 / radius) {
        target.setPixel(x, y, outline);
        continue;
      }
      const double dz = std::sqrt(1.0 - dx * dx - dy * dy);
      const double diffuse = std::max(0.0, dx * lightX + dy * lightY + dz * lightZ);
      const double highlight = std::pow(diffuse, 24.0);
      target.setPixel(x, y, ditheredShade(ramp, 0.15 + 0.7 * diffuse + 0.3 * highlight, x, y));
    }
  }
}

void fillDisc(Surface& target, double centreX, double centreY, double radius, Color fill,
              Color rim) {
  for (int y = static_cast<int>(centreY - radius) - 1; y <= centreY + radius + 1; ++y) {
    for (int x = static_cast<int>(centreX - radius) - 1; x <= centreX + radius + 1; ++x) {
      const double distance = std::hypot(x + 0.5 - centreX, y + 0.5 - centreY);
      if (distance <= radius) target.setPixel(x, y, distance > radius - 1.2 ? rim : fill);
    }
  }
}

// A raised edge: white along the top and left, grey along the bottom and right.
void drawRaisedEdge(Surface& target, int left, int top, int right, int bottom) {
  for (int x = left; x < right; ++x) {
    target.setPixel(x, top, kWhite);
    target.setPixel(x, bottom - 1, kGrey);
  }
  for (int y = top; y < bottom; ++y) {
    target.setPixel(left, y, kWhite);
    target.setPixel(right - 1, y, kGrey);
  }
}

void drawHorizontalRule(Surface& target, int left, int right, int y) {
  for (int x = left; x < right; ++x) {
    target.setPixel(x, y, kGrey);
    target.setPixel(x, y + 1, kWhite);
  }
}

// The shine of a small ball, where its light falls.
void drawGlint(Surface& target, int x, int y) {
  target.setPixel(x, y, kWhite);
  target.setPixel(x + 1, y, kWhite);
  target.setPixel(x, y + 1, kWhite);
}

struct SmallBall {
  const char* number;
  std::vector<Color> ramp;
  Color outline;
  Color ink;
};

// The emblem, a blue ball with the game's highest number on its label, left;
// the name in two lines and a row of six drawn balls, right.
Surface drawMainPicture() {
  Surface picture(312, 137, kLightGrey);
  for (int x = 0; x < picture.width(); ++x) {
    picture.setPixel(x, 0, kDarkBlue);
    picture.setPixel(x, picture.height() - 1, kDarkBlue);
  }
  for (int y = 0; y < picture.height(); ++y) {
    picture.setPixel(0, y, kDarkBlue);
    picture.setPixel(picture.width() - 1, y, kDarkBlue);
  }
  drawRaisedEdge(picture, 1, 1, picture.width() - 1, picture.height() - 1);

  drawBall(picture, 72, 68.5, 58, {kBlack, kDarkBlue, kBlue, kBlue, kCyan, kWhite}, kBlack);
  fillDisc(picture, 66, 62.5, 26, kWhite, kDarkBlue);
  stampCentred(picture, bold(scale2x(textMask("51"))), 66, 63, kDarkRed);

  const Mask firstLine = bold(scale2x(textMask("Quorvane")));
  const Mask secondLine = bold(scale2x(textMask("'Mirrabel'")));
  const int textCentreX = 146 + 158 / 2;
  stampShadowed(picture, firstLine, textCentreX - firstLine.width / 2, 8, kDarkRed, kGrey);
  stampShadowed(picture, secondLine, textCentreX - secondLine.width / 2, 40, kDarkBlue, kGrey);
  drawHorizontalRule(picture, 150, 302, 76);

  const SmallBall balls[] = {
      {"3", {kDarkRed, kRed, kRed}, kDarkRed, kWhite},
      {"12", {kOlive, kYellow, kYellow}, kOlive, kBlack},
      {"19", {kDarkGreen, kGreen, kGreen}, kDarkGreen, kBlack},
      {"27", {kTeal, kCyan, kCyan}, kTeal, kBlack},
      {"38", {kDarkMagenta, kMagenta, kMagenta}, kDarkMagenta, kWhite},
      {"46", {kDarkBlue, kBlue, kBlue}, kDarkBlue, kWhite},
  };
  for (int i = 0; i < 6; ++i) {
    const double centreX = 149.5 + 11.5 + i * 26;
    drawBall(picture, centreX, 104.5, 11.5, balls[i].ramp, balls[i].outline);
    drawGlint(picture, static_cast<int>(centreX) - 6, 97);
    stampCentred(picture, textMask(balls[i].number), static_cast<int>(centreX), 105, balls[i].ink);
  }
  return picture;
}

Mask maskFromRows(const std::vector<std::string>& rows) {
  Mask mask{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
  for (const std::string& row : rows) {
    for (char c : row) mask.bits.push_back(c == '#');
  }
  return mask;
}

// The icon's letters, drawn for its size: two-pixel strokes, 9 x 11 each.
Mask iconLetters() {
  return maskFromRows({
      "..#####.....##.....##",
      ".##...##....###...###",
      "##.....##...####.####",
      "##.....##...##.###.##",
      "##.....##...##..#..##",
      "##.....##...##.....##",
      "##..#..##...##.....##",
      "##..##.##...##.....##",
      ".##..###....##.....##",
      "..######....##.....##",
      ".......##............",
  });
}

// The emblem in small: the letters QM on a blue ball, on the light grey of
// the dialogs.
Surface drawIcon() {
  Surface icon(32, 32, kLightGrey);
  drawBall(icon, 16, 16, 16, {kDarkBlue, kBlue, kBlue, kBlue, kCyan}, kBlack);
  stampShadowed(icon, iconLetters(), 5, 10, kWhite, kBlack);
  return icon;
}

// A picture with transparency, for the desktop's icons.
struct RgbaPicture {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, four bytes a pixel
};

// The pixel icons of the small sizes, opaque where drawBall painted (the
// same test of the pixel centre) and transparent around the ball.
RgbaPicture withRoundEdge(const Surface& icon) {
  const int size = icon.width();
  RgbaPicture picture{size, {}};
  const double radius = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color c = icon.pixel(x, y);
      const bool inside = std::hypot(x + 0.5 - radius, y + 0.5 - radius) <= radius;
      picture.rgba.insert(picture.rgba.end(),
                          {c.r, c.g, c.b, inside ? std::uint8_t{255} : std::uint8_t{0}});
    }
  }
  return picture;
}

// The icon's letters at 16 pixels: one-pixel strokes, 5 x 6 each.
Mask smallIconLetters() {
  return maskFromRows({
      ".###...#...#",
      "#...#..##.##",
      "#...#..#.#.#",
      "#.#.#..#...#",
      "#..#...#...#",
      ".##.#..#...#",
  });
}

Surface drawSmallIcon() {
  Surface icon(16, 16, kLightGrey);
  drawBall(icon, 8, 8, 8, {kDarkBlue, kBlue, kBlue, kBlue, kCyan}, kBlack);
  stampShadowed(icon, smallIconLetters(), 2, 5, kWhite, kBlack);
  return icon;
}

// The large icons are drawn from shapes in units of the 32-pixel icon (so
// the same letters, ball and light), each pixel sampled 4 x 4 times for
// smooth edges, and shaded smoothly instead of dithered.
struct Segment {
  double x1, y1, x2, y2;
};

double distanceToSegment(double x, double y, const Segment& s) {
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  const double t = std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy);
}

// Whether (x, y), in units of the 32-pixel icon, lies on the letters QM.
bool onLetters(double x, double y) {
  constexpr double kHalfStroke = 1.0;
  // The Q: a ring and its tail.
  const double rx = 3.5;
  const double ry = 4.0;
  const double ring = std::hypot((x - 9.5) / rx, (y - 15.0) / ry);
  if (std::abs(ring - 1.0) * (rx + ry) / 2 <= kHalfStroke) return true;
  if (distanceToSegment(x, y, {10.0, 16.5, 13.5, 20.5}) <= kHalfStroke) return true;
  // The M: two stems and the V between them.
  const Segment m[] = {{18.0, 20.0, 18.0, 11.0},
                       {18.0, 11.0, 21.5, 15.5},
                       {21.5, 15.5, 25.0, 11.0},
                       {25.0, 11.0, 25.0, 20.0}};
  for (const Segment& s : m) {
    if (distanceToSegment(x, y, s) <= kHalfStroke) return true;
  }
  return false;
}

Color mix(Color a, Color b, double t) {
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Color smoothShade(const std::vector<Color>& ramp, double level) {
  const double position = std::clamp(level, 0.0, 1.0) * static_cast<double>(ramp.size() - 1);
  const std::size_t lower = std::min(static_cast<std::size_t>(position), ramp.size() - 2);
  return mix(ramp[lower], ramp[lower + 1], position - static_cast<double>(lower));
}

// The colour at (x, y) in units of the 32-pixel icon, or nothing outside the ball.
std::optional<Color> iconSample(double x, double y, double outlineUnits) {
  const double dx = (x - 16.0) / 16.0;
  const double dy = (y - 16.0) / 16.0;
  const double distance = std::hypot(dx, dy);
  if (distance > 1.0) return std::nullopt;
  if (distance > 1.0 - outlineUnits / 16.0) return kBlack;
  if (onLetters(x, y)) return kWhite;
  // The letters' shadow, one unit below and to the right.
  if (onLetters(x - 1.0, y - 1.0)) return kBlack;
  const double lightX = -0.45;
  const double lightY = -0.55;
  const double lightZ = std::sqrt(1.0 - lightX * lightX - lightY * lightY);
  const double dz = std::sqrt(1.0 - dx * dx - dy * dy);
  const double diffuse = std::max(0.0, dx * lightX + dy * lightY + dz * lightZ);
  const double highlight = std::pow(diffuse, 24.0);
  return smoothShade({kDarkBlue, kBlue, kBlue, kBlue, kCyan, kWhite},
                     0.15 + 0.7 * diffuse + 0.3 * highlight);
}

RgbaPicture drawLargeIcon(int size) {
  constexpr int kSamples = 4;
  RgbaPicture picture{size, {}};
  const double unitsPerPixel = 32.0 / size;
  // A one-pixel outline at any size, as on the small icons.
  const double outlineUnits = std::max(1.2, 1.2 * unitsPerPixel);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const auto c = iconSample((x + (sx + 0.5) / kSamples) * unitsPerPixel,
                                    (y + (sy + 0.5) / kSamples) * unitsPerPixel, outlineUnits);
          if (!c) continue;
          r += c->r;
          g += c->g;
          b += c->b;
          covered += 1;
        }
      }
      const auto average = [covered](double sum) {
        return static_cast<std::uint8_t>(covered > 0 ? std::lround(sum / covered) : 0);
      };
      picture.rgba.insert(
          picture.rgba.end(),
          {average(r), average(g), average(b),
           static_cast<std::uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)))});
    }
  }
  return picture;
}

mirrabel::Result<void> writeRgbaPng(const RgbaPicture& picture, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.size);
  image.height = static_cast<png_uint_32>(picture.size);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) == 0) {
    const std::string message = path + ": " + image.message;
    png_image_free(&image);
    return mirrabel::Error(message);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_pictures RESOURCES_FOLDER ICONS_FOLDER\n";
    return 2;
  }
  const std::string resources = argv[1];
  const std::string icons = argv[2];
  for (const auto& [file, surface] :
       {std::pair{"/bitmap_1.png", drawMainPicture()}, std::pair{"/qm_icon.png", drawIcon()}}) {
    const mirrabel::Result<void> written = mirrabel::gfx::writePng(surface, resources + file);
    if (!written) {
      std::cerr << written.error().message() << "\n";
      return 1;
    }
  }
  const std::pair<int, RgbaPicture> desktopIcons[] = {
      {16, withRoundEdge(drawSmallIcon())},
      {32, withRoundEdge(drawIcon())},
      {48, drawLargeIcon(48)},
      {64, drawLargeIcon(64)},
      {128, drawLargeIcon(128)},
      {256, drawLargeIcon(256)},
  };
  for (const auto& [size, picture] : desktopIcons) {
    const mirrabel::Result<void> written =
        writeRgbaPng(picture, icons + "/" + std::to_string(size) + ".png");
    if (!written) {
      std::cerr << written.error().message() << "\n";
      return 1;
    }
  }
  return 0;
}
