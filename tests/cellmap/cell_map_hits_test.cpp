#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cellmap/CellMapView.h"
#include "cellmap/ReliefDrawing.h"
#include "support/CityRoads.h"
#include "support/RecordingScreen.h"

namespace {

// Square (i, j) covers 15 i .. 15 i + 15 both ways, and the later square
// takes the edge they share.
TEST(HeatCellAt, SquaresAndTheirSharedEdges) {
  struct Case {
    int X, Y;
    int I, J;  // 0: off the map
  };
  // 29 is still in square 1, while 30, the shared edge, goes to square 2. The last edge, 15 * 30 +
  // 15 = 465, has no later square and stays with square 30; 14 and 466 are off the map.
  const Case cases[] = {
      {15, 15, 1, 1},   {29, 29, 1, 1},  {30, 30, 2, 2},   {30, 29, 2, 1},   {464, 465, 30, 30},
      {465, 15, 30, 1}, {14, 100, 0, 0}, {466, 100, 0, 0}, {100, 466, 0, 0}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<HeatCell> cell = HeatCellAt(c.X, c.Y);
    EXPECT_EQ(cell ? cell->I : 0, c.I) << c.X << "," << c.Y;
    EXPECT_EQ(cell ? cell->J : 0, c.J) << c.X << "," << c.Y;
  }
}

// Every pixel of the map is in the colour of the cell the hit test names.
TEST(HeatHover, NamesTheSquareThePictureShows) {
  const auto store = CityRoads();
  RecordingScreen screen;
  const HeatPicture picture = DrawHeatPicture(*store, screen, Lyon);
  for (int y = 15; y <= 465; ++y) {
    for (int x = 15; x <= 465; ++x) {
      const HeatCell cell = *HeatCellAt(x, y);
      ASSERT_EQ(screen.Pixels().At(x, y),
                HeatColor(picture.Field(cell.I, cell.J), picture.Hottest, 15))
          << x << "," << y;
    }
  }
  const int macon = IndexOfName(*store, "Macon");
  const Hover hot = HeatHover(*store, picture, 200, 300);
  // Five blocks begin in the cell; the map keeps the last, Macon's.
  EXPECT_EQ(hot.Text,
            "cell 13, 20: 0.0126062 nodes per cell = 27.5 % of the hottest (each node spreads 1 "
            "from its blocks)   5 blocks begin here: Macon (counted), Lyon, Saint-Etienne, Le Puy, "
            "Lyon");
  EXPECT_EQ(hot.Target, macon);
  EXPECT_EQ(hot.Highlight.X0, 195);
  EXPECT_EQ(hot.Highlight.Y1, 315);
  const Hover empty = HeatHover(*store, picture, 465, 465);
  EXPECT_EQ(empty.Text,
            "cell 30, 30: 0.00441034 nodes per cell = 9.6 % of the hottest (each node spreads 1 "
            "from its blocks)   no block begins here");
  EXPECT_EQ(empty.Target, 0);
  const Hover off = HeatHover(*store, picture, 10, 10);
  EXPECT_TRUE(off.Text.starts_with("Lyon: 396 out over 6 arcs   Backspace: back")) << off.Text;
  EXPECT_EQ(off.Highlight.Kind, Outline::None);
}

// The panels of city_roads from Lyon, the summed one over node 9's, and
// the picture's pixels all belong to the panel the hit test names.
TEST(ReliefHover, PanelsOfCityRoadsFromLyon) {
  const auto store = CityRoads();
  RecordingScreen screen;
  const ReliefPicture picture = DrawReliefPicture(*store, screen, Lyon);
  struct Case {
    int X, Y;
    const char* Text;
    int Target;
  };
  const Case cases[] = {
      {80, 60, "panel 1: Lyon (node 1), 490 cells, peak 94.0789", 1},
      {290, 40, "panel 2: Vienne (node 2), 51 cells, peak 95.3537", 2},
      {270, 150, "panel 5: Saint-Etienne (node 5), 5 cells, peak 278.826", 5},
      {500, 350, "panel 9: sum of the squared reliefs, 957 cells, peak 138.522", 0},
      {600, 230, "panel 9: sum of the squared reliefs, 957 cells, peak 138.522", 0},
  };
  for (const Case& c : cases) {
    const Hover hover = ReliefHover(*store, picture, c.X, c.Y);
    EXPECT_EQ(hover.Text, c.Text) << c.X << "," << c.Y;
    EXPECT_EQ(hover.Target, c.Target) << c.X << "," << c.Y;
    EXPECT_GE(c.X, hover.Highlight.X0);
    EXPECT_LE(c.X, hover.Highlight.X1);
  }
  EXPECT_TRUE(ReliefHover(*store, picture, 0, 0).Text.starts_with("Lyon: 396 out"));

  for (int y = 0; y < ScreenHeight; y += 8) {
    for (int x = 0; x < ScreenWidth; x += 5) {
      const int colour = screen.Pixels().At(x, y);
      const ReliefPanel* panel = ReliefPanelAt(picture, x, y);
      if (!panel) {
        ASSERT_EQ(colour, 0) << x << "," << y;
        continue;
      }
      const int own = PanelColor(panel->Node == 0 ? 9 : panel->Node, 15);
      const std::set<int> drawn = {0, own, 15};
      ASSERT_TRUE(drawn.count(colour)) << x << "," << y << " colour " << colour;
    }
  }
}

}  // namespace

namespace {

// The heat map's arrows step through the cells where a block begins, row
// by row down the map and left to right in a row, and say of each what the
// pointer on it says.
TEST(HeatPieces, CellsWhereABlockBeginsInReadingOrder) {
  const auto store = CityRoads();
  RecordingScreen screen;
  const HeatPicture picture = DrawHeatPicture(*store, screen, Lyon);
  const std::vector<Piece> pieces = HeatPieces(*store, picture);
  int begun = 0;
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) begun += picture.Cells(i, j) != 0 ? 1 : 0;
  }
  ASSERT_EQ(static_cast<int>(pieces.size()), begun);
  ASSERT_GT(begun, 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Outline& cell = pieces[i].Shown.Highlight;
    EXPECT_EQ(pieces[i].Parent, -1);
    EXPECT_NE(pieces[i].Shown.Target, 0);
    const Hover pointed = HeatHover(*store, picture, cell.X0 + 7, cell.Y0 + 7);
    EXPECT_EQ(pieces[i].Shown.Text, pointed.Text);
    EXPECT_EQ(pieces[i].Shown.Target, pointed.Target);
    if (i == 0) continue;
    const Outline& before = pieces[i - 1].Shown.Highlight;
    EXPECT_TRUE(before.Y0 < cell.Y0 || (before.Y0 == cell.Y0 && before.X0 < cell.X0)) << i;
  }
}

// The relief's arrows step through the panels on the screen in the order
// of their numbers, the sum after node 9's panel that it covers, and the
// tops of the panels below the screen's foot; with --fit the sum is the
// last of thirteen.
TEST(ReliefPieces, PanelsInTheirOrder) {
  const auto store = CityRoads();
  for (const bool fit : {false, true}) {
    RecordingScreen screen;
    PictureOptions options;
    options.Fit = fit;
    const ReliefPicture picture = DrawReliefPicture(*store, screen, Lyon, options);
    const std::vector<Piece> pieces = ReliefPieces(*store, picture);
    std::vector<int> targets;
    for (const Piece& piece : pieces) {
      targets.push_back(piece.Shown.Target);
      EXPECT_EQ(piece.Parent, -1);
    }
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().Shown.Text, "panel 1: Lyon (node 1), 490 cells, peak 94.0789");
    if (!fit) {
      EXPECT_EQ(pieces.front().Shown.Highlight, ReliefHover(*store, picture, 80, 60).Highlight);
    }
    const std::vector<int> shown = fit ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}
                                       : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12};
    EXPECT_EQ(targets, shown) << "fit " << fit;
  }
}

}  // namespace
