/*
 * Tests the map that notes which node's block has its corner in each cell of a 30 or 32 wide grid.
 * The cases go from the single coordinate (CellIndex) to one block (RecordCell) and then to the
 * whole layout walk (CellMapWalk), whose result is read back as a list of filled cells. Graphs
 * with negative weights push blocks off the 450-unit square to show that the map stays within its
 * bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CellMapFixtures.h"
#include "cellmap/CellMap.h"
#include "layout/LayoutWalk.h"
#include "layout/RowTotals.h"

namespace {

// Indices start at 1 and 0 means an empty cell. The cells come out by i, then j, and expected
// lists must be in that order because vectors are compared element by element.
std::vector<MarkedCell> FilledCells(const CellMap& cellMap) {
  std::vector<MarkedCell> cells;
  for (int i = 1; i <= cellMap.GridSize; ++i) {
    for (int j = 1; j <= cellMap.GridSize; ++j) {
      if (cellMap(i, j) != 0) cells.push_back({i, j, cellMap(i, j)});
    }
  }
  return cells;
}

CellMap WalkedMap(const GraphStore& store, int origin, int gridSize, RecordingScreen& screen) {
  CellMap cellMap(gridSize);
  // Leftovers from an earlier walk must not survive the clear.
  for (int i = 1; i <= gridSize; ++i) cellMap(i, i) = 7;
  CellMapWalk(store, screen, origin, ComputeRowTotals(store), cellMap);
  return cellMap;
}

TEST(CellIndex, RoundsHalvesAwayFromZeroAndMarksOutsideCoordinates) {
  struct Case {
    double C;
    int GridSize;
    int Cell;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The cases fit round(C * (GridSize - 1) / 450) + 1, with 0 for a result off the grid. On 30
  // cells, 7.75 gives 0.4994 and cell 1, 7.76 gives 0.5001 and cell 2, and 458 gives 29.52, which
  // would be cell 31 and so becomes 0. Huge, infinite and NaN coordinates must also end as 0.
  for (const Case& c : std::vector<Case>{{0.0, 30, 1},
                                         {7.75, 30, 1},
                                         {7.76, 30, 2},
                                         {7.25, 32, 1},
                                         {7.26, 32, 2},
                                         {444.0, 30, 30},
                                         {444.0, 32, 32},
                                         {450.0, 30, 30},
                                         {450.0, 32, 32},
                                         {458.0, 30, 0},
                                         {-7.0, 30, 1},
                                         {-8.0, 30, 0},
                                         {-1e300, 32, 0},
                                         {1e300, 32, 0},
                                         {nan, 30, 0},
                                         {-inf, 30, 0},
                                         {inf, 32, 0}}) {
    EXPECT_EQ(CellIndex(c.C, c.GridSize), c.Cell) << c.C << " on " << c.GridSize;
  }
}

TEST(RecordCell, NotesBelowLevelOneAndTheLastBlockWins) {
  CellMap cellMap(30);
  RecordCell(cellMap, 1, 4, {0, 0, 100, 100});
  EXPECT_EQ(cellMap(1, 1), 0);
  RecordCell(cellMap, 2, 4, {0, 0, 100, 100});
  // The corner (1, 7) rounds to the same cell as (0, 0), so node 5 replaces node 4 there.
  RecordCell(cellMap, 3, 5, {1, 7, 6, 6});
  EXPECT_EQ(cellMap(1, 1), 5);
  RecordCell(cellMap, 2, 6, {444, 100, 6, 6});
  EXPECT_EQ(cellMap(30, CellIndex(100, 30)), 6);
}

TEST(RecordCell, CornerOutsideTheGridChangesNothing) {
  CellMap cellMap(32);
  const CellMap before = cellMap;
  // One bad coordinate is enough to drop the block, even when the other is within the grid.
  for (const Rect& block : std::vector<Rect>{{-300, 10, 10, 10},
                                             {10, -300, 10, 10},
                                             {900, 10, 10, 10},
                                             {10, 900, 10, 10},
                                             {1e300, -1e300, 10, 10},
                                             {std::nan(""), 5, 10, 10}}) {
    RecordCell(cellMap, 2, 3, block);
  }
  EXPECT_EQ(cellMap.Cells, before.Cells);
}

TEST(CellMapWalk, WorkedExampleGivesTheSixteenCells) {
  const GraphStore store = WorkedExample();
  // Both grids cover the same layout, so only the indices differ: a corner at 300 units falls in
  // cell 20 of 30 but in cell 22 of 32.
  for (const auto& [gridSize, expected] : std::vector<std::pair<int, std::vector<MarkedCell>>>{
           {30, WorkedHeatCells}, {32, WorkedReliefCells}}) {
    RecordingScreen screen;
    const CellMap cellMap = WalkedMap(store, 1, gridSize, screen);
    EXPECT_EQ(FilledCells(cellMap), expected) << "grid " << gridSize;
    // Nothing is drawn: the clear is the walk's only call.
    EXPECT_EQ(screen.LogLines(), std::vector<std::string>{"ClearViewPort"});
  }
}

TEST(CellMapWalk, NoBlockBelowLevelOneLeavesTheMapEmpty) {
  struct Case {
    GraphStore Store;
    const char* What;
  };
  // In the second graph the walk does reach blocks, but only at level 1, which is not recorded.
  Case cases[] = {{MakeGraph(3, {}), "origin without arcs"},
                  {MakeGraph(3, {{1, 2, 1}, {1, 3, 4}}), "neighbours without arcs"}};
  for (const Case& c : cases) {
    RecordingScreen screen;
    EXPECT_TRUE(FilledCells(WalkedMap(c.Store, 1, 30, screen)).empty()) << c.What;
  }
}

TEST(CellMapWalk, BlockMustExceedFiveUnitsBothWays) {
  // Node 2 takes the whole square at level 1; its children cut it into a
  // strip for node 5 and one 6 (recorded) or 5 (not) units high for node 3.
  // Node 3's one arc leads to node 4 (without arcs), which takes all of
  // node 3's strip once it is entered.
  struct Case {
    double Strip;
    std::vector<MarkedCell> Cells;
  };
  // Node 2's weights add up to 450, so a weight equals its height in units. With 6, node 3's strip
  // starts at 444, in cell 30, where node 4 overwrites node 3 from the same corner. With 5 it
  // would start at 445, also in cell 30, so the cell stays empty because of the strip's size and
  // not its position.
  for (const Case& c : {Case{6, {{1, 1, 5}, {1, 30, 4}}}, Case{5, {{1, 1, 5}}}}) {
    const GraphStore store =
        MakeGraph(5, {{1, 2, 1}, {2, 5, 450 - c.Strip}, {2, 3, c.Strip}, {3, 4, 1}});
    RecordingScreen screen;
    EXPECT_EQ(FilledCells(WalkedMap(store, 1, 30, screen)), c.Cells) << "strip " << c.Strip;
  }
}

// A recording sink that counts corners falling off the layout square.
class CornerSink : public WalkSink {
 public:
  void OriginStep(int) override {}
  void BlockStep(int level, int, const Rect& block) override {
    // Level 1 is left out because RecordCell ignores it too. The negated range test also counts a
    // NaN corner as outside, since comparisons with NaN are false.
    if (level > 1 && !(block.x >= 0 && block.x <= 450 && block.y >= 0 && block.y <= 450)) {
      ++Outside;
    }
  }
  int Outside = 0;
};

// In the first graph node 1's weights add up to 3, so nodes 2 and 3 each take 2/3 of 450, or 300
// units, and together overrun the square. In the third, node 1's weights cancel to a total of
// zero.
TEST(CellMapWalk, NegativeWeightsNeverRecordOutsideTheGrid) {
  // The negative arc makes the shares of 1's other children exceed the
  // square, so blocks below them start past its edge.
  const std::vector<GraphStore> graphs = {
      MakeGraph(3, {{1, 2, 2},
                    {1, 3, 2},
                    {1, 1, -1},
                    {2, 1, 1},
                    {2, 2, 1},
                    {2, 3, 1},
                    {3, 1, 1},
                    {3, 2, 1},
                    {3, 3, 1}}),
      MakeGraph(3,
                {{1, 2, 5}, {1, 3, -4}, {2, 1, 3}, {2, 2, -1}, {2, 3, 3}, {3, 1, -2}, {3, 2, 7}}),
      MakeGraph(2, {{1, 1, 1e30}, {1, 2, -1e30}, {2, 1, 1e30}, {2, 2, 1e30}})};
  int outside = 0;
  for (const GraphStore& store : graphs) {
    for (int origin = 1; origin <= store.NodeCount; ++origin) {
      CornerSink corners;
      LayoutWalk(store, origin, ComputeRowTotals(store), CellMapRules, corners);
      outside += corners.Outside;
      RecordingScreen screen;
      for (const int gridSize : {30, 32}) {
        const CellMap cellMap = WalkedMap(store, origin, gridSize, screen);
        // A filled cell must hold a node of this graph. The graphs have at most 3 nodes, so a
        // leftover 7 from WalkedMap would fail here as well.
        for (const MarkedCell& cell : FilledCells(cellMap)) {
          EXPECT_GE(cell.Node, 1);
          EXPECT_LE(cell.Node, store.NodeCount);
        }
      }
    }
  }
  // Without a corner off the square, the checks above would pass without having tested anything.
  EXPECT_GT(outside, 0) << "the graphs must push corners off the square";
}

}  // namespace
