#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "CellMapFixtures.h"
#include "FullMirrorRelief.h"
#include "cellmap/ReliefField.h"

namespace {

struct Extreme {
  double Value = 0.0;
  int A = 0;
  int B = 0;
};

// The first cell holding the highest (or lowest) value, first index outer.
Extreme Highest(const ReliefGrid& field, bool lowest = false) {
  // Starting from a real cell rather than 0 lets the search work for either direction and any
  // sign.
  Extreme found{field(1, 1), 1, 1};
  for (int a = 1; a <= 32; ++a) {
    for (int b = 1; b <= 32; ++b) {
      const double value = field(a, b);
      if (lowest ? value < found.Value : value > found.Value) found = {value, a, b};
    }
  }
  return found;
}

// Indexes 1 to 96 cover three tiles of 32. The outer two run backwards (33 - t and 97 - t) and the
// middle one forwards (t - 32), so neighbours across a seam, such as 32 and 33, name the same
// cell.
TEST(MirrorIndex, OuterTilesMirrorTheGridAcrossItsEdges) {
  const std::vector<std::pair<int, int>> cases = {{1, 32},  {17, 16}, {32, 1},  {33, 1},
                                                  {48, 16}, {64, 32}, {65, 32}, {96, 1}};
  for (const auto& [t, r] : cases) EXPECT_EQ(MirrorIndex(t), r) << t;
}

// The values fit a reach of 16 cells along each axis. Index 16 has images at 17, 48 and 81; the
// middle tile's first cell, 33, reaches both 17 and 48, while the others reach only 48. Each axis
// thus sums to 2 + 31 = 33, and the grid to 33 * 33 = 1089.
TEST(SpreadNodeRelief, LoneCellSpreadsFlatPlateaus) {
  ReliefGrid relief = SpreadNodeRelief(MakeCellMap(32, {{16, 16, 2}}), 2);
  for (int a = 1; a <= 32; ++a) {
    for (int b = 1; b <= 32; ++b) {
      const double expected = (a == 1 && b == 1) ? 4.0 : (a == 1 || b == 1) ? 2.0 : 1.0;
      ASSERT_EQ(relief(a, b), expected) << a << ", " << b;
    }
  }
  EXPECT_EQ(GridSum(relief), 1089.0);
  ScaleToReliefTotal(relief);
  EXPECT_NEAR(relief(5, 5), 73.46, 5e-3);
  EXPECT_NEAR(GridSum(relief), ReliefTotal, 1e-8);
}

// Index 1 has images at 32 and 33, so cells 1 to 16 reach both, cell 17 reaches one and cell 18
// none. Flat plateaus would be 4, 2 and 1 with a sum of 1089; the values here lie slightly below.
TEST(SpreadNodeRelief, CornerCellsMomentsBendThePlateausSlightly) {
  const ReliefGrid relief = SpreadNodeRelief(MakeCellMap(32, {{1, 1, 1}}), 1);
  struct Case {
    int A;
    int B;
    double Value;
    double Tolerance;
  };
  for (const Case& c : std::vector<Case>{{1, 1, 3.99997, 5e-6},
                                         {16, 16, 3.979, 5e-4},
                                         {17, 1, 1.9943, 5e-5},
                                         {17, 17, 0.99723, 5e-6},
                                         {18, 1, 0.0, 0.0},
                                         {1, 18, 0.0, 0.0},
                                         {32, 32, 0.0, 0.0}}) {
    EXPECT_NEAR(relief(c.A, c.B), c.Value, c.Tolerance) << c.A << ", " << c.B;
  }
  EXPECT_NEAR(GridSum(relief), 1086.86, 5e-3);
}

// The total is 0, so scaling must leave the field alone; dividing by it would fill the grid with
// NaN.
TEST(SpreadNodeRelief, NodeWithoutCellsStaysFlatAndUnscaled) {
  ReliefGrid relief = SpreadNodeRelief(MakeCellMap(32, {{3, 3, 1}}), 2);
  ScaleToReliefTotal(relief);
  for (const double value : relief.Cells) ASSERT_EQ(value, 0.0);
}

TEST(ReliefView, WorkedExampleExtremes) {
  ReliefGrid nodeOne = SpreadNodeRelief(MakeCellMap(32, WorkedReliefCells), 1);
  ScaleToReliefTotal(nodeOne);
  const Extreme nodeOneTop = Highest(nodeOne);
  EXPECT_NEAR(nodeOneTop.Value, 153.25, 5e-3);
  EXPECT_EQ(nodeOneTop.A, 28);
  EXPECT_EQ(nodeOneTop.B, 29);

  RecordingScreen screen;
  const ReliefGrid field = DrawReliefView(WorkedExample(), screen, 1);
  EXPECT_NEAR(GridSum(field), ReliefTotal, 1e-8);
  const Extreme top = Highest(field);
  EXPECT_NEAR(top.Value, 169.35, 5e-3);
  EXPECT_EQ(top.A, 30);
  EXPECT_EQ(top.B, 30);
  const Extreme bottom = Highest(field, true);
  EXPECT_NEAR(bottom.Value, 14.07, 5e-3);
  EXPECT_EQ(bottom.A, 18);
  EXPECT_EQ(bottom.B, 3);

  // The clear, then three node panels and the summed one, six calls a cell.
  const std::vector<std::string> lines = screen.LogLines();
  ASSERT_EQ(lines.size(), 1u + 4u * 1922u * 3u);
  // In panel 9 (s = 5 / sqrt(3)) the highest cell (30, 30) lies at depth 3:
  // x = round(420 + 90 s + 4.5 s) = 693, y = round(470 - 7.8 s - 169.35)
  // = 278. It opens the back triangle of strip 2 at a = 30.
  const std::size_t panelNine = 1 + 3 * 1922 * 3;
  // Strips are drawn from 31 down to 1, so strip 2 comes after 29 others of 31 cells, and a = 30
  // is the thirtieth cell in it.
  const std::size_t cell = (31 - 2) * 31 + (30 - 1);
  EXPECT_EQ(lines[panelNine + 6 * cell + 2].rfind("FillPoly 3 693 278 ", 0), 0u)
      << lines[panelNine + 6 * cell + 2];
}

TEST(ReliefView, SingleNodeSumIsTheSquareOfItsField) {
  // The node's arc to itself puts its blocks below level 1 into the map.
  const GraphStore store = MakeGraph(1, {{1, 1, 5}});
  RecordingScreen screen;
  const ReliefGrid field = DrawReliefView(store, screen, 1);
  const CellMap cellMap = [&] {
    CellMap walked(32);
    CellMapWalk(store, screen, 1, ComputeRowTotals(store), walked);
    return walked;
  }();
  ReliefGrid node = SpreadNodeRelief(cellMap, 1);
  ScaleToReliefTotal(node);
  // The steps follow the view's order: scale the node, square it, scale again. The cells are
  // compared exactly, so another order could fail by rounding alone.
  ReliefGrid squares;
  for (std::size_t cell = 0; cell < squares.Cells.size(); ++cell) {
    squares.Cells[cell] = node.Cells[cell] * node.Cells[cell];
  }
  ScaleToReliefTotal(squares);
  // Without this, two fields of zeros would pass.
  EXPECT_GT(GridSum(node), 0.0);
  EXPECT_EQ(field.Cells, squares.Cells);
}

TEST(ReliefView, GraphWithoutCellsDrawsFlatPanels) {
  RecordingScreen screen;
  const ReliefGrid field = DrawReliefView(MakeGraph(2, {{1, 2, 1}}), screen, 1);
  for (const double value : field.Cells) ASSERT_EQ(value, 0.0);
  // The clear, then two node panels and the summed one.
  EXPECT_EQ(screen.LogLines().size(), 1u + 3u * 1922u * 3u);
}

TEST(SpreadNodeRelief, SameFieldAsSpreadingOverTheWholeMirroredGrid) {
  // Maps from nearly empty to full, with cells along the edges and seams
  // where the mirror images meet, compared to the last bit.
  std::mt19937 random(15);
  for (int map = 0; map < 25; ++map) {
    const int nodes = map < 24 ? 1 + map % 4 : 1;
    // Between 1 and 40 percent of the cells are filled; the last map is full and belongs to node 1
    // alone.
    const int percent = map < 24 ? 1 + (map * 7) % 40 : 100;
    CellMap cellMap(32);
    for (int i = 1; i <= 32; ++i) {
      for (int j = 1; j <= 32; ++j) {
        if (static_cast<int>(random() % 100) < percent) {
          cellMap(i, j) = static_cast<std::int16_t>(1 + random() % nodes);
        }
      }
    }
    for (int k = 1; k <= nodes; ++k) {
      // Exact equality also fixes the order of the additions: a faster sum that rounds differently
      // fails here.
      ASSERT_EQ(SpreadNodeRelief(cellMap, k).Cells, FullMirrorRelief(cellMap, k).Cells)
          << "map " << map << " node " << k;
    }
  }
  for (const std::vector<MarkedCell>& cells :
       {std::vector<MarkedCell>{{1, 1, 1}, {32, 32, 1}, {1, 32, 1}, {32, 1, 1}},
        std::vector<MarkedCell>{{16, 16, 1}, {17, 17, 1}, {16, 17, 1}}, WorkedReliefCells}) {
    const CellMap cellMap = MakeCellMap(32, cells);
    EXPECT_EQ(SpreadNodeRelief(cellMap, 1).Cells, FullMirrorRelief(cellMap, 1).Cells);
  }
}

// A memo gives each node the relief its cells spread, whatever the node's
// number and whichever pictures came before: the same cells give the
// same relief, and changed cells a new one, never a relief of before.
TEST(ReliefMemo, GivesTheReliefOfTheCellsAsTheyAreNow) {
  const auto scaled = [](const CellMap& cellMap, int k) {
    ReliefGrid relief = SpreadNodeRelief(cellMap, k);
    ScaleToReliefTotal(relief);
    return relief;
  };
  const CellMap first = MakeCellMap(32, WorkedReliefCells);
  const CellMap second = MakeCellMap(32, {{16, 16, 1}, {17, 17, 2}, {16, 17, 1}});
  // The first map's node 1 cells, held by node 2.
  CellMap renumbered(32);
  for (int i = 1; i <= 32; ++i) {
    for (int j = 1; j <= 32; ++j) {
      if (first(i, j) == 1) renumbered(i, j) = 2;
    }
  }
  ReliefMemo memo;
  for (const CellMap* picture : std::initializer_list<const CellMap*>{
           &first, &second, &first, &renumbered, &second, &second}) {
    memo.NextPicture();
    for (int k = 1; k <= 2; ++k) {
      ASSERT_EQ(memo.Scaled(*picture, k).Cells, scaled(*picture, k).Cells) << k;
    }
  }
}

}  // namespace
