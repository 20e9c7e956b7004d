#include "probe/ProbeLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <vector>

#include "grapheditor/graph/Rounding.h"
#include "layout/BlockDrawing.h"
#include "layout/LayoutSquare.h"
#include "layout/NodeNote.h"

namespace {

// Screen pixels per model unit: the origin's disc of radius 1 fills the
// layout square.
constexpr double HalfSquare = LayoutSquareSide / 2;

double Square(double value) { return value * value; }

// CentreDistance in two parts: a factor that depends on the sweep alone,
// and the distance it gives in a disc of radius r. A sector wider than a
// half disc holds the disc of radius r / 2 that touches the apex, centred
// on the bisector at r / 2; the formula would give it the smaller disc of
// the sweep 2 pi - t, so the heavier of two arcs would draw no larger.
double ApexFactor(double t) { return t > ProbePi ? 1 : Square(std::cos((ProbePi - t) / 4)); }
double ApexDistance(double factor, double r) { return r / 2 / factor; }

// What the walk needs of the sector of one child under one parent. Every
// disc of the parent is cut alike, and its sectors start at angle 0 and
// follow in node order, so sweep, start and bisector depend on the pair
// alone and are worked out once per drawing.
struct Sector {
  double Factor;
  double BisectorX;
  double BisectorY;
};

// Rows of parents 1..max(NodeCount, origin), children 1..NodeCount.
class SectorTable {
 public:
  SectorTable(const GraphStore& store, const SquareTotals& totals, int origin)
      : children_(store.NodeCount),
        sectors_(static_cast<std::size_t>((std::max(store.NodeCount, origin) + 1) *
                                          (store.NodeCount + 1))) {
    const int parents = std::max(store.NodeCount, origin);
    for (int p = 1; p <= parents; ++p) {
      double a = 0;
      for (int j = 1; j <= children_; ++j) {
        // Child j as the first level under p; the starts are summed in node
        // order, as a level of the walk sums them.
        ProbePath child{};
        child[1] = j;
        const double t = SectorAngle(store, totals, child, 1, p);
        sectors_[Index(p, j)] = {ApexFactor(t), std::cos(t / 2 + a), std::sin(t / 2 + a)};
        a = a + t;
      }
    }
  }

  const Sector& operator()(int parent, int child) const { return sectors_[Index(parent, child)]; }

 private:
  std::size_t Index(int parent, int child) const {
    return static_cast<std::size_t>(parent * (children_ + 1) + child);
  }

  int children_;
  std::vector<Sector> sectors_;
};

// The walk tables of one drawing, indexed 1..depth.
struct ProbeWalk {
  ProbePath DiscPath{};
  std::array<double, MaxProbeDepth + 1> DiscX{};
  std::array<double, MaxProbeDepth + 1> DiscY{};
  std::array<double, MaxProbeDepth + 1> DiscRadius{};
};

}  // namespace

SquareTotals ComputeSquareTotals(const GraphStore& store) {
  SquareTotals totals{};
  for (int j = 1; j <= store.NodeCount; ++j) {
    double sum = 0;
    for (int k = 1; k <= store.NodeCount; ++k) {
      if (k != j) sum += Square(store.Weights(j, k));
    }
    totals[j] = sum;
  }
  return totals;
}

double SectorSweep(const GraphStore& store, const SquareTotals& totals, int parent, int child) {
  if (totals[parent] == 0) return 0;
  return Square(store.Weights(parent, child)) / totals[parent] * 2 * ProbePi;
}

double SectorAngle(const GraphStore& store, const SquareTotals& totals, const ProbePath& path,
                   int k, int origin) {
  const int child = path[k];
  const int parent = k == 1 ? origin : path[k - 1];
  if (child == parent) return 0;
  return SectorSweep(store, totals, parent, child);
}

double CentreDistance(double t, double r) { return ApexDistance(ApexFactor(t), r); }

DrawnDisc DiscOnScreen(double x, double y, double r) {
  DrawnDisc disc;
  disc.Radius = RoundToPixel(r * LayoutSquareSide / 2);
  disc.X = RoundToPixel((1 + x) * HalfSquare);
  disc.Y = RoundToPixel((1 + y) * HalfSquare);
  return disc;
}

void FillDisc(Graphics& screen, double x, double y, double r) {
  const DrawnDisc disc = DiscOnScreen(x, y, r);
  screen.FillEllipse(disc.X, disc.Y, disc.Radius, disc.Radius);
}

void DrawSectorDisc(Graphics& screen, double a, double t, double r, RealPoint p,
                    const ProbePath& path, int k) {
  const double d = CentreDistance(t, r);
  const double x = p.x + d * std::cos(t / 2 + a);
  const double y = p.y + d * std::sin(t / 2 + a);
  SetNodeStyle(screen, path[k]);
  FillDisc(screen, x, y, r - d);
}

bool ProbeWalkFinished(const ProbePath& path, int depth, int nodeCount) {
  bool finished = true;
  for (int i = 1; i <= depth; ++i) finished = finished && path[i] == nodeCount;
  return finished;
}

ProbeWalkCount DrawProbeView(const GraphStore& store, Graphics& screen, int origin,
                             const SquareTotals& totals, int depth, const DiscObserver& observer,
                             NodeStyles styles) {
  assert(depth >= 1 && depth <= MaxProbeDepth);
  assert(store.NodeCount >= 1 && origin >= 1 && origin <= store.MaxNodes);
  const int n = store.NodeCount;
  ProbeWalkCount count;

  screen.ClearViewPort();
  const bool notes = screen.KeepsNotes();
  screen.SetDrawnNode({origin, notes ? PathNote(store, origin, {}) : ""});
  SetNodeStyle(screen, origin, styles);
  FillDisc(screen, 0, 0, 1);
  if (observer) observer(DiscOnScreen(0, 0, 1));

  const SectorTable sectors(store, totals, origin);
  ProbeWalk walk;
  walk.DiscRadius.fill(1);
  int k = 0;
  do {
    if (k == 0) {
      k = 1;
    } else if (k == depth && walk.DiscPath[k] == n) {
      do --k;
      while (walk.DiscPath[k] == n);
      walk.DiscPath[k + 1] = 0;
    } else if (k < depth) {
      ++k;
      walk.DiscPath[k] = 0;
    }

    const int node = ++walk.DiscPath[k];
    ++count.Visits;
    const Sector& sector = sectors(k == 1 ? origin : walk.DiscPath[k - 1], node);
    // The disc of DrawSectorDisc, from the sector's precomputed terms.
    const double r = walk.DiscRadius[k];
    const double d = ApexDistance(sector.Factor, r);
    const double x = walk.DiscX[k] + d * sector.BisectorX;
    const double y = walk.DiscY[k] + d * sector.BisectorY;
    const bool drawn = r - d > SmallestDiscRadius;
    if (drawn) {
      const std::span<const int> path(walk.DiscPath.data() + 1, static_cast<std::size_t>(k));
      screen.SetDrawnNode({node, notes ? PathNote(store, origin, path) : ""});
      SetNodeStyle(screen, node, styles);
      FillDisc(screen, x, y, r - d);
      ++count.DiscsDrawn;
      if (observer) {
        DrawnDisc disc = DiscOnScreen(x, y, r - d);
        disc.Path = walk.DiscPath;
        disc.Level = k;
        observer(disc);
      }
    }
    if (k < depth) {
      walk.DiscX[k + 1] = x;
      walk.DiscY[k + 1] = y;
      walk.DiscRadius[k + 1] = r - d;
      // Every disc nested in a disc is at most half its size, so nothing
      // inside an undrawn disc can be drawn: mark its subtree as walked.
      if (!drawn) {
        for (int i = k + 1; i <= depth; ++i) walk.DiscPath[i] = n;
        k = depth;
      }
    }
  } while (!ProbeWalkFinished(walk.DiscPath, depth, n));
  screen.SetDrawnNode({});
  return count;
}
