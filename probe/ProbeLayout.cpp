#include "probe/ProbeLayout.h"

#include <cassert>
#include <cmath>

#include "grapheditor/Rounding.h"
#include "layout/BlockDrawing.h"

namespace {

// Screen pixels per model unit: the origin's disc of radius 1 covers
// 0..450 on both axes.
constexpr double HalfSquare = 225;

double Square(double value) { return value * value; }

// The walk tables of one drawing, indexed 1..depth.
struct ProbeWalk {
  ProbePath DiscPath{};
  std::array<double, MaxProbeDepth + 1> SectorStart{};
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

double CentreDistance(double t, double r) { return r / 2 / Square(std::cos((ProbePi - t) / 4)); }

void FillDisc(Graphics& screen, double x, double y, double r) {
  const int radius = RoundToPixel(r * 450 / 2);
  screen.FillEllipse(RoundToPixel((1 + x) * HalfSquare), RoundToPixel((1 + y) * HalfSquare), radius,
                     radius);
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
                             const SquareTotals& totals, int depth, bool skipUndrawn) {
  assert(depth >= 1 && depth <= MaxProbeDepth);
  assert(store.NodeCount >= 1 && origin >= 1 && origin <= store.MaxNodes);
  const int n = store.NodeCount;
  ProbeWalkCount count;

  screen.ClearViewPort();
  SetNodeStyle(screen, origin);
  FillDisc(screen, 0, 0, 1);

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
      walk.SectorStart[k] = 0;
    }

    ++walk.DiscPath[k];
    ++count.Visits;
    const RealPoint p{walk.DiscX[k], walk.DiscY[k]};
    const double r = walk.DiscRadius[k];
    const double a = walk.SectorStart[k];
    const double t = SectorAngle(store, totals, walk.DiscPath, k, origin);
    const double d = CentreDistance(t, r);
    const bool drawn = r - d > SmallestDiscRadius;
    if (drawn) {
      DrawSectorDisc(screen, a, t, r, p, walk.DiscPath, k);
      ++count.DiscsDrawn;
    }
    walk.SectorStart[k] = a + t;
    if (k < depth) {
      walk.DiscX[k + 1] = p.x + d * std::cos(t / 2 + a);
      walk.DiscY[k + 1] = p.y + d * std::sin(t / 2 + a);
      walk.DiscRadius[k + 1] = r - d;
      // Every disc nested in a disc is at most half its size, so nothing
      // inside an undrawn disc can be drawn: mark its subtree as walked.
      if (skipUndrawn && !drawn) {
        for (int i = k + 1; i <= depth; ++i) walk.DiscPath[i] = n;
        k = depth;
      }
    }
  } while (!ProbeWalkFinished(walk.DiscPath, depth, n));
  return count;
}
