#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "grapheditor/view/View.h"
#include "layout/BlockView.h"
#include "layout/LayoutWalk.h"
#include "layout/RowTotals.h"
#include "platform/graphics/FramebufferGraphics.h"

// Allocations made by the program, so the walk can show that it makes none.
static long allocations = 0;

// All kept out of line: inlined into their callers, malloc and free would look
// to the optimiser like a mismatch with the operator new and delete around them.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// Every arc weighted, with weights that differ so the strips differ.
GraphStore CompleteGraph(int nodes) {
  GraphStore store(nodes <= 20 ? 20 : 80, true);
  store.NodeCount = nodes;
  for (int i = 1; i <= nodes; ++i) {
    store.Names[static_cast<std::size_t>(i)].Assign("node" + std::to_string(i));
    for (int j = 1; j <= nodes; ++j) store.Weights(i, j) = 1 + (i * 7 + j * 3) % 5;
  }
  OrderNeighbours(store);
  return store;
}

// Counts the blocks and draws nothing, so the walk's own cost shows.
class CountingSink : public WalkSink {
 public:
  void OriginStep(int) override {}
  void BlockStep(int, int, const Rect&) override { ++Blocks; }
  long Blocks = 0;
};

// cuts is the number of SplitRegion calls of one walk.
void WalkOnly(benchmark::State& state, const WalkRules& rules, SiblingScan scan) {
  const GraphStore store = CompleteGraph(static_cast<int>(state.range(0)));
  const RowTotals totals = ComputeRowTotals(store);
  long blocks = 0;
  long walkAllocations = 0;
  WalkTables tables;
  for (auto _ : state) {
    CountingSink sink;
    const long before = allocations;
    LayoutWalk(store, 1, totals, rules, sink, tables, scan);
    walkAllocations += allocations - before;
    blocks += sink.Blocks;
    benchmark::DoNotOptimize(sink.Blocks);
  }
  state.counters["allocations"] = static_cast<double>(walkAllocations);
  state.counters["cuts"] = static_cast<double>(tables.Cuts);
  state.counters["blocks"] = static_cast<double>(blocks) / static_cast<double>(state.iterations());
  state.counters["blocks/s"] =
      benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsRate);
}

void WholePicture(benchmark::State& state, bool plain, const WalkRules& rules) {
  const GraphStore store = CompleteGraph(static_cast<int>(state.range(0)));
  FramebufferGraphics screen;
  CountingSink counter;
  LayoutWalk(store, 1, ComputeRowTotals(store), rules, counter);
  for (auto _ : state) {
    DrawBlockPicture(store, screen, 1, {}, plain);
    benchmark::ClobberMemory();
  }
  const double blocks = static_cast<double>(counter.Blocks * state.iterations());
  state.counters["blocks"] = static_cast<double>(counter.Blocks);
  state.counters["blocks/s"] = benchmark::Counter(blocks, benchmark::Counter::kIsRate);
}

void BM_WalkTreemap(benchmark::State& state) {
  WalkOnly(state, TreemapRules, SiblingScan::UntilHidden);
}
void BM_WalkPlain(benchmark::State& state) {
  WalkOnly(state, PlainRules, SiblingScan::UntilHidden);
}
void BM_WalkCellMap(benchmark::State& state) {
  WalkOnly(state, CellMapRules, SiblingScan::UntilHidden);
}
// The walk that tries every sibling, for comparison.
void BM_WalkTreemapEverySibling(benchmark::State& state) {
  WalkOnly(state, TreemapRules, SiblingScan::Every);
}
void BM_PictureTreemap(benchmark::State& state) { WholePicture(state, false, TreemapRules); }
void BM_PicturePlain(benchmark::State& state) { WholePicture(state, true, PlainRules); }

BENCHMARK(BM_WalkTreemap)->Arg(20)->Arg(80);
BENCHMARK(BM_WalkPlain)->Arg(20)->Arg(80);
BENCHMARK(BM_WalkCellMap)->Arg(20);
BENCHMARK(BM_WalkTreemapEverySibling)->Arg(20)->Arg(80);
BENCHMARK(BM_PictureTreemap)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePlain)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
