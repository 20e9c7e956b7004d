#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "cellmap/CellMap.h"
#include "grapheditor/graph/Real48.h"
#include "layout/BlockDrawingSink.h"
#include "layout/BlockView.h"
#include "layout/HiddenSiblings.h"
#include "layout/LayoutWalk.h"
#include "layout/RowTotals.h"
#include "support/RecordingScreen.h"

namespace {

struct Rules {
  const char* Name;
  WalkRules Walk;
  bool Drawn;
  bool Labels;
};

constexpr Rules AllRules[] = {{"labelled", TreemapRules, true, true},
                              {"plain", PlainRules, true, false},
                              {"cell map", CellMapRules, false, false}};

// Everything a walk gives out: the blocks with their exact bits, the call
// log of the view that draws them, and the cell maps of both grid sizes.
struct WalkOutput {
  std::string Blocks;
  std::string Log;
  std::vector<std::int16_t> Cells;
  long Cuts = 0;
};

class OutputSink : public WalkSink {
 public:
  OutputSink(const GraphStore& store, const Rules& rules, WalkOutput& out)
      : drawing_(store, screen_, rules.Labels ? BlockLabels::Specified : BlockLabels::None),
        drawn_(rules.Drawn),
        out_(out) {}

  void OriginStep(int origin) override {
    out_.Blocks += "origin ";
    out_.Blocks += std::to_string(origin);
    out_.Blocks += '\n';
    if (drawn_) drawing_.OriginStep(origin);
  }
  void BlockStep(int level, int node, const Rect& block) override {
    out_.Blocks += std::to_string(level);
    out_.Blocks += ' ';
    out_.Blocks += std::to_string(node);
    for (const double value : {block.x, block.y, block.width, block.height}) {
      std::uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      out_.Blocks += ' ';
      out_.Blocks += std::to_string(bits);
    }
    out_.Blocks += '\n';
    if (drawn_) {
      drawing_.BlockStep(level, node, block);
    } else {
      RecordCell(heat_, level, node, block);
      RecordCell(relief_, level, node, block);
    }
  }
  void Finish() {
    out_.Log = screen_.Log();
    for (const CellMap* map : {&heat_, &relief_}) {
      for (int i = 1; i <= map->GridSize; ++i) {
        for (int j = 1; j <= map->GridSize; ++j) out_.Cells.push_back((*map)(i, j));
      }
    }
  }

 private:
  RecordingScreen screen_;
  BlockDrawingSink drawing_;
  bool drawn_;
  CellMap heat_{30};
  CellMap relief_{32};
  WalkOutput& out_;
};

WalkOutput Walk(const GraphStore& store, int origin, const Rules& rules, SiblingScan scan) {
  WalkOutput out;
  OutputSink sink(store, rules, out);
  WalkTables tables;
  LayoutWalk(store, origin, ComputeRowTotals(store), rules.Walk, sink, tables, scan);
  sink.Finish();
  out.Cuts = tables.Cuts;
  return out;
}

// Both walks of every rule set; the cuts of the early-ending walks are
// added to early, those of the full walks to full.
void ExpectSameWalks(const GraphStore& store, int origin, long& early, long& full) {
  for (const Rules& rules : AllRules) {
    SCOPED_TRACE(std::string(rules.Name) + " rules, origin " + std::to_string(origin));
    const WalkOutput every = Walk(store, origin, rules, SiblingScan::Every);
    const WalkOutput until = Walk(store, origin, rules, SiblingScan::UntilHidden);
    EXPECT_EQ(until.Blocks, every.Blocks);
    EXPECT_EQ(until.Log, every.Log);
    EXPECT_EQ(until.Cells, every.Cells);
    EXPECT_LE(until.Cuts, every.Cuts);
    early += until.Cuts;
    full += every.Cuts;
  }
}

// Weights as the editor stores them: 6-byte reals.
double Stored(double value) { return *RoundToReal48(value); }

// A graph of 1 to 80 nodes in one of several weight styles, with some rows
// left empty and self-arcs as likely as any other arc.
GraphStore RandomGraph(std::mt19937_64& random) {
  const int nodes = 1 + static_cast<int>(random() % 80);
  GraphStore store(nodes <= 20 ? 20 : 80, true);
  store.NodeCount = nodes;
  const double densities[] = {0.03, 0.1, 0.3, 0.7, 1.0};
  const double density = densities[random() % 5];
  const int style = static_cast<int>(random() % 6);
  const auto uniform = [&random] { return static_cast<double>(random() % 1000000) / 1e6; };
  for (int i = 1; i <= nodes; ++i) {
    // Appended, not concatenated: an optimised g++ sees a false overlap in
    // the concatenation.
    std::string name = "n";
    name += std::to_string(i);
    store.Names[static_cast<std::size_t>(i)].Assign(name);
    if (random() % 10 == 0) continue;
    for (int j = 1; j <= nodes; ++j) {
      if (uniform() >= density) continue;
      double weight = 0;
      switch (style) {
        case 0:
          weight = 1.0 + static_cast<double>(random() % 5);
          break;
        case 1:
          weight = 1.0;
          break;
        case 2:
          weight = Stored(static_cast<double>(random() % 10000) / 100.0);
          break;
        case 3:
          weight = Stored(std::pow(10.0, -4.0 + 13.0 * uniform()));
          break;
        case 4:
          weight = Stored(0.0005 + 0.01 * uniform());
          break;
        default:
          weight = random() % 3 == 0 ? 0.0 : Stored(1.0 + 99.0 * uniform());
      }
      store.Weights(i, j) = weight;
    }
  }
  OrderNeighbours(store);
  return store;
}

// 500 random graphs in five shards of 100, so that the shards run side by
// side.
class RandomGraphs : public testing::TestWithParam<int> {};

TEST_P(RandomGraphs, EndingLevelsEarlyGivesTheSameWalks) {
  std::mt19937_64 random(20240613 + static_cast<unsigned>(GetParam()));
  long early = 0;
  long full = 0;
  for (int graph = 1; graph <= 100; ++graph) {
    const GraphStore store = RandomGraph(random);
    const int origin = 1 + static_cast<int>(random() % static_cast<unsigned>(store.NodeCount));
    SCOPED_TRACE("graph " + std::to_string(graph) + ", " + std::to_string(store.NodeCount) +
                 " nodes");
    ExpectSameWalks(store, origin, early, full);
    if (testing::Test::HasFailure()) break;
  }
  // The walks do end levels early.
  EXPECT_LT(early * 4, full);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomGraphs, testing::Range(0, 5));

GraphStore Complete(int nodes, double (*weight)(int, int)) {
  GraphStore store(nodes <= 20 ? 20 : 80, true);
  store.NodeCount = nodes;
  for (int i = 1; i <= nodes; ++i) {
    for (int j = 1; j <= nodes; ++j) store.Weights(i, j) = weight(i, j);
  }
  OrderNeighbours(store);
  return store;
}

// Hand-made graphs where ending a level at its first small block, or on a
// bound that rounding breaks, would lose blocks; and graphs where the bound
// cannot be trusted, whose walks must try every sibling.
TEST(SiblingScan, SameWalksWhereTheBoundIsTightOrRefused) {
  struct Case {
    const char* Name;
    GraphStore Store;
    bool Bounded;
  };
  const std::vector<Case> cases = {
      // The plain square's first 13 strips, 15 to 19.5 pixels across, are
      // too thin to draw, yet large in area; the 14th and later are drawn.
      {"thin strips before drawn ones", Complete(30, [](int, int) { return 1.0; }), true},
      // Strips of 4500 square pixels each: the first 34 are too thin to
      // draw, the last 11 are drawn.
      {"long strips too thin to draw", Complete(45, [](int, int) { return 1.0; }), true},
      {"a tail of zero weights", Complete(80, [](int, int j) { return j <= 3 ? 2.0 : 0.0; }), true},
      // One heavy arc and a long tail of light ones, whose remaining weight
      // is a small residue of the heavy one.
      {"heavy arc, light tail",
       Complete(80, [](int i, int j) { return j == i ? 1e9 : Stored(0.1 * j); }), true},
      {"weights near the floor",
       Complete(20, [](int i, int j) { return Stored(0.0009 + 0.0001 * ((i + j) % 3)); }), true},
      {"a negative weight",
       MakeGraph(20, {"a", "b", "c"}, {{1, 2, 3}, {1, 3, 2}, {2, 1, 1}, {3, 3, -0.5}}), false},
      {"a weight above the bound",
       Complete(20, [](int i, int j) { return i == j ? 1e13 : 1.0 + (i * j) % 4; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SiblingsBoundedByOrder(c.Store, ComputeRowTotals(c.Store)), c.Bounded);
    long early = 0;
    long full = 0;
    for (const int origin : {1, 2}) ExpectSameWalks(c.Store, origin, early, full);
    if (c.Bounded) {
      EXPECT_LT(early, full);
    } else {
      EXPECT_EQ(early, full);
    }
  }
}

TEST(SiblingScan, ThinStripsComeBeforeDrawnBlocksInTheirLevel) {
  const GraphStore store = Complete(30, [](int, int) { return 1.0; });
  const WalkOutput walk = Walk(store, 1, AllRules[1], SiblingScan::UntilHidden);
  // Strips from 15 to 19.5 pixels across, in turn along y and x, are too
  // thin to draw; the first block drawn is the 14th of the level, 20.4 x 331.
  const std::size_t origin = walk.Log.find("FillPoly");
  EXPECT_EQ(walk.Log.substr(walk.Log.find("FillPoly", origin + 1), 42),
            "FillPoly 4 103 119 124 119 124 450 103 450");
}

// treemap80's complete graph: the full walk cuts 124,240 blocks to draw
// 1,552 of them.
TEST(SiblingScan, CompleteEightyNodeGraphCutsFewBlocksBeyondTheDrawnOnes) {
  const GraphStore store = Complete(80, [](int i, int j) { return 1.0 + (i * 7 + j * 3) % 5; });
  const WalkOutput full = Walk(store, 1, AllRules[0], SiblingScan::Every);
  const WalkOutput early = Walk(store, 1, AllRules[0], SiblingScan::UntilHidden);
  EXPECT_EQ(full.Cuts, 124240);
  EXPECT_EQ(early.Log, full.Log);
  EXPECT_LT(early.Cuts, 8000);
}

}  // namespace
