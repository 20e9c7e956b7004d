#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/BlockPrograms.h"
#include "apps/CellMapPrograms.h"
#include "apps/ProbePrograms.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/PngWriter.h"

namespace {

// Twenty nodes with arcs of uneven weights to every node (80 for
// treemap80), named like the nodes of a typed graph.
GraphStore DenseGraph(int nodeCount, int maxNodes) {
  GraphStore store(maxNodes, true);
  store.NodeCount = nodeCount;
  for (int i = 1; i <= nodeCount; ++i) {
    store.Names[static_cast<std::size_t>(i)].Assign("node" + std::to_string(i));
    for (int j = 1; j <= nodeCount; ++j) store.Weights(i, j) = (i * 7 + j * 3) % 5 + 1;
  }
  OrderNeighbours(store);
  return store;
}

// The program's picture of the dense graph from node 1, as its headless
// run leaves it in the framebuffer.
Framebuffer Picture(const ProgramTraits& traits) {
  const GraphStore store = DenseGraph(traits.MaxNodes, traits.MaxNodes);
  FramebufferGraphics screen;
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  traits.MakeView(store, PictureOptions{})->Draw(screen, 1);
  return screen.Pixels();
}

// Encoding the picture, as --png does at the end before writing it.
void BM_WritePng(benchmark::State& state, const ProgramTraits* traits) {
  const Framebuffer frame = Picture(*traits);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Result<std::vector<std::uint8_t>> png = EncodePng(frame);
    if (!png) {
      state.SkipWithError(png.Error().Reason.c_str());
      break;
    }
    bytes = png->size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_WritePng, treemap, &Treemap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePng, treemap80, &Treemap80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePng, treemap_plain, &TreemapPlain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePng, treemap_heat, &TreemapHeat)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePng, treemap_relief, &TreemapRelief)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePng, treemap_probe6, &TreemapProbe6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePng, treemap_probe3, &TreemapProbe3)->Unit(benchmark::kMillisecond);

}  // namespace
