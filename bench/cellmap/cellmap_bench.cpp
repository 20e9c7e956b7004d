#include <benchmark/benchmark.h>

#include <string>

#include "cellmap/CellMap.h"
#include "cellmap/HeatMap.h"
#include "cellmap/ReliefField.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "layout/RowTotals.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "support/NullScreen.h"

namespace {

// Twenty nodes, each with arcs of uneven weights to every node, so the
// walk goes nine levels deep and fills many cells for every node.
GraphStore DenseGraph() {
  GraphStore store(20, true);
  store.NodeCount = 20;
  for (int i = 1; i <= 20; ++i) {
    store.Names[static_cast<std::size_t>(i)].Assign("node" + std::to_string(i));
    for (int j = 1; j <= 20; ++j) store.Weights(i, j) = (i * 7 + j * 3) % 5 + 1;
  }
  OrderNeighbours(store);
  return store;
}

int FilledCells(const GraphStore& store, int gridSize) {
  NullScreen screen;
  CellMap cellMap(gridSize);
  CellMapWalk(store, screen, 1, ComputeRowTotals(store), cellMap);
  int filled = 0;
  for (int i = 1; i <= gridSize; ++i) {
    for (int j = 1; j <= gridSize; ++j) filled += cellMap(i, j) != 0;
  }
  return filled;
}

// The views as a user sees them: drawn into the framebuffer.
void BM_HeatViewDrawn(benchmark::State& state) {
  const GraphStore store = DenseGraph();
  FramebufferGraphics screen;
  for (auto _ : state) benchmark::DoNotOptimize(DrawHeatView(store, screen, 1));
}
BENCHMARK(BM_HeatViewDrawn)->Unit(benchmark::kMillisecond);

void BM_ReliefViewDrawn(benchmark::State& state) {
  const GraphStore store = DenseGraph();
  FramebufferGraphics screen;
  for (auto _ : state) benchmark::DoNotOptimize(DrawReliefView(store, screen, 1));
}
BENCHMARK(BM_ReliefViewDrawn)->Unit(benchmark::kMillisecond);

// The views' own work, into a screen that draws nothing.
void BM_HeatView(benchmark::State& state) {
  const GraphStore store = DenseGraph();
  NullScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(DrawHeatView(store, screen, 1));
  state.counters["cells"] = FilledCells(store, HeatGridSize);
}
BENCHMARK(BM_HeatView)->Unit(benchmark::kMillisecond);

void BM_ReliefView(benchmark::State& state) {
  const GraphStore store = DenseGraph();
  NullScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(DrawReliefView(store, screen, 1));
  state.counters["cells"] = FilledCells(store, ReliefGridSize);
}
BENCHMARK(BM_ReliefView)->Unit(benchmark::kMillisecond);

// Every cell of the heat grid held, by nodes 1 to 20 in turn.
void BM_HeatFieldFullMap(benchmark::State& state) {
  CellMap cellMap(HeatGridSize);
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) {
      cellMap(i, j) = static_cast<std::int16_t>((i * HeatGridSize + j) % 20 + 1);
    }
  }
  for (auto _ : state) {
    HeatGrid heatField;
    for (int k = 1; k <= 20; ++k) AddNodeInfluence(cellMap, k, heatField);
    benchmark::DoNotOptimize(heatField);
  }
}
BENCHMARK(BM_HeatFieldFullMap)->Unit(benchmark::kMillisecond);

// The heaviest node any map can hold: every one of the 1024 cells.
void BM_SpreadNodeReliefFullMap(benchmark::State& state) {
  CellMap cellMap(ReliefGridSize);
  for (int i = 1; i <= ReliefGridSize; ++i) {
    for (int j = 1; j <= ReliefGridSize; ++j) cellMap(i, j) = 1;
  }
  for (auto _ : state) benchmark::DoNotOptimize(SpreadNodeRelief(cellMap, 1));
}
BENCHMARK(BM_SpreadNodeReliefFullMap)->Unit(benchmark::kMillisecond);

}  // namespace
