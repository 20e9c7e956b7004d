/*
 * Checks the heat map from the arithmetic of its field up to the logged drawing calls. The tests
 * pin one node's influence first, then the sum over nodes, then the rounding to a colour, and last
 * the whole picture. A RecordingScreen supplies the log, which must hold one clear and then three
 * calls for each of the 900 squares. The helpers find a square by its place in that log, so the
 * drawing order is tested too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellMapFixtures.h"
#include "cellmap/HeatMap.h"

namespace {

// The three log lines of square (i, j) after the walk's ClearViewPort.
std::vector<std::string> SquareLines(const std::vector<std::string>& lines, int i, int j) {
  // Squares are logged with j running fastest, so (1, 1) starts at index 1, (2, 1) at 91 and (30,
  // 30) at 2698. Check the log's length before calling, as a short log would be read past its end.
  const auto first = lines.begin() + 1 + 3 * ((i - 1) * 30 + (j - 1));
  return {first, first + 3};
}

std::vector<std::string> ExpectedSquare(int i, int j, int color) {
  const int x = 15 * i;
  const int y = 15 * j;
  auto text = [](int v) { return std::to_string(v); };
  return {"SetColor " + text(color), "SetFillStyle 1 " + text(color),
          "FillPoly 4 " + text(x) + " " + text(y) + " " + text(x + 15) + " " + text(y) + " " +
              text(x + 15) + " " + text(y + 15) + " " + text(x) + " " + text(y + 15)};
}

// A cell gives 1 / (1 + squared distance): the far corner is 29 * 29 + 29 * 29 = 1682 away, hence
// 1 / 1683. Node 3 has no cell here.
TEST(NodeInfluence, FallsOffWithTheSquaredCellDistance) {
  const CellMap cellMap = MakeCellMap(30, {{1, 1, 4}});
  const HeatGrid field = NodeInfluence(cellMap, 4);
  EXPECT_EQ(field(1, 1), 1.0);
  EXPECT_EQ(field(1, 2), 0.5);
  EXPECT_EQ(field(2, 1), 0.5);
  EXPECT_EQ(field(2, 2), 1.0 / 3.0);
  EXPECT_EQ(field(30, 30), 1.0 / 1683.0);
  EXPECT_EQ(GridSum(NodeInfluence(cellMap, 3)), 0.0);
}

// Node 1 has ten cells and node 2 only one, yet both add a total of one; node 3 has none and adds
// nothing, hence 2.
TEST(AddNodeInfluence, EveryNodeWithCellsAddsOne) {
  std::vector<MarkedCell> cells;
  for (int i = 1; i <= 10; ++i) cells.push_back({i, 31 - i, 1});
  cells.push_back({30, 30, 2});
  const CellMap cellMap = MakeCellMap(30, cells);
  HeatGrid heatField;
  for (int k = 1; k <= 3; ++k) AddNodeInfluence(cellMap, k, heatField);
  EXPECT_NEAR(GridSum(heatField), 2.0, 1e-12);
  for (const double value : heatField.Cells) ASSERT_GT(value, 0.0);
}

// 0.5 * 15 = 7.5 goes up to 8 and 1/30 * 15 = 0.5 up to 1, while slightly less falls to 0. A
// highest value of 0 must give colour 0, not a division by zero.
TEST(HeatColor, QuotientFirstThenProductHalvesAwayFromZero) {
  struct Case {
    double Value;
    double Max;
    int Color;
  };
  for (const Case& c : std::vector<Case>{{0.5, 1.0, 8},
                                         {1.0, 1.0, 15},
                                         {0.0, 1.0, 0},
                                         {0.3, 0.6, 8},
                                         {0.0, 0.0, 0},
                                         {1.0 / 30.0, 1.0, 1},
                                         {1.0 / 30.0 - 1e-9, 1.0, 0}}) {
    EXPECT_EQ(HeatColor(c.Value, c.Max, 15), c.Color) << c.Value << " / " << c.Max;
  }
}

TEST(DrawHeatMap, SingleCellTakesTheHighestColourAtItsSquare) {
  HeatGrid heatField;
  AddNodeInfluence(MakeCellMap(30, {{1, 1, 1}}), 1, heatField);
  RecordingScreen screen;
  screen.ClearViewPort();
  DrawHeatMap(heatField, screen);
  const std::vector<std::string> lines = screen.LogLines();
  ASSERT_EQ(lines.size(), 1u + 3u * 900u);
  EXPECT_EQ(SquareLines(lines, 1, 1), ExpectedSquare(1, 1, 15));
  // Its square spans pixels (15, 15) to (30, 30); the one after it in the
  // column paints over the shared edge.
  EXPECT_EQ(screen.Pixels().At(15, 15), 15);
  EXPECT_EQ(screen.Pixels().At(29, 29), 15);
  EXPECT_NE(screen.Pixels().At(22, 30), 15);
  EXPECT_EQ(screen.Pixels().At(14, 14), 0);
}

TEST(DrawHeatMap, EmptyFieldDrawsEverySquareInColourZero) {
  RecordingScreen screen;
  screen.ClearViewPort();
  DrawHeatMap(HeatGrid{}, screen);
  const std::vector<std::string> lines = screen.LogLines();
  ASSERT_EQ(lines.size(), 1u + 3u * 900u);
  for (int i = 1; i <= 30; ++i) {
    for (int j = 1; j <= 30; ++j) ASSERT_EQ(SquareLines(lines, i, j), ExpectedSquare(i, j, 0));
  }
}

TEST(HeatView, WorkedExampleFieldAndColours) {
  const CellMap cellMap = MakeCellMap(30, WorkedHeatCells);
  // Raw sums, taken before AddNodeInfluence brings each node to a total of one.
  const double sums[] = {68.245, 46.822, 115.887};
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(GridSum(NodeInfluence(cellMap, k)), sums[k - 1], 5e-4);

  RecordingScreen screen;
  const HeatGrid heatField = DrawHeatView(WorkedExample(), screen, 1);
  int maxI = 0;
  int maxJ = 0;
  double max = 0.0;
  for (int i = 1; i <= 30; ++i) {
    for (int j = 1; j <= 30; ++j) {
      // The strict comparison keeps the first of equal cells.
      if (heatField(i, j) > max) {
        max = heatField(i, j);
        maxI = i;
        maxJ = j;
      }
    }
  }
  EXPECT_NEAR(max, 0.024179, 5e-7);
  EXPECT_EQ(maxI, 27);
  EXPECT_EQ(maxJ, 27);

  const std::vector<std::string> lines = screen.LogLines();
  ASSERT_EQ(lines.size(), 1u + 3u * 900u);
  EXPECT_EQ(lines[0], "ClearViewPort");
  struct Square {
    int I;
    int J;
    int Color;
  };
  for (const Square& s : std::vector<Square>{
           {27, 27, 15}, {1, 1, 9}, {20, 20, 7}, {14, 14, 6}, {30, 30, 2}, {1, 30, 0}}) {
    EXPECT_EQ(SquareLines(lines, s.I, s.J), ExpectedSquare(s.I, s.J, s.Color))
        << "square " << s.I << ", " << s.J;
  }
}

}  // namespace
