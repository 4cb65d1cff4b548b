// One screenshot: the composed 640 x 480 screen of the started program
// encoded as PNG in memory, and written to a file through the atomic writer.
// Argument: the main button of the screen shown (0: the main window alone).
// And the RGB fallback: a surface of more colours than a palette holds. And
// the limits a shot is compared with: one pass over the frame's pixels, its
// file's bytes written alone, and zlib's fastest level on its rows.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/AtomicFile.h"
#include "bench/open_screen.h"
#include "platform/png/Png.h"

namespace {

using namespace mirrabel;
using namespace mirrabel::bench;

// The program on the shipped draws showing the screen of `mainButton`.
OpenScreen shownScreen(const benchmark::State& state) {
  const int mainButton = static_cast<int>(state.range(0));
  return OpenScreen(0, mainButton == 0 ? std::vector<int>{} : std::vector<int>{mainButton});
}

void encodeScreen(benchmark::State& state) {
  OpenScreen shown = shownScreen(state);
  const gfx::Surface screen = shown.system().compose();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Result<std::vector<std::uint8_t>> encoded = gfx::encodePng(screen);
    bytes = encoded->size();
    benchmark::DoNotOptimize(encoded->data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Composing the screen, encoding it and writing the file whole.
void writeScreen(benchmark::State& state) {
  OpenScreen shown = shownScreen(state);
  const std::filesystem::path file = shown.folder() / "shot.png";
  for (auto _ : state) {
    if (!gfx::writePng(shown.system().compose(), file)) {
      state.SkipWithError("the shot was not written");
      return;
    }
  }
}

// The limit of an encoding: zlib's fastest level on the very bytes the
// encoder gives it for the screen (its rows of palette indices), taken back
// out of the encoded file.
void zlibFastestOnOneFrame(benchmark::State& state) {
  OpenScreen shown = shownScreen(state);
  const std::vector<std::uint8_t> png = gfx::encodePng(shown.system().compose()).value();
  // The one IDAT chunk: its length in the four bytes before its type.
  const auto type = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  const std::size_t length = (std::size_t{type[-4]} << 24) | (std::size_t{type[-3]} << 16) |
                             (std::size_t{type[-2]} << 8) | std::size_t{type[-1]};
  std::vector<std::uint8_t> rows(640 * 481);
  uLongf rowBytes = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &rowBytes, &*(type + 4), static_cast<uLong>(length)) != Z_OK) {
    state.SkipWithError("the screen's rows could not be read back");
    return;
  }
  std::vector<std::uint8_t> out(compressBound(rowBytes));
  for (auto _ : state) {
    uLongf outBytes = static_cast<uLongf>(out.size());
    compress2(out.data(), &outBytes, rows.data(), rowBytes, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(rowBytes);
}

// The least an encoder that looks at every pixel does: each row of the
// composed frame compared with the row above.
void compareEveryRowWithTheOneAbove(benchmark::State& state) {
  OpenScreen shown = shownScreen(state);
  const gfx::Surface screen = shown.system().compose();
  const std::size_t rowBytes = static_cast<std::size_t>(screen.width()) * sizeof(gfx::Color);
  for (auto _ : state) {
    const auto* row = reinterpret_cast<const unsigned char*>(screen.pixels().data());
    int same = 0;
    for (int y = 1; y < screen.height(); ++y, row += rowBytes) {
      same += std::memcmp(row, row + rowBytes, rowBytes) == 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(same);
  }
}

// The file step of a shot alone: as many bytes as the screen's PNG holds,
// written through the atomic writer.
void writeTheShotsBytes(benchmark::State& state) {
  OpenScreen shown = shownScreen(state);
  const std::vector<std::uint8_t> bytes = gfx::encodePng(shown.system().compose()).value();
  const std::filesystem::path file = shown.folder() / "bytes.png";
  for (auto _ : state) {
    if (!writeOutputAtomically(file, bytes)) {
      state.SkipWithError("the bytes were not written");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Every pixel a colour of its own: more than a palette holds.
void encodeManyColours(benchmark::State& state) {
  gfx::Surface surface(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      surface.setPixel(x, y,
                       {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                        static_cast<std::uint8_t>(x ^ y)});
    }
  }
  for (auto _ : state) {
    const Result<std::vector<std::uint8_t>> encoded = gfx::encodePng(surface);
    benchmark::DoNotOptimize(encoded->data());
  }
}

BENCHMARK(encodeScreen)->Arg(0)->Arg(1000)->Arg(1001)->Arg(1005)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeScreen)->Arg(0)->Arg(1001)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeManyColours)->Unit(benchmark::kMicrosecond);
BENCHMARK(zlibFastestOnOneFrame)->Arg(0)->Arg(1001)->Unit(benchmark::kMicrosecond);
BENCHMARK(compareEveryRowWithTheOneAbove)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeTheShotsBytes)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
