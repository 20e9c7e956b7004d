#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KeyAfterPolls.h"
#include "probe/ProbeLoop.h"
#include "support/RecordingScreen.h"

namespace {

using Log = std::vector<std::string>;

// Node 1's four arcs cut its disc into quarters: node 2 from +x to +y (below
// right on the screen), node 3 below left, node 4 above left, node 5 above
// right. Node 2 is cut in halves between nodes 1 and 3.
GraphStore Quarters() {
  GraphStore store(20, false);
  store.NodeCount = 5;
  const char* names[] = {"", "Paris", "Lyon", "Nice", "Brest", "Dijon"};
  for (int i = 1; i <= 5; ++i) store.Names[i].Assign(names[i]);
  for (int j = 2; j <= 5; ++j) store.Weights(1, j) = 3;
  store.Weights(2, 1) = 1;
  store.Weights(2, 3) = 1;
  return store;
}

ProbePath Locate(const GraphStore& store, int column, int row, int origin, int depth = 6) {
  ProbePath path{};
  LocatePath(store, ComputeSquareTotals(store), column, row, origin, depth, path);
  return path;
}

// The loop's key test, answered by the scripted console.
KeyWaiting KeyTest(KeyAfterPolls& console) {
  return [&console] { return console.KeyPressed(); };
}

long Count(const Log& log, const std::string& line) {
  return std::count(log.begin(), log.end(), line);
}

// The lines of the n-th drawing (from 0), from its ClearViewPort up to the
// pointer being shown again.
Log Drawing(const Log& log, int n) {
  auto begin = log.begin();
  for (int i = 0; i <= n; ++i) {
    begin = std::find(i == 0 ? log.begin() : begin + 1, log.end(), "ClearViewPort");
  }
  return Log(begin, std::find(begin, log.end(), "ShowMouse"));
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

TEST(ProbeLoop, AShorterNameLeavesNoTailOfALongerOne) {
  GraphStore store = Quarters();
  // Twenty characters reach x 660, past the screen's edge.
  store.Names[2].Assign("Saint-Priest-Est-Sud");
  store.Names[5].Assign("Vienne");
  store.Weights(2, 1) = 0;
  store.Weights(2, 3) = 0;
  for (const ProbeProgram& program : {Probe6, Probe3}) {
    RecordingScreen screen;
    // Neither node 2 nor node 5 has arcs: pointing into node 2's quarter
    // lists the long name at every level, then node 5's the short one.
    screen.QueueMouseEvent({MouseMoved, 0, false, 320, 224});
    screen.QueueMouseEvent({MouseMoved, 0, false, 224, 80});
    int tests = 0;
    ProbeLoop(
        store, screen, [&tests] { return ++tests >= 2; }, 1, program);
    const Framebuffer& pixels = screen.Pixels();
    const int shortEnd = 500 + 8 * 6;
    const int bottom = 50 + 20 * program.ProbeDepth + 7;
    int shortLit = 0;
    int tailLit = 0;
    for (int y = 65; y <= bottom; ++y) {
      for (int x = 500; x < shortEnd; ++x) shortLit += pixels.At(x, y) != 0;
      for (int x = shortEnd; x < ScreenWidth; ++x) tailLit += pixels.At(x, y) != 0;
    }
    EXPECT_GT(shortLit, 0) << program.ProbeDepth;
    EXPECT_EQ(tailLit, 0) << program.ProbeDepth;
  }
}

TEST(ProbeLoop, WithoutMouseEventsDrawsOnceAndLeavesTheKeyUnread) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  KeyAfterPolls console(screen, 5);
  ProbeLoop(store, screen, KeyTest(console), 1, Probe6);
  ASSERT_GE(screen.LogLines().size(), 4u);
  EXPECT_EQ(screen.LogLines().front(), "HideMouse");
  EXPECT_EQ(screen.LogLines()[1], "ClearViewPort");
  const Log tail(screen.LogLines().end() - 4, screen.LogLines().end());
  EXPECT_EQ(tail, (Log{"ShowMouse", "SetColor 15",
                       "OutTextXY 500 20  POSITION :", "OutTextXY 500 50 Paris"}));
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 1);
  EXPECT_EQ(screen.Polls(), 5);
}

TEST(ProbeLoop, KeyPressedDuringTheDrawingEndsAfterOnePoll) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  screen.Move(40, 28);
  KeyAfterPolls console(screen, 0);
  ProbeLoop(store, screen, KeyTest(console), 1, Probe6);
  EXPECT_EQ(screen.Polls(), 1);
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 1);
}

TEST(ProbeLoop, MovementListsTheNamesUnderThePointer) {
  const GraphStore store = Quarters();
  for (const ProbeProgram& program : {Probe6, Probe3}) {
    RecordingScreen screen;
    screen.Move(31, 33);
    KeyAfterPolls console(screen, 1);
    ProbeLoop(store, screen, KeyTest(console), 1, program);
    RecordingScreen panel;
    ClearPathPanel(panel, program.Panel);
    Log expected = panel.LogLines();
    expected.push_back("OutTextXY 500 70 Lyon");
    for (int i = 2; i <= program.ProbeDepth; ++i) {
      expected.push_back("OutTextXY 500 " + std::to_string(50 + 20 * i) + " Nice");
    }
    const Log tail(screen.LogLines().end() - static_cast<long>(expected.size()),
                   screen.LogLines().end());
    EXPECT_EQ(tail, expected) << program.ProbeDepth;
  }
}

TEST(ProbeLoop, LeftClickRecentresOnTheFirstLevelNode) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  // Right presses, releases and held buttons do nothing; the left press is
  // probed where the pointer is by then.
  screen.Press(40, 28, RightButton);
  screen.QueueMouseEvent({MouseReleased, 0, false, 0, 0}, {40, 28});
  screen.QueueMouseEvent({MouseHeld, LeftButton, false, 0, 0}, {40, 28});
  screen.Press(40, 28);
  KeyAfterPolls console(screen, 6);
  ProbeLoop(store, screen, KeyTest(console), 1, Probe6);
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 2);
  const Log second = Drawing(screen.LogLines(), 1);
  EXPECT_EQ(
      Log(second.begin(), second.begin() + 4),
      (Log{"ClearViewPort", "SetFillStyle 3 3", "SetColor 3", "FillEllipse 225 225 225 225"}));
  EXPECT_EQ(screen.LogLines().back(), "OutTextXY 500 50 Lyon");
  EXPECT_EQ(screen.Polls(), 6);
}

TEST(ProbeLoop, ClickMatchingNoSectorRedrawsTheSamePicture) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  // Node 3 has no weighted arcs: every click keeps it.
  screen.Press(40, 28);
  screen.Press(10, 10);
  KeyAfterPolls console(screen, 3);
  ProbeLoop(store, screen, KeyTest(console), 3, Probe3);
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 3);
  EXPECT_EQ(Drawing(screen.LogLines(), 0), Drawing(screen.LogLines(), 1));
  EXPECT_EQ(Drawing(screen.LogLines(), 1), Drawing(screen.LogLines(), 2));
  EXPECT_EQ(Count(screen.LogLines(), "OutTextXY 500 50 Nice"), 3);
}

}  // namespace
