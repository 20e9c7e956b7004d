#pragma once

#include <array>
#include <functional>
#include <string>

#include "grapheditor/graph/GraphStore.h"
#include "layout/RealPoint.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"
#include "probe/DiscSink.h"

// The probe views compute with this value of pi and no more exact one.
inline constexpr double ProbePi = 3.14159;
inline constexpr double ProbeTwoPi = 6.28318;

// A disc too small to see: 0.005 model units are 1.125 pixels.
inline constexpr double SmallestDiscRadius = 0.005;

// Entry j: the sum of the squared weights of the arcs leaving node j, the
// self-arc left out. Entries 1..MaxNodes; entries above NodeCount stay 0.
using SquareTotals = std::array<double, MaxNodesLimit + 1>;

SquareTotals ComputeSquareTotals(const GraphStore& store);

// The sweep, in radians, of the child's sector under the parent: the
// squared weight's share of 2 pi, or 0 for a parent without weighted arcs.
// The child may be the parent itself: the pointer probe then takes the
// self-arc's sweep.
double SectorSweep(const GraphStore& store, const SquareTotals& totals, int parent, int child);

// The sweep of the sector of path entry k under its parent (entry k - 1, or
// the origin when k = 1); 0 when a node follows itself.
double SectorAngle(const GraphStore& store, const SquareTotals& totals, const ProbePath& path,
                   int k, int origin);

// The distance from the apex of a sector of sweep t, cut from a disc of
// radius r, to the centre of the largest disc inside the sector: r / 2 for
// a sector wider than a half disc, whose disc then has radius r / 2.
double CentreDistance(double t, double r);

// The sector that starts at angle a and sweeps t, as the rule for its disc
// needs it: the factor of its sweep and the direction of its bisector.
struct Sector {
  double Factor;
  double BisectorX;
  double BisectorY;
};
Sector SectorOf(double a, double t);

// The rule of the probe picture: the largest disc inside the sector, cut
// from the parent disc, centred on the sector's bisector at the distance
// CentreDistance from the apex (the parent's centre).
ModelDisc SectorDisc(const ModelDisc& parent, const Sector& sector);

// The disc of model centre (x, y) and model radius r, in the current fill
// style and drawing colour. The origin's disc is (0, 0) radius 1.
void FillDisc(Graphics& screen, double x, double y, double r);

// The disc inscribed in the sector that starts at angle a and sweeps t, cut
// from the disc of centre p and radius r, in the pattern and colour of
// node path[k].
void DrawSectorDisc(Graphics& screen, double a, double t, double r, RealPoint p,
                    const ProbePath& path, int k);

// True when every entry 1..depth is the last node.
bool ProbeWalkFinished(const ProbePath& path, int depth, int nodeCount);

// A disc as drawn: the path to it (entries 1..Level, Level 0 for the
// origin's) and its circle on the screen.
struct DrawnDisc {
  ProbePath Path{};
  int Level = 0;
  int X = 0;
  int Y = 0;
  int Radius = 0;
};

// The screen circle of the disc of model centre (x, y) and radius r.
DrawnDisc DiscOnScreen(double x, double y, double r);

struct ProbeWalkCount {
  long long Visits = 0;
  long long DiscsDrawn = 0;
};

// Walks the discs of every path from the origin, depth levels deep, each
// level's children in node order, and hands the origin's disc and every
// disc large enough to see to the sink. A disc too small to see holds no
// disc large enough, so the walk skips what lies inside it. Needs
// 1 <= depth <= MaxProbeDepth and 1 <= origin <= MaxNodes.
ProbeWalkCount ProbeWalk(const GraphStore& store, int origin, const SquareTotals& totals, int depth,
                         DiscSink& sink);

// The note of the disc of path entries 1..level (level 0: the origin's).
using DiscNote = std::function<std::string(const ProbePath& path, int level)>;

// The walk drawn: clears the screen and draws every disc the walk hands
// on, each in its node's style of the given styles, with its note when the
// screen keeps notes; each disc is handed to the recorder too, once drawn,
// when one is given.
ProbeWalkCount DrawProbeView(const GraphStore& store, Graphics& screen, int origin,
                             const SquareTotals& totals, int depth, DiscSink* recorder = nullptr,
                             NodeStyles styles = NodeStyles::Cycled, const DiscNote& note = {});
