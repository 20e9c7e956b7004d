/*
 * Measures how fast the framebuffer screen paints one large polygon, many small ones, discs,
 * relief triangles and text. Each benchmark repeats a fixed batch of drawing calls on a screen
 * made before timing starts, then reports the pixels of one batch through CountPixels. The shapes
 * come from index arithmetic, so each iteration paints the same picture and runs can be compared.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/FramebufferGraphics.h"

namespace {

// The casts narrow to 16 bits, so coordinates have to stay within that range.
PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// Corners run round the rectangle and both far edges are included, so width 9 and height 6 cover
// 10 x 7 pixels.
std::array<PolyPoint, 4> Block(int x, int y, int width, int height) {
  return {P(x, y), P(x + width, y), P(x + width, y + height), P(x, y + height)};
}

// Pixels painted per second, counting every pixel a shape covers.
void CountPixels(benchmark::State& state, double pixelsPerIteration) {
  // A rate counter is divided by the elapsed time, so it needs the total over all iterations and
  // not the pixels of one.
  state.counters["pixels/s"] = benchmark::Counter(
      pixelsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PatternedSquare(benchmark::State& state) {
  FramebufferGraphics screen;
  screen.SetFillStyle(HatchFill, 2);
  screen.SetColor(2);
  const auto square = Block(0, 0, 450, 450);
  for (auto _ : state) {
    screen.FillPoly(square);
    // Makes the compiler treat the pixel writes as observed, so it cannot drop the painting.
    benchmark::ClobberMemory();
  }
  // A 450-pixel block has 451 pixels along each side.
  CountPixels(state, 451.0 * 451.0);
}
BENCHMARK(PatternedSquare);

void SmallBlocks(benchmark::State& state) {
  FramebufferGraphics screen;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      // Cycles the fill through styles 1 to 11 and colours 0 to 14, so no single pattern decides
      // the result.
      screen.SetFillStyle((i % 11) + 1, i % 15);
      screen.SetColor(i % 15);
      screen.FillPoly(Block((i * 37) % 440, (i * 53) % 440, 9, 6));
    }
    benchmark::ClobberMemory();
  }
  CountPixels(state, 10000.0 * 10 * 7);
}
BENCHMARK(SmallBlocks);

void Discs(benchmark::State& state) {
  FramebufferGraphics screen;
  double covered = 0;
  for (int i = 0; i < 1000; ++i) {
    const double r = 2 + i % 60;
    // The area of a disc is taken with half a pixel added to its radius; the sum is made before
    // the timed loop so that it costs nothing there.
    covered += 3.14159 * (r + 0.5) * (r + 0.5);
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // Radii run from 2 to 61 and must follow the same formula as the sum above, or the reported
      // rate drifts from what is drawn.
      const int r = 2 + i % 60;
      screen.SetFillStyle((i % 11) + 1, i % 15);
      screen.SetColor(i % 15);
      screen.FillEllipse(60 + (i * 41) % 380, 60 + (i * 29) % 360, r, r);
    }
    benchmark::ClobberMemory();
  }
  CountPixels(state, covered);
}
BENCHMARK(Discs);

void ReliefTriangles(benchmark::State& state) {
  // One panel's mesh at scale 1: cells 3 pixels across and 2.6 deep.
  FramebufferGraphics screen;
  for (auto _ : state) {
    int drawn = 0;
    // Rows go from the farthest, highest on the screen, to the nearest, so nearer cells paint over
    // those behind. All 31 x 31 cells make 1922 triangles, which stays under the cap of 2000.
    for (int w = 31; w >= 1 && drawn < 2000; --w) {
      for (int a = 1; a <= 31 && drawn < 2000; ++a, drawn += 2) {
        // One lift of 0 to 12 pixels serves all four corners, so each cell stays flat but sits at
        // its own height.
        const int lift = (a * w) % 13;
        const PolyPoint backLeft =
            P(20 + 3 * a + (3 * (w + 1)) / 2, 150 - (26 * (w + 1)) / 10 - lift);
        const PolyPoint backRight =
            P(23 + 3 * a + (3 * (w + 1)) / 2, 150 - (26 * (w + 1)) / 10 - lift);
        const PolyPoint frontRight = P(23 + 3 * a + (3 * w) / 2, 150 - (26 * w) / 10 - lift);
        const PolyPoint frontLeft = P(20 + 3 * a + (3 * w) / 2, 150 - (26 * w) / 10 - lift);
        const std::array<PolyPoint, 3> first = {backLeft, backRight, frontRight};
        const std::array<PolyPoint, 3> second = {backLeft, frontRight, frontLeft};
        screen.SetColor(3);
        screen.SetFillStyle(SolidFill, 0);
        screen.FillPoly(first);
        screen.SetColor(15);
        screen.SetFillStyle(SolidFill, 0);
        screen.FillPoly(second);
      }
    }
    benchmark::ClobberMemory();
  }
  // Two triangles make a cell of about 3 x 3 pixels with its outline.
  CountPixels(state, 1000.0 * 4 * 4);
}
BENCHMARK(ReliefTriangles);

void Labels(benchmark::State& state) {
  FramebufferGraphics screen;
  screen.SetColor(15);
  const std::string name = "Montpellier";
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) screen.OutTextXY((i * 13) % 560, (i * 7) % 470, name);
    benchmark::ClobberMemory();
  }
  // Counts the full 8 x 8 box of each character, not just the pixels its glyph sets: 11 letters
  // make 704 pixels a label.
  CountPixels(state, 1000.0 * 8 * 8 * static_cast<double>(name.size()));
}
BENCHMARK(Labels);

}  // namespace
