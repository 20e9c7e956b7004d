#pragma once

#include <array>
#include <functional>

#include "grapheditor/graph/GraphStore.h"
#include "layout/RealPoint.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// The probe views compute with this value of pi and no more exact one.
inline constexpr double ProbePi = 3.14159;
inline constexpr double ProbeTwoPi = 6.28318;

// The deepest ProbeDepth of any program (treemap_probe6); the walk and
// probe tables are sized by it.
inline constexpr int MaxProbeDepth = 6;

// A disc too small to see: 0.005 model units are 1.125 pixels.
inline constexpr double SmallestDiscRadius = 0.005;

// Entry j: the sum of the squared weights of the arcs leaving node j, the
// self-arc left out. Entries 1..MaxNodes; entries above NodeCount stay 0.
using SquareTotals = std::array<double, MaxNodesLimit + 1>;

// A node at each level 1..ProbeDepth; entry 0 is unused.
using ProbePath = std::array<int, MaxProbeDepth + 1>;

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

// Hears of every disc the walk draws, right after its FillEllipse: the path
// to it (entries 1..Level) and its circle on the screen.
struct DrawnDisc {
  ProbePath Path{};
  int Level = 0;
  int X = 0;
  int Y = 0;
  int Radius = 0;
};
using DiscObserver = std::function<void(const DrawnDisc& disc)>;

// The screen circle of the disc of model centre (x, y) and radius r.
DrawnDisc DiscOnScreen(double x, double y, double r);

struct ProbeWalkCount {
  long long Visits = 0;
  long long DiscsDrawn = 0;
};

// Clears the screen and draws the origin's disc and, depth levels deep, the
// discs of every path from it. A disc too small to draw holds no disc large
// enough to draw, so the walk skips what lies inside it. Each disc takes its
// node's style of the given styles.
ProbeWalkCount DrawProbeView(const GraphStore& store, Graphics& screen, int origin,
                             const SquareTotals& totals, int depth,
                             const DiscObserver& observer = {},
                             NodeStyles styles = NodeStyles::Cycled);
