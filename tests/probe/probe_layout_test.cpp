#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "StepByStepProbeView.h"
#include "probe/ProbeLayout.h"
#include "support/RecordingScreen.h"

namespace {

using Log = std::vector<std::string>;

struct Arc {
  int From;
  int To;
  double Weight;
};

GraphStore MakeGraph(int nodeCount, const std::vector<Arc>& arcs) {
  GraphStore store(20, false);
  store.NodeCount = nodeCount;
  for (const Arc& arc : arcs) store.Weights(arc.From, arc.To) = arc.Weight;
  return store;
}

// Every arc weighted, no two weights alike.
GraphStore CompleteGraph(int nodeCount) {
  GraphStore store(20, false);
  store.NodeCount = nodeCount;
  for (int j = 1; j <= nodeCount; ++j) {
    for (int k = 1; k <= nodeCount; ++k) store.Weights(j, k) = 1 + (j * 7 + k * 3) % 11 + 0.1 * k;
  }
  return store;
}

// The picture, or with skipUndrawn false the walk of every path.
Log Draw(const GraphStore& store, int origin, int depth, bool skipUndrawn = true) {
  RecordingScreen screen;
  if (skipUndrawn) {
    DrawProbeView(store, screen, origin, ComputeSquareTotals(store), depth);
  } else {
    StepByStepProbeView(store, screen, origin, depth, false);
  }
  return screen.LogLines();
}

const Log OriginDiscOnly{"ClearViewPort", "SetFillStyle 2 2", "SetColor 2",
                         "FillEllipse 225 225 225 225"};

TEST(SquareTotals, AddSquaresLeavingOutTheSelfArc) {
  const GraphStore store = MakeGraph(3, {{1, 1, 9}, {1, 2, -3}, {1, 3, 4}, {2, 1, 0.5}, {3, 3, 2}});
  const SquareTotals totals = ComputeSquareTotals(store);
  EXPECT_EQ(totals[1], 25);
  EXPECT_EQ(totals[2], 0.25);
  EXPECT_EQ(totals[3], 0);
  EXPECT_EQ(totals[4], 0);
}

TEST(SectorAngle, IsTheSquaredWeightsShareOfTwoPi) {
  const GraphStore store = MakeGraph(3, {{1, 1, 9}, {1, 2, -3}, {1, 3, 4}});
  const SquareTotals totals = ComputeSquareTotals(store);
  const ProbePath path{0, 2, 1, 3, 0, 0, 0};
  EXPECT_EQ(SectorAngle(store, totals, path, 1, 1), 9.0 / 25 * 2 * 3.14159);
  // Node 1 follows node 2, which has no weighted arcs.
  EXPECT_EQ(SectorAngle(store, totals, path, 2, 1), 0);
  EXPECT_EQ(SectorAngle(store, totals, path, 3, 1), 16.0 / 25 * 2 * 3.14159);
  // A node following itself: the self-arc of weight 9 is not read.
  const ProbePath repeat{0, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(SectorAngle(store, totals, repeat, 1, 1), 0);
}

TEST(CentreDistance, NarrowSectorsFollowTheFormulaAndWideOnesHoldAHalfRadiusDisc) {
  EXPECT_EQ(CentreDistance(ProbePi, 1), 0.5);
  for (double t : {0.1, 0.7, 1.5, 2.9}) {
    EXPECT_NEAR(CentreDistance(t, 2), 2 / (1 + std::sin(t / 2)), 1e-5) << t;
  }
  // No sector leaves a disc of a millionth of the radius.
  EXPECT_NEAR(1 - CentreDistance(0, 1), 1.3e-6, 1e-7);
  // Past a half disc the sector holds the disc of half the radius that
  // touches the apex, the whole disc included.
  for (double t : {3.2, 4.5, 6.0, ProbeTwoPi}) EXPECT_EQ(CentreDistance(t, 2), 1) << t;
}

TEST(CentreDistance, AWiderSectorNeverHoldsASmallerDisc) {
  double radius = 0;
  for (int step = 0; step <= 1000; ++step) {
    const double t = ProbeTwoPi * step / 1000;
    const double next = 1 - CentreDistance(t, 1);
    EXPECT_GE(next, radius) << t;
    radius = next;
  }
}

TEST(DrawSectorDisc, NodeColoursAndPatterns) {
  struct Case {
    int Node;
    Log Style;
  };
  const std::vector<Case> cases{{1, {"SetFillStyle 2 2", "SetColor 2"}},
                                {11, {"SetFillStyle 0 12", "SetColor 12"}},
                                {14, {"SetFillStyle 3 0", "SetColor 0"}},
                                {20, {"SetFillStyle 9 6", "SetColor 6"}}};
  for (const Case& c : cases) {
    RecordingScreen screen;
    const ProbePath path{0, c.Node, 0, 0, 0, 0, 0};
    DrawSectorDisc(screen, 0, ProbePi, 1, RealPoint{0, 0}, path, 1);
    ASSERT_EQ(screen.LogLines().size(), 3u) << c.Node;
    EXPECT_EQ(Log(screen.LogLines().begin(), screen.LogLines().begin() + 2), c.Style) << c.Node;
  }
}

TEST(DrawSectorDisc, HalfDiscSectorsLieOnTheVerticalThroughTheApex) {
  RecordingScreen screen;
  const ProbePath path{0, 4, 0, 0, 0, 0, 0};
  DrawSectorDisc(screen, 0, ProbePi, 1, RealPoint{0, 0}, path, 1);
  DrawSectorDisc(screen, ProbePi, ProbePi, 0.5, RealPoint{0, 0.5}, path, 1);
  EXPECT_EQ(screen.LogLines()[2], "FillEllipse 225 337 113 113");
  EXPECT_EQ(screen.LogLines()[5], "FillEllipse 225 281 56 56");
}

TEST(DrawProbeView, Nodes11And14PaintTheirDiscsBlackOnTheScreen) {
  // Node 11 fills with the background and outlines in colour 12, node 14
  // draws in colour 0 whatever its pattern.
  RecordingScreen screen;
  const GraphStore store = MakeGraph(14, {{1, 11, 1}, {1, 14, 1}});
  DrawProbeView(store, screen, 1, ComputeSquareTotals(store), 6);
  const Framebuffer& pixels = screen.Pixels();
  int lit = 0;
  for (int y = 0; y <= 80; ++y) {
    for (int x = -40; x <= 40; ++x) {
      lit += pixels.At(225 + x, 337 - 40 + y) != 0;
      lit += pixels.At(225 + x, 113 - 40 + y) != 0;
    }
  }
  EXPECT_EQ(lit, 0);
  EXPECT_EQ(pixels.At(225, 337 + 113), 12);
  EXPECT_EQ(pixels.At(225 + 113, 337), 12);
  EXPECT_EQ(pixels.At(225, 113 - 113), 0);
}

TEST(ProbeWalkFinished, OnlyWhenEveryLevelIsAtTheLastNode) {
  EXPECT_TRUE(ProbeWalkFinished({0, 3, 3, 3, 0, 0, 0}, 3, 3));
  EXPECT_FALSE(ProbeWalkFinished({0, 3, 2, 3, 0, 0, 0}, 3, 3));
  EXPECT_FALSE(ProbeWalkFinished({0, 3, 3, 3, 0, 0, 0}, 4, 3));
}

TEST(DrawProbeView, OneNodeDrawsTheOriginDiscAlone) {
  EXPECT_EQ(Draw(MakeGraph(1, {{1, 1, 5}}), 1, 6), OriginDiscOnly);
}

TEST(DrawProbeView, NoWeightedArcsDrawTheOriginDiscAlone) {
  const GraphStore none = MakeGraph(3, {{1, 1, 5}, {2, 1, 1}, {2, 3, 1}});
  for (bool skip : {true, false}) EXPECT_EQ(Draw(none, 1, 3, skip), OriginDiscOnly);
}

TEST(DrawProbeView, OneArcDrawsAHalfSizeDiscOnItsBisector) {
  // The sector sweeps the whole disc; its bisector points to -x, and its
  // disc touches the origin's disc at the left and reaches the centre.
  Log half = OriginDiscOnly;
  for (const char* line : {"SetFillStyle 3 3", "SetColor 3", "FillEllipse 113 225 113 113"}) {
    half.push_back(line);
  }
  for (bool skip : {true, false}) EXPECT_EQ(Draw(MakeGraph(3, {{1, 2, 5}}), 1, 6, skip), half);
}

TEST(DrawProbeView, TheHeavierArcDrawsTheLargerDisc) {
  // 70 against 30: sweeps of 5.31 and 0.98. The heavy sector holds a disc
  // of half the radius, the light one a disc of 0.32.
  const Log discs{"ClearViewPort",
                  "SetFillStyle 2 2",
                  "SetColor 2",
                  "FillEllipse 225 225 225 225",
                  "SetFillStyle 3 3",
                  "SetColor 3",
                  "FillEllipse 126 278 113 113",
                  "SetFillStyle 4 4",
                  "SetColor 4",
                  "FillEllipse 360 153 72 72"};
  EXPECT_EQ(Draw(MakeGraph(3, {{1, 2, 70}, {1, 3, 30}}), 1, 6), discs);
}

TEST(DrawProbeView, TwoEqualArcsGiveTwoHalfDiscDiscs) {
  // The lower-numbered child's sector spans 0 to pi, clockwise on the
  // screen from +x, so its disc lies below the centre and comes first.
  const Log halves{"ClearViewPort",
                   "SetFillStyle 2 2",
                   "SetColor 2",
                   "FillEllipse 225 225 225 225",
                   "SetFillStyle 3 3",
                   "SetColor 3",
                   "FillEllipse 225 337 113 113",
                   "SetFillStyle 5 5",
                   "SetColor 5",
                   "FillEllipse 225 113 113 113"};
  struct Case {
    const char* Name;
    std::vector<Arc> Arcs;
  };
  // Node 3's arc of weight 0 gets no sector and moves nothing; negative
  // weights count by their squares; self-arcs count for nothing.
  const std::vector<Case> cases{{"equal", {{1, 2, 2}, {1, 4, 2}}},
                                {"zero between", {{1, 2, 2}, {1, 3, 0}, {1, 4, 2}}},
                                {"negative", {{1, 2, -2}, {1, 4, 2}}},
                                {"self-arc", {{1, 1, 7}, {1, 2, 3}, {1, 4, 3}}}};
  for (const Case& c : cases) EXPECT_EQ(Draw(MakeGraph(4, c.Arcs), 1, 6), halves) << c.Name;
}

TEST(DrawProbeView, NestedDiscsFollowTheirParent) {
  // Node 2's disc (below the centre) is cut between nodes 1 and 3, and
  // node 3's own disc between nodes 1 and 2, one level further down.
  const GraphStore store =
      MakeGraph(3, {{1, 2, 1}, {1, 3, 1}, {2, 1, 1}, {2, 3, 1}, {3, 1, 1}, {3, 2, 1}});
  const Log log = Draw(store, 1, 2);
  const Log discs{"FillEllipse 225 225 225 225", "FillEllipse 225 337 113 113",
                  "FillEllipse 225 394 56 56",   "FillEllipse 225 281 56 56",
                  "FillEllipse 225 113 113 113", "FillEllipse 225 169 56 56",
                  "FillEllipse 225 56 56 56"};
  Log drawn;
  for (const std::string& line : log) {
    if (line.starts_with("FillEllipse")) drawn.push_back(line);
  }
  EXPECT_EQ(drawn, discs);
}

TEST(DrawProbeView, SkippingUndrawnSubtreesChangesNoCall) {
  struct Case {
    GraphStore Store;
    int Origin;
    int Depth;
  };
  std::vector<Case> cases;
  cases.push_back({CompleteGraph(8), 3, 6});
  cases.push_back({CompleteGraph(20), 1, 3});
  cases.push_back(
      {MakeGraph(5, {{1, 2, 1}, {1, 3, 1}, {2, 1, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}}), 1, 6});
  for (const Case& c : cases) {
    RecordingScreen skipping;
    RecordingScreen full;
    const SquareTotals totals = ComputeSquareTotals(c.Store);
    const ProbeWalkCount skipped = DrawProbeView(c.Store, skipping, c.Origin, totals, c.Depth);
    const ProbeWalkCount walked = StepByStepProbeView(c.Store, full, c.Origin, c.Depth, false);
    EXPECT_EQ(skipping.LogLines(), full.LogLines()) << c.Store.NodeCount;
    EXPECT_EQ(skipped.DiscsDrawn, walked.DiscsDrawn);
    EXPECT_LT(skipped.Visits, walked.Visits);
    long long every = 0;
    long long level = 1;
    for (int i = 1; i <= c.Depth; ++i) every += level *= c.Store.NodeCount;
    EXPECT_EQ(walked.Visits, every) << c.Store.NodeCount;
  }
}

TEST(DrawProbeView, SameCallsAsWorkingEverySectorOutAtEachVisit) {
  // Random graphs of 1 to 20 nodes: zero, negative and self-arcs, sparse
  // and complete rows, origins within and above the node count.
  std::mt19937 random(13);
  for (int graph = 0; graph < 60; ++graph) {
    const int nodeCount = 1 + static_cast<int>(random() % 20);
    const int percent = 10 + static_cast<int>(random() % 91);
    std::vector<Arc> arcs;
    for (int j = 1; j <= nodeCount; ++j) {
      for (int k = 1; k <= nodeCount; ++k) {
        if (static_cast<int>(random() % 100) >= percent) continue;
        const int kind = static_cast<int>(random() % 10);
        const double weight = kind == 0   ? 0.0
                              : kind == 1 ? -static_cast<double>(1 + random() % 5)
                                          : static_cast<double>(random() % 10000) / 100.0;
        arcs.push_back({j, k, weight});
      }
    }
    const GraphStore store = MakeGraph(nodeCount, arcs);
    const int origin = graph % 10 == 9 ? 20 : 1 + static_cast<int>(random() % nodeCount);
    const int depth = 1 + graph % MaxProbeDepth;
    RecordingScreen stepByStep;
    StepByStepProbeView(store, stepByStep, origin, depth);
    ASSERT_EQ(Draw(store, origin, depth), stepByStep.LogLines())
        << "graph " << graph << ": " << nodeCount << " nodes from " << origin;
  }
  for (const int depth : {3, 6}) {
    RecordingScreen stepByStep;
    StepByStepProbeView(CompleteGraph(20), stepByStep, 1, depth);
    EXPECT_EQ(Draw(CompleteGraph(20), 1, depth), stepByStep.LogLines());
  }
}

}  // namespace

namespace {

// Keeps what the walk hands on.
struct KeptDisc {
  int Level;
  int Node;
  ModelDisc Disc;
};
class KeepingSink : public DiscSink {
 public:
  void OriginDisc(int origin, const ModelDisc& disc) override { Kept.push_back({0, origin, disc}); }
  void Disc(const ProbePath& path, int level, const ModelDisc& disc) override {
    Kept.push_back({level, path[static_cast<std::size_t>(level)], disc});
  }
  std::vector<KeptDisc> Kept;
};

// The rule alone: a half-disc sector holds the disc of half the radius on
// its bisector, a narrower one a smaller disc further out.
TEST(SectorDisc, TheLargestDiscInsideTheSector) {
  const ModelDisc half = SectorDisc({0, 0, 1}, SectorOf(0, ProbePi));
  EXPECT_NEAR(half.X, 0, 1e-5);
  EXPECT_NEAR(half.Y, 0.5, 1e-5);
  EXPECT_EQ(half.R, 0.5);
  const ModelDisc quarter = SectorDisc({1, 1, 2}, SectorOf(ProbePi / 2, ProbePi / 2));
  EXPECT_LT(quarter.R, 1);
  EXPECT_NEAR(quarter.R + CentreDistance(ProbePi / 2, 2), 2, 1e-12);
  EXPECT_LT(quarter.X, 1);
  EXPECT_GT(quarter.Y, 1);
}

// The walk needs no screen: it hands the origin's disc first, then each
// disc before those nested in it, and the drawing draws exactly those.
TEST(ProbeWalk, HandsEveryVisibleDiscToTheSinkDepthFirst) {
  const GraphStore store = CompleteGraph(6);
  const SquareTotals totals = ComputeSquareTotals(store);
  KeepingSink sink;
  const ProbeWalkCount count = ProbeWalk(store, 2, totals, 3, sink);
  ASSERT_EQ(static_cast<long long>(sink.Kept.size()), count.DiscsDrawn + 1);
  EXPECT_EQ(sink.Kept[0].Level, 0);
  EXPECT_EQ(sink.Kept[0].Node, 2);
  for (std::size_t i = 1; i < sink.Kept.size(); ++i) {
    EXPECT_GE(sink.Kept[i].Level, 1);
    EXPECT_LE(sink.Kept[i].Level, sink.Kept[i - 1].Level + 1) << i;
    EXPECT_GT(sink.Kept[i].Disc.R, SmallestDiscRadius);
  }
  RecordingScreen screen;
  DrawProbeView(store, screen, 2, totals, 3);
  long ellipses = 0;
  for (const std::string& line : screen.LogLines()) ellipses += line.starts_with("FillEllipse");
  EXPECT_EQ(ellipses, static_cast<long>(sink.Kept.size()));
}

}  // namespace
