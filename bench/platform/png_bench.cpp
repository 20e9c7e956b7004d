/*
 * Measures encoding a picture as PNG and writing it out. Partition paints a nested pattern of
 * filled, labelled blocks into a framebuffer once, and the timed loop then writes that same frame
 * to a file again and again. The file lives under /dev/shm, which Linux keeps in memory, so disk
 * speed stays out of the result.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/PngWriter.h"
#include "platform/graphics/Rasteriser.h"

namespace {

PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// A picture like a partition of the square: strips of unequal width in
// every pattern and colour, each labelled and cut again in its upper part,
// down to blocks a few pixels wide.
void Partition(Framebuffer& frame, int x, int y, int width, int height, int level, int& block) {
  // Ends the recursion; a strip too small to cut again has already been painted by its caller.
  if (level == 0 || width < 4 || height < 4) return;
  const bool across = width >= height;
  const int length = across ? width : height;
  int start = 0;
  for (int strip = 0; strip < 4 && start < length; ++strip) {
    // The first three strips take 5, 4 and 3 fourteenths and the last takes what is left: 450
    // splits into 160, 128, 96 and 66. The minimum of 2 can use up a short length early, so 4
    // gives just two strips.
    const int size = strip == 3 ? length - start : std::max(2, length * (5 - strip) / 14);
    const int bx = across ? x + start : x;
    const int by = across ? y : y + start;
    const int bw = across ? size : width;
    const int bh = across ? height : size;
    const std::array<PolyPoint, 4> corners = {P(bx, by), P(bx + bw, by), P(bx + bw, by + bh),
                                              P(bx, by + bh)};
    // The counter is shared by the whole recursion, so patterns and colours keep changing from
    // block to block in painting order.
    ++block;
    FillPolygon(frame, corners, {1 + block % 11, 1 + block % 15}, 1 + block % 15);
    // The label starts 10 pixels above the bottom, in the half that the recursion leaves alone:
    // with bh = 21 it starts 11 down, while the nested blocks end at 10.
    if (bw > 40 && bh > 20)
      DrawText(frame, bx + 2, by + bh - 10, "node" + std::to_string(block % 20), 15);
    // Runs after the fill, so nested blocks paint over the upper half of this one.
    Partition(frame, bx, by, bw, bh / 2, level - 1, block);
    start += size;
  }
}

Framebuffer PartitionPicture() {
  Framebuffer frame;
  int block = 0;
  Partition(frame, 0, 0, 450, 450, 9, block);
  return frame;
}

void WritePngToMemoryFiles(benchmark::State& state) {
  const Framebuffer frame = PartitionPicture();
  // The process id keeps two runs at the same time from writing to one file.
  const std::string file = "/dev/shm/png_bench_" + std::to_string(::getpid()) + ".png";
  for (auto _ : state) {
    if (const Result<void> written = WritePng(frame, file); !written) {
      state.SkipWithError(written.Error().Reason.c_str());
    }
  }
  // The size has to be read before the file is removed.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(WritePngToMemoryFiles)->Unit(benchmark::kMillisecond);

}  // namespace
