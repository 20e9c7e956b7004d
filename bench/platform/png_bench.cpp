#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Font.h"
#include "platform/PngWriter.h"
#include "platform/Rasteriser.h"

namespace {

PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// A picture like a partition of the square: strips cut again and again in
// every pattern and colour, each with a label, and a black rest.
Framebuffer PartitionPicture() {
  Framebuffer frame;
  int x = 0, y = 0, width = 450, height = 450;
  for (int i = 0; i < 400 && width > 2 && height > 2; ++i) {
    const bool across = width >= height;
    const int cut = across ? width / 3 : height / 3;
    const int w = across ? cut : width;
    const int h = across ? height : cut;
    const std::array<PolyPoint, 4> block = {P(x, y), P(x + w, y), P(x + w, y + h), P(x, y + h)};
    FillPolygon(frame, block, {1 + i % 11, 1 + i % 15}, 1 + (i + 3) % 15);
    DrawText(frame, x + 2, y + h / 2, "node" + std::to_string(i % 20), 15);
    if (across) {
      x += cut;
      width -= cut;
    } else {
      y += cut;
      height -= cut;
    }
  }
  return frame;
}

void WritePngToMemoryFiles(benchmark::State& state) {
  const Framebuffer frame = PartitionPicture();
  const std::string file = "/dev/shm/png_bench_" + std::to_string(::getpid()) + ".png";
  std::string error;
  for (auto _ : state) {
    if (!WritePng(frame, file, error)) state.SkipWithError(error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(WritePngToMemoryFiles)->Unit(benchmark::kMillisecond);

}  // namespace
