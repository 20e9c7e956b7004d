/*
 * Times the disc view on a dense graph at depths six and three: drawing, redrawing into pixels,
 * listing the pieces and finding the path under a pointer. Graph and totals are built before each
 * timed loop, so only the named work is measured.
 */
#include <benchmark/benchmark.h>

#include "platform/graphics/FramebufferGraphics.h"
#include "probe/ProbeLayout.h"
#include "probe/ProbeView.h"
#include "support/NullScreen.h"

namespace {

// Twenty nodes, every arc weighted, the weights of a row all different.
GraphStore CompleteGraph() {
  GraphStore store(20, false);
  store.NodeCount = 20;
  for (int j = 1; j <= 20; ++j) {
    // The remainder repeats every 11 columns, and the 0.1 * k term separates the repeats: in row
    // 1, columns 1 and 12 both leave 10 but weigh 11.1 and 12.2.
    for (int k = 1; k <= 20; ++k) store.Weights(j, k) = 1 + (j * 7 + k * 3) % 11 + 0.1 * k;
  }
  return store;
}

void BM_DrawProbeView(benchmark::State& state) {
  const GraphStore store = CompleteGraph();
  const SquareTotals totals = ComputeSquareTotals(store);
  const int depth = static_cast<int>(state.range(0));
  NullScreen screen;
  ProbeWalkCount count;
  for (auto _ : state) {
    count = DrawProbeView(store, screen, 1, totals, depth);
    benchmark::DoNotOptimize(count);
  }
  // The counts are those of the last draw; the input is the same for each iteration.
  state.counters["visits"] = static_cast<double>(count.Visits);
  state.counters["discs"] = static_cast<double>(count.DiscsDrawn);
}
BENCHMARK(BM_DrawProbeView)->Arg(6)->Arg(3)->Unit(benchmark::kMillisecond);

// A redraw after a click, rasterised into the framebuffer.
void BM_RedrawIntoFramebuffer(benchmark::State& state) {
  const GraphStore store = CompleteGraph();
  const SquareTotals totals = ComputeSquareTotals(store);
  FramebufferGraphics screen;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        DrawProbeView(store, screen, 1, totals, static_cast<int>(state.range(0))));
  }
}
BENCHMARK(BM_RedrawIntoFramebuffer)->Arg(6)->Arg(3)->Unit(benchmark::kMillisecond);

// The first arrow key's work: every disc of the picture with its bar text.
void BM_ProbePieces(benchmark::State& state) {
  const GraphStore store = CompleteGraph();
  const SquareTotals totals = ComputeSquareTotals(store);
  const int depth = static_cast<int>(state.range(0));
  NullScreen screen;
  const ProbePicture picture =
      DrawProbeRecord(store, screen, totals, 1, depth == 6 ? Probe6 : Probe3);
  for (auto _ : state) benchmark::DoNotOptimize(ProbePieces(store, totals, picture, depth));
  state.counters["discs"] = static_cast<double>(picture.Discs.size());
}
BENCHMARK(BM_ProbePieces)->Arg(6)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LocatePath(benchmark::State& state) {
  const GraphStore store = CompleteGraph();
  const SquareTotals totals = ComputeSquareTotals(store);
  const int depth = static_cast<int>(state.range(0));
  ProbePath path{};
  int step = 0;
  for (auto _ : state) {
    // Sweep the pointer over the whole screen, one movement per iteration.
    ++step;
    // Steps run along a row of 80 positions, then down 60 rows, and start over after 4800; step 85
    // asks for (5, 1).
    LocatePath(store, totals, step % 80, (step / 80) % 60, 1, depth, path);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_LocatePath)->Arg(6)->Arg(3);

}  // namespace
