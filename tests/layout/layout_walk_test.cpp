#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LayoutFixtures.h"
#include "WalkRecorder.h"
#include "layout/LayoutWalk.h"
#include "layout/RowTotals.h"

namespace {

void ExpectBlocks(const std::vector<RecordedBlock>& actual,
                  const std::vector<RecordedBlock>& expected, double tolerance) {
  ASSERT_GE(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RecordedBlock& a = actual[i];
    const RecordedBlock& e = expected[i];
    SCOPED_TRACE("block " + std::to_string(i + 1));
    EXPECT_EQ(a.Level, e.Level);
    EXPECT_EQ(a.Node, e.Node);
    EXPECT_NEAR(a.Block.x, e.Block.x, tolerance);
    EXPECT_NEAR(a.Block.y, e.Block.y, tolerance);
    EXPECT_NEAR(a.Block.width, e.Block.width, tolerance);
    EXPECT_NEAR(a.Block.height, e.Block.height, tolerance);
  }
}

WalkRecorder Walk(const GraphStore& store, int origin, const WalkRules& rules,
                  WalkTables* tables = nullptr) {
  WalkRecorder recorder;
  WalkTables local;
  LayoutWalk(store, origin, ComputeRowTotals(store), rules, recorder, tables ? *tables : local);
  return recorder;
}

TEST(LayoutWalk, WorkedExampleGivesTheFirstTwelveBlocks) {
  const WalkRecorder walk = Walk(WorkedExample(), 1, TreemapRules);
  EXPECT_EQ(walk.OriginSteps, 1);
  EXPECT_EQ(walk.Origin, 1);
  ExpectBlocks(walk.Blocks,
               {{1, 2, {0, 0, 300, 225}},
                {2, 3, {0, 0, 100, 225}},
                {3, 1, {0, 0, 100, 56}},
                {4, 2, {0, 0, 20, 37.33}},
                {5, 3, {0, 0, 20, 6}},
                {6, 1, {0, 0, 3, 6}},
                {4, 3, {0, 37.33, 20, 18.67}},
                {5, 1, {0, 37.33, 3, 18.67}},
                {6, 2, {0, 37.33, 3, 2}},
                {1, 3, {300, 0, 150, 225}},
                {2, 1, {300, 0, 150, 75}},
                {3, 2, {300, 0, 38, 50}}},
               0.005);
}

TEST(LayoutWalk, PlainWorkedExampleCoversWholeBlocks) {
  const WalkRecorder walk = Walk(WorkedExample(), 1, PlainRules);
  ExpectBlocks(walk.Blocks,
               {{1, 2, {0, 0, 450, 300}},
                {2, 3, {0, 0, 450, 300}},
                {3, 1, {0, 0, 450, 300}},
                {4, 2, {0, 0, 300, 300}}},
               1e-9);
  // The first level's second block follows the whole subtree of the first.
  int secondAtLevelOne = 0;
  for (const RecordedBlock& block : walk.Blocks) {
    if (block.Level == 1 && ++secondAtLevelOne == 2) {
      EXPECT_EQ(block.Node, 3);
      EXPECT_DOUBLE_EQ(block.Block.x, 0);
      EXPECT_DOUBLE_EQ(block.Block.y, 300);
      EXPECT_DOUBLE_EQ(block.Block.width, 450);
      EXPECT_DOUBLE_EQ(block.Block.height, 150);
    }
  }
  EXPECT_EQ(secondAtLevelOne, 2);
}

TEST(LayoutWalk, NodeWithoutWeightDrawsOnlyTheOrigin) {
  const GraphStore store = MakeGraph(20, {"solo"}, {});
  WalkTables tables;
  const WalkRecorder walk = Walk(store, 1, TreemapRules, &tables);
  EXPECT_EQ(walk.OriginSteps, 1);
  EXPECT_TRUE(walk.Blocks.empty());
  for (int level = 1; level <= MaxDepth; ++level) EXPECT_EQ(tables.LevelCursor[level], 2) << level;
  EXPECT_TRUE(WalkFinished(tables, 1));
}

TEST(LayoutWalk, SelfArcIsItsOwnChildUntilBlocksGetTooSmall) {
  const GraphStore store = MakeGraph(20, {"self"}, {{1, 1, 5}});
  // Each child region is the first 1 / (level + 2) of the longer side, rounded.
  ExpectBlocks(Walk(store, 1, TreemapRules).Blocks,
               {{1, 1, {0, 0, 450, 225}},
                {2, 1, {0, 0, 150, 225}},
                {3, 1, {0, 0, 150, 56}},
                {4, 1, {0, 0, 30, 56}},
                {5, 1, {0, 0, 30, 9}},
                {6, 1, {0, 0, 4, 9}}},
               1e-9);
  EXPECT_EQ(Walk(store, 1, TreemapRules).Blocks.size(), 6u);

  // Without the shortening the same square comes back at every drawn level;
  // level 10 is stepped onto and left without drawing.
  WalkTables tables;
  const WalkRecorder plain = Walk(store, 1, PlainRules, &tables);
  ASSERT_EQ(plain.Blocks.size(), 9u);
  for (int level = 1; level <= 9; ++level) {
    const RecordedBlock& block = plain.Blocks[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(block.Level, level);
    EXPECT_EQ(block.Block.width, 450);
    EXPECT_EQ(block.Block.height, 450);
  }
  EXPECT_TRUE(WalkFinished(tables, 1));
}

// A node with arcs of weight 2 to itself and 2 to another is one of its own
// children and gets half of the area; under the other node it comes back
// with its own row, not the origin's.
TEST(LayoutWalk, ANodeIsOneOfItsOwnChildrenWithItsShare) {
  const GraphStore store = MakeGraph(20, {"a", "b"}, {{1, 1, 2}, {1, 2, 2}, {2, 1, 1}});
  ExpectBlocks(Walk(store, 1, TreemapRules).Blocks,
               {{1, 2, {0, 0, 225, 225}}, {2, 1, {0, 0, 75, 225}}, {3, 2, {0, 0, 37.5, 56}}}, 1e-9);
  std::vector<RecordedBlock> levelOne;
  for (const RecordedBlock& block : Walk(store, 1, TreemapRules).Blocks) {
    if (block.Level == 1) levelOne.push_back(block);
  }
  ExpectBlocks(levelOne, {{1, 2, {0, 0, 225, 225}}, {1, 1, {225, 0, 225, 225}}}, 1e-9);
  EXPECT_EQ(levelOne.size(), 2u);
}

TEST(LayoutWalk, TwoNodeCycleAlternatesAlongThePath) {
  const GraphStore store = MakeGraph(20, {"A", "B"}, {{1, 2, 3}, {2, 1, 1}});
  const WalkRecorder walk = Walk(store, 1, TreemapRules);
  ASSERT_GE(walk.Blocks.size(), 4u);
  for (std::size_t i = 0; i < walk.Blocks.size(); ++i) {
    EXPECT_EQ(walk.Blocks[i].Level, static_cast<int>(i) + 1);
    EXPECT_EQ(walk.Blocks[i].Node, i % 2 == 0 ? 2 : 1);
  }
}

// The size test is strict: a strip exactly at the limit across is skipped
// (its weight still taken), a wider one is drawn.
TEST(LayoutWalk, SizeLimitIsStrict) {
  struct Case {
    WalkRules Rules;
    double Small;
    bool Drawn;
  };
  for (const Case c : {Case{TreemapRules, 1.0, false}, Case{TreemapRules, 1.01, true},
                       Case{PlainRules, 20.0, false}, Case{PlainRules, 21.0, true}}) {
    const GraphStore store =
        MakeGraph(20, {"o", "small", "big"}, {{1, 2, c.Small}, {1, 3, 450 - c.Small}});
    int levelOne = 0;
    for (const RecordedBlock& block : Walk(store, 1, c.Rules).Blocks) {
      if (block.Level != 1) continue;
      ++levelOne;
      if (block.Node == 2) {
        // The plain square is cut into horizontal strips, the half into vertical ones.
        EXPECT_NEAR(std::min(block.Block.width, block.Block.height), c.Small, 1e-9);
      }
    }
    EXPECT_EQ(levelOne, c.Drawn ? 2 : 1) << c.Small;
  }
}

// The budgets written out: the plain rule's 20 + 400 + 7 x 507 blocks of
// more than 20 x 20 pixels, the labelled rule's regions shrinking by about a
// third of 1 / (level + 2) at each level.
TEST(BlockBudget, BothRulesAtTwentyAndEightyNodes) {
  struct Case {
    WalkRules Rules;
    int Nodes;
    long Budget;
  };
  for (const Case c :
       {Case{TreemapRules, 20, 13515}, Case{TreemapRules, 80, 26576}, Case{PlainRules, 20, 3969},
        Case{PlainRules, 80, 4136}, Case{CellMapRules, 20, 57026}}) {
    EXPECT_EQ(BlockBudget(c.Rules, c.Nodes), c.Budget)
        << c.Nodes << " nodes, limit " << c.Rules.SizeLimit;
  }
}

TEST(LayoutWalk, EightyNodesRunTheCursorsToEightyOne) {
  GraphStore store(80, true);
  store.NodeCount = 80;
  for (int i = 1; i <= 80; ++i) {
    for (int j = 1; j <= 80; ++j) store.Weights(i, j) = 1;
  }
  OrderNeighbours(store);
  WalkTables tables;
  const WalkRecorder walk = Walk(store, 1, TreemapRules, &tables);
  // Every one of the 80 positions at level 1 gets a strip 5.625 wide; ties
  // go to the higher node, so node 80 comes first and node 1 last.
  std::vector<int> levelOne;
  for (const RecordedBlock& block : walk.Blocks) {
    if (block.Level == 1) levelOne.push_back(block.Node);
  }
  ASSERT_EQ(levelOne.size(), 80u);
  EXPECT_EQ(levelOne.front(), 80);
  EXPECT_EQ(levelOne.back(), 1);
  for (int level = 1; level <= 9; ++level) EXPECT_EQ(tables.LevelCursor[level], 81) << level;
  EXPECT_TRUE(WalkFinished(tables, 80));
}

}  // namespace

namespace {

// One node whose arcs cancel out to a small total blows its first child's
// strip up a million times; the other nodes then have all their children
// drawn at every level below. The walk stops at the first block beyond its
// budget instead of running through 20 to the 8th blocks.
TEST(LayoutWalk, BlownUpStripsEndAtTheBlockBudget) {
  GraphStore store(20, true);
  store.NodeCount = 20;
  store.Weights(1, 2) = 1e6;
  store.Weights(1, 3) = -1e6 + 1;
  for (int i = 2; i <= 20; ++i) {
    for (int j = 1; j <= 20; ++j) store.Weights(i, j) = 1;
  }
  OrderNeighbours(store);
  for (const WalkRules& rules : {TreemapRules, PlainRules, CellMapRules}) {
    WalkTables tables;
    const WalkRecorder walk = Walk(store, 1, rules, &tables);
    EXPECT_EQ(static_cast<long>(walk.Blocks.size()), BlockBudget(rules, 20) + 1);
    EXPECT_TRUE(WalkFinished(tables, 20));
  }
}

// Pictures that draw every block the budget allows: every path is drawn at
// every level. They must end by the walk's own steps, whose last one steps
// onto level 10 and leaves its cursor at 1; a cut walk marks it exhausted.
TEST(LayoutWalk, PicturesAtTheBudgetAreNotCut) {
  struct Case {
    int Nodes;
    WalkRules Rules;
  };
  for (const Case c : {Case{1, PlainRules}, Case{1, CellMapRules}, Case{2, CellMapRules}}) {
    GraphStore store(20, true);
    store.NodeCount = c.Nodes;
    for (int i = 1; i <= c.Nodes; ++i) {
      for (int j = 1; j <= c.Nodes; ++j) store.Weights(i, j) = 1;
    }
    OrderNeighbours(store);
    WalkTables tables;
    const long drawn = static_cast<long>(Walk(store, 1, c.Rules, &tables).Blocks.size());
    SCOPED_TRACE(std::to_string(c.Nodes) + " nodes, limit " + std::to_string(c.Rules.SizeLimit));
    EXPECT_EQ(drawn, BlockBudget(c.Rules, c.Nodes));
    EXPECT_EQ(tables.LevelCursor[MaxDepth], 1);
    EXPECT_TRUE(WalkFinished(tables, c.Nodes));
  }
}

// With non-negative weights the budget is out of reach: a complete graph
// with equal weights fills every level as far as the size limit allows.
TEST(LayoutWalk, BudgetLeavesRoomForEveryPicture) {
  for (const int n : {3, 20, 80}) {
    GraphStore store(80, true);
    store.NodeCount = n;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) store.Weights(i, j) = 1;
    }
    OrderNeighbours(store);
    for (const WalkRules& rules : {TreemapRules, PlainRules, CellMapRules}) {
      const long drawn = static_cast<long>(Walk(store, 1, rules).Blocks.size());
      EXPECT_LT(drawn, BlockBudget(rules, n)) << n << " nodes, limit " << rules.SizeLimit;
    }
  }
}

}  // namespace
