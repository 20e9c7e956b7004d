#include <benchmark/benchmark.h>

#include <string>

#include "cellmap/CellMapView.h"
#include "grapheditor/program/StartChoices.h"
#include "layout/BlockView.h"
#include "support/NullScreen.h"

namespace {

// The example road network, as the programs load it.
GraphStore CityRoads() {
  GraphStore store(20, true);
  LoadGivenGraph(store, std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra");
  return store;
}

// Explore mode's picture: the view's drawing with the record the hit test
// reads, against the drawing alone.
void BM_ExploreBlockPicture(benchmark::State& state) {
  const GraphStore store = CityRoads();
  NullScreen screen;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawBlockPicture(store, screen, 1));
  }
}
BENCHMARK(BM_ExploreBlockPicture)->Unit(benchmark::kMicrosecond);

void BM_ExploreReliefPicture(benchmark::State& state) {
  const GraphStore store = CityRoads();
  NullScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(DrawReliefPicture(store, screen, 1));
}
BENCHMARK(BM_ExploreReliefPicture)->Unit(benchmark::kMillisecond);

// A click to another origin and back, as the explore view draws them: the
// nodes' reliefs of both pictures are kept from one to the next.
void BM_ExploreReliefBackAndForth(benchmark::State& state) {
  const GraphStore store = CityRoads();
  NullScreen screen;
  const std::unique_ptr<View> view = ReliefView(store, {});
  int origin = 1;
  for (auto _ : state) {
    view->Draw(screen, origin);
    origin = origin == 1 ? 3 : 1;
  }
}
BENCHMARK(BM_ExploreReliefBackAndForth)->Unit(benchmark::kMillisecond);

void BM_ReliefViewOfCityRoads(benchmark::State& state) {
  const GraphStore store = CityRoads();
  NullScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(DrawReliefView(store, screen, 1));
}
BENCHMARK(BM_ReliefViewOfCityRoads)->Unit(benchmark::kMillisecond);

// One pointer position's bar text, across the picture.
void BM_BlockHover(benchmark::State& state) {
  const GraphStore store = CityRoads();
  NullScreen screen;
  const BlockPicture picture = DrawBlockPicture(store, screen, 1);
  const RowTotals totals = ComputeRowTotals(store);
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BlockHover(store, totals, picture, x, x * 3 % 450));
    x = (x + 7) % 450;
  }
}
BENCHMARK(BM_BlockHover)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The relief's bar at one pointer position: the triangles are searched
// from the last drawn.
void BM_ReliefHover(benchmark::State& state) {
  const GraphStore store = CityRoads();
  NullScreen screen;
  const ReliefPicture picture = DrawReliefPicture(store, screen, 1);
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReliefHover(store, picture, x, x * 3 % 480));
    x = (x + 7) % 640;
  }
}
BENCHMARK(BM_ReliefHover)->Unit(benchmark::kMicrosecond);

}  // namespace
