/*
 * Checks how a relief panel is placed, coloured, projected and drawn as a mesh of triangles. The
 * small functions are tested with exact numbers first; the DrawRelief tests then find the same
 * numbers in the logged calls. The order of those calls matters, because nearer triangles must
 * paint over the ones behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellMapFixtures.h"
#include "cellmap/ReliefDrawing.h"

namespace {

// Columns are 200 apart and rows 160: panel 10 opens the fourth row, at 150 + 3 * 160 = 630.
TEST(PanelBaseOf, PanelsRunInRowsOfThree) {
  struct Case {
    int Panel;
    double X0;
    double Y0;
  };
  for (const Case& c : std::vector<Case>{{1, 20, 150},
                                         {2, 220, 150},
                                         {3, 420, 150},
                                         {4, 20, 310},
                                         {9, 420, 470},
                                         {10, 20, 630}}) {
    const PanelBase base = PanelBaseOf(c.Panel);
    EXPECT_EQ(base.X0, c.X0) << c.Panel;
    EXPECT_EQ(base.Y0, c.Y0) << c.Panel;
  }
}

// Colours repeat after 15 panels, so 15 takes 15 and 16 takes 1 again; 9 is the one exception
// within a round.
TEST(PanelColor, NineAndZeroTakeTheHighestColour) {
  for (int panel = 1; panel <= 16; ++panel) {
    const int expected = panel == 9 || panel == 15 ? 15 : panel == 16 ? 1 : panel;
    EXPECT_EQ(PanelColor(panel, 15), expected) << panel;
  }
}

// The expected points follow x = X0 + (3 a + 1.5 w) s and y = Y0 - 2.6 w s - z, with the height
// read from cell (a, 33 - w). Panel 1 at (1, 1) gives 24.5 and 147.4, so (25, 147).
TEST(ReliefVertex, ObliqueProjectionRoundsHalvesAwayFromZero) {
  ReliefGrid z;
  z(1, 32) = 0.0;
  // Vertex (32, 32) stands on cell (32, 1): 251.5 rounds to 252.
  z(32, 1) = 10.5;
  struct Case {
    int Panel;
    double Scale;
    int A;
    int W;
    PolyPoint Point;
  };
  // Scale 1 is NodeCount 9 with base scale 3; 2.5 is NodeCount 4 with 5.
  for (const Case& c : std::vector<Case>{{1, 1.0, 1, 1, {25, 147}},
                                         {9, 2.5, 32, 32, {780, 252}},
                                         {9, 2.5, 32, 1, {664, 464}},
                                         {4, 1.0, 1, 1, {25, 307}}}) {
    const PolyPoint point = ReliefVertex(z, PanelBaseOf(c.Panel), c.Scale, c.A, c.W);
    EXPECT_EQ(point.X, c.Point.X) << c.Panel << " " << c.A << " " << c.W;
    EXPECT_EQ(point.Y, c.Point.Y) << c.Panel << " " << c.A << " " << c.W;
  }
}

TEST(DrawRelief, ZeroFieldDrawsTheFlatMeshBackToFront) {
  RecordingScreen screen;
  DrawRelief(ReliefGrid{}, 1, 3.0, 9, screen);
  const std::vector<std::string> lines = screen.LogLines();
  // 31 strips of 31 cells with two triangles each make 1922, and each triangle logs a colour, a
  // fill style and a polygon.
  ASSERT_EQ(lines.size(), 1922u * 3u);
  // The back strip's first cell: A(1) = (71, 67), A(2) = (74, 67),
  // B(2) = (73, 69), B(1) = (70, 69) (69.5 and 72.5 round up).
  const std::vector<std::string> first(lines.begin(), lines.begin() + 6);
  EXPECT_EQ(first, (std::vector<std::string>{"SetColor 1", "SetFillStyle 1 0",
                                             "FillPoly 3 71 67 74 67 73 69", "SetColor 15",
                                             "SetFillStyle 1 0", "FillPoly 3 71 67 73 69 70 69"}));
  // The front strip's last cell: A(31) = (116, 145), A(32) = (119, 145),
  // B(32) = (118, 147), B(31) = (115, 147).
  const std::vector<std::string> last(lines.end() - 6, lines.end());
  EXPECT_EQ(last, (std::vector<std::string>{
                      "SetColor 1", "SetFillStyle 1 0", "FillPoly 3 116 145 119 145 118 147",
                      "SetColor 15", "SetFillStyle 1 0", "FillPoly 3 116 145 118 147 115 147"}));
}

TEST(DrawRelief, HeightsLiftTheirVertexOnly) {
  ReliefGrid z;
  // Cell (1, 1) is the back-left vertex, depth 32.
  z(1, 1) = 10.0;
  RecordingScreen screen;
  DrawRelief(z, 15, 3.0, 9, screen);
  // With three calls a triangle, index 2 is the first polygon. Its other two corners stay where a
  // flat field puts them.
  const std::vector<std::string> lines = screen.LogLines();
  EXPECT_EQ(lines[0], "SetColor 15");
  // Panel 15: X0 = 420, Y0 = 790; A(1) = (471, round(706.8 - 10)) = 471 697.
  EXPECT_EQ(lines[2], "FillPoly 3 471 697 474 707 473 709");
}

}  // namespace
