#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/RegionSplit.h"
#include "layout/RowTotals.h"

namespace {

// One level-1 cut of the strip of node 2 off the free part of the origin 1.
struct SplitCase {
  const char* Name;
  double FreeWidth, FreeHeight, Remaining, Weight;
  RealPoint Corner;
  double BlockWidth, BlockHeight;
  RealPoint NewCorner;
  double NewFreeWidth, NewFreeHeight;
};

class SplitCut : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCut, GivesTheStripAndMovesTheCorner) {
  const SplitCase& c = GetParam();
  GraphStore store = MakeGraph(20, {"a", "b"}, {{1, 2, c.Weight}});
  LevelIndexTable pathNodes{};
  pathNodes[1] = 2;
  RemainingWeightTable remaining{};
  remaining[1][1] = c.Remaining;
  LevelTable freeWidth{};
  LevelTable freeHeight{};
  freeWidth[1] = c.FreeWidth;
  freeHeight[1] = c.FreeHeight;
  double blockHeight = -1, blockWidth = -1;
  RealPoint blockCorner{-1, -1};
  RealPoint corner = c.Corner;

  SplitRegion(store.Weights, pathNodes, remaining, 1, 1, freeHeight, freeWidth, blockHeight,
              blockWidth, blockCorner, corner);

  EXPECT_DOUBLE_EQ(blockWidth, c.BlockWidth);
  EXPECT_DOUBLE_EQ(blockHeight, c.BlockHeight);
  EXPECT_DOUBLE_EQ(blockCorner.x, c.Corner.x);
  EXPECT_DOUBLE_EQ(blockCorner.y, c.Corner.y);
  EXPECT_DOUBLE_EQ(corner.x, c.NewCorner.x);
  EXPECT_DOUBLE_EQ(corner.y, c.NewCorner.y);
  EXPECT_DOUBLE_EQ(freeWidth[1], c.NewFreeWidth);
  EXPECT_DOUBLE_EQ(freeHeight[1], c.NewFreeHeight);
  // The split only reads the remaining weight; the walk decreases it.
  EXPECT_EQ(remaining[1][1], c.Remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCut,
    testing::Values(
        SplitCase{"WideRegionGivesVerticalStrip",
                  450,
                  225,
                  4,
                  1,
                  {0, 0},
                  112.5,
                  225,
                  {112.5, 0},
                  337.5,
                  225},
        SplitCase{"SquareIsCutHorizontally", 100, 100, 4, 1, {10, 20}, 100, 25, {10, 45}, 100, 75},
        SplitCase{"TallRegionGivesHorizontalStrip", 50, 80, 2, 1, {0, 0}, 50, 40, {0, 40}, 50, 40},
        SplitCase{"FloorItselfStillDivides",
                  450,
                  225,
                  0.001,
                  0.0005,
                  {0, 0},
                  225,
                  225,
                  {225, 0},
                  225,
                  225},
        SplitCase{
            "BelowFloorGivesNoLength", 450, 225, 0.0009, 0.0005, {0, 0}, 0, 225, {0, 0}, 450, 225},
        SplitCase{
            "NegativeRemainderGivesNoLength", 450, 225, -3, 1, {5, 0}, 0, 225, {5, 0}, 450, 225},
        SplitCase{
            "WeightZeroLeavesCorner", 450, 225, 4, 0, {112.5, 0}, 0, 225, {112.5, 0}, 450, 225},
        SplitCase{
            "LastChildTakesTheRest", 337.5, 225, 3, 3, {112.5, 0}, 337.5, 225, {450, 0}, 0, 225}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.Name); });

TEST(RowTotals, SumRowsOverTheGraphsColumnsIncludingTheSelfArc) {
  GraphStore store = MakeGraph(20, {"a", "b", "c"}, {{1, 1, 2}, {1, 2, 2}, {2, 3, 0.5}});
  // Weights beyond NodeCount are not part of the graph.
  store.Weights(1, 4) = 100;
  const RowTotals totals = ComputeRowTotals(store);
  EXPECT_EQ(totals[1], 4);
  EXPECT_EQ(totals[2], 0.5);
  EXPECT_EQ(totals[3], 0);
  EXPECT_EQ(totals[4], 0);
}

// A node that is one of its own children gets its share of the area like
// any other child: half of it, for weights 2 to itself and 2 to another.
TEST(RegionSplit, SelfArcAtLevelTwoUsesThePathParent) {
  GraphStore store = MakeGraph(20, {"a", "b"}, {{1, 1, 2}, {1, 2, 2}, {2, 1, 1}});
  const RowTotals totals = ComputeRowTotals(store);
  LevelIndexTable pathNodes{};
  pathNodes[1] = 1;
  pathNodes[2] = 1;
  RemainingWeightTable remaining{};
  remaining[1][2] = totals[1];
  // The origin's row would give a different share; level 2 must read node 1's.
  remaining[2][2] = 1000;
  LevelTable freeWidth{}, freeHeight{};
  freeWidth[2] = 60;
  freeHeight[2] = 200;
  double blockHeight = 0, blockWidth = 0;
  RealPoint blockCorner, corner{0, 0};
  SplitRegion(store.Weights, pathNodes, remaining, 2, 2, freeHeight, freeWidth, blockHeight,
              blockWidth, blockCorner, corner);
  EXPECT_DOUBLE_EQ(blockHeight, 100);
  EXPECT_DOUBLE_EQ(blockWidth, 60);
}

// The strips of 2, 1 and 1 out of 4 keep their areas while the direction of
// the cut changes from vertical to horizontal and back.
TEST(RegionSplit, AreasStayProportionalWhenTheDirectionChanges) {
  GraphStore store = MakeGraph(20, {"a", "b", "c", "d"}, {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}});
  LevelIndexTable pathNodes{};
  RemainingWeightTable remaining{};
  remaining[1][1] = 4;
  LevelTable freeWidth{}, freeHeight{};
  freeWidth[1] = 450;
  freeHeight[1] = 225;
  RealPoint corner{0, 0};
  struct Block {
    double x, y, width, height;
  };
  const Block expected[] = {{0, 0, 225, 225}, {225, 0, 225, 112.5}, {225, 112.5, 225, 112.5}};
  for (int child = 2; child <= 4; ++child) {
    pathNodes[1] = child;
    double blockHeight = 0, blockWidth = 0;
    RealPoint blockCorner;
    SplitRegion(store.Weights, pathNodes, remaining, 1, 1, freeHeight, freeWidth, blockHeight,
                blockWidth, blockCorner, corner);
    remaining[1][1] -= store.Weights(1, child);
    const Block& e = expected[child - 2];
    EXPECT_DOUBLE_EQ(blockCorner.x, e.x) << child;
    EXPECT_DOUBLE_EQ(blockCorner.y, e.y) << child;
    EXPECT_DOUBLE_EQ(blockWidth, e.width) << child;
    EXPECT_DOUBLE_EQ(blockHeight, e.height) << child;
  }
}

}  // namespace
