#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ProbeFixtures.h"
#include "probe/ProbeView.h"
#include "support/RecordingScreen.h"

namespace {

using Log = std::vector<std::string>;

ProbePath Locate(const GraphStore& store, int column, int row, int origin, int depth = 6) {
  ProbePath path{};
  LocatePath(store, ComputeSquareTotals(store), column, row, origin, depth, path);
  return path;
}

TEST(PointerAngle, ColumnAndRow27LieInTheUpperLeftQuarter) {
  EXPECT_EQ(PointerAngle(27 - ProbeRadius, 27 - ProbeRadius), 3.14159 + std::atan(1.0));
  EXPECT_EQ(PointerAngle(0, 1), std::atan(1 / 0.0000001));
  EXPECT_EQ(PointerAngle(1, -1), std::atan(-1.0) + 6.28318);
}

TEST(SectorUnder, BoundariesAndEmptySectorsMatchNothing) {
  GraphStore store = Quarters();
  store.Weights(1, 3) = 0;
  const SquareTotals totals = ComputeSquareTotals(store);
  const double third = 9.0 / 27 * 2 * 3.14159;
  EXPECT_EQ(SectorUnder(store, totals, 1, third / 2).Node, 2);
  EXPECT_EQ(SectorUnder(store, totals, 1, 0).Node, 0);
  EXPECT_EQ(SectorUnder(store, totals, 1, third).Node, 0);
  const SectorMatch next = SectorUnder(store, totals, 1, third + 0.1);
  EXPECT_EQ(next.Node, 4);
  EXPECT_EQ(next.Start, third);
  EXPECT_EQ(SectorUnder(store, totals, 3, 1).Node, 0);
}

TEST(LocatePath, FirstLevelFollowsThePointersDirectionAnywhereOnTheScreen) {
  const GraphStore store = Quarters();
  struct Case {
    int Column;
    int Row;
    int Node;
  };
  // (27, 27) is at (-0.5, -0.5) from the probe centre; (70, 10) is on the
  // panel, far outside the disc.
  const std::vector<Case> cases{{27, 27, 4}, {40, 28, 2}, {27, 40, 3}, {10, 27, 4},
                                {28, 10, 5}, {70, 10, 5}, {79, 59, 2}, {0, 0, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Locate(store, c.Column, c.Row, 1)[1], c.Node) << c.Column << " " << c.Row;
  }
}

TEST(LocatePath, DeeperLevelsRepeatTheNodeWhereNothingMatches) {
  const GraphStore store = Quarters();
  // Node 2's quarter, then from the moved reference point the half of
  // node 2 that belongs to node 3, which has no arcs.
  EXPECT_EQ(Locate(store, 31, 33, 1), (ProbePath{0, 2, 3, 3, 3, 3, 3}));
  EXPECT_EQ(Locate(store, 31, 33, 1, 3), (ProbePath{0, 2, 3, 3, 0, 0, 0}));
  EXPECT_EQ(Locate(store, 33, 40, 1)[2], 1);
  // An origin without weighted arcs is found at every level.
  EXPECT_EQ(Locate(store, 40, 28, 3), (ProbePath{0, 3, 3, 3, 3, 3, 3}));
}

// When node 2's own arcs cut it into quarters as well, the side of the
// vertical axis that the moved reference point lies on decides the second
// level.
TEST(LocatePath, TheNextLevelStepsBackAlongTheSectorsBisector) {
  GraphStore store = Quarters();
  store.Weights(2, 4) = 1;
  store.Weights(2, 5) = 1;
  // (31, 40) lies 3.5 cells right of the centre and 12.5 below it, in node
  // 2's quarter. Stepping back along that quarter's bisector by 11.4 cells
  // puts the reference point at (-4.55, 4.45), below left: node 3's quarter.
  EXPECT_EQ(Locate(store, 31, 40, 1, 2), (ProbePath{0, 2, 3, 0, 0, 0, 0}));
}

// Node 1's arc of 70 sweeps more than a half disc, and its disc of half the
// radius is cut in halves between nodes 1 and 3: node 1 below its centre,
// node 3 above it.
TEST(LocatePath, BelowAWideSectorTheNextLevelFollowsItsDrawnDisc) {
  GraphStore store = Quarters();
  store.Weights(1, 2) = 70;
  store.Weights(1, 3) = 30;
  store.Weights(1, 4) = 0;
  store.Weights(1, 5) = 0;
  // The disc is drawn centred at pixel (126, 278). Cell (16, 33) lies
  // above that centre, cell (16, 37) below it.
  EXPECT_EQ(Locate(store, 16, 33, 1, 2), (ProbePath{0, 2, 3, 0, 0, 0, 0}));
  EXPECT_EQ(Locate(store, 16, 37, 1, 2), (ProbePath{0, 2, 1, 0, 0, 0, 0}));
}

TEST(ClearPathPanel, BlanksThePanelOfEachProgram) {
  for (const ProbeProgram& program : {Probe6, Probe3}) {
    RecordingScreen screen;
    ClearPathPanel(screen, program.Panel);
    const std::string poly = program.ProbeDepth == 6 ? "FillPoly 4 490 65 639 65 639 190 490 230"
                                                     : "FillPoly 4 490 65 639 65 639 130 490 170";
    EXPECT_EQ(screen.LogLines(), (Log{"SetColor 0", "SetFillStyle 1 0", poly, "SetColor 15"}));
  }
}

}  // namespace
