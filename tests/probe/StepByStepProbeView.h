#pragma once

#include <array>
#include <cmath>

#include "layout/BlockDrawing.h"
#include "probe/ProbeLayout.h"

// The probe picture drawn step by step from the public pieces, every sweep,
// distance and bisector worked out again at each visit. It skips what lies
// inside an undrawn disc, as the drawing does, or with skipUndrawn false
// visits every path, to show that skipping changes nothing.
inline ProbeWalkCount StepByStepProbeView(const GraphStore& store, Graphics& screen, int origin,
                                          int depth, bool skipUndrawn = true) {
  ProbeWalkCount count;
  const SquareTotals totals = ComputeSquareTotals(store);
  const int n = store.NodeCount;
  screen.ClearViewPort();
  SetNodeStyle(screen, origin);
  FillDisc(screen, 0, 0, 1);
  ProbePath path{};
  std::array<double, MaxProbeDepth + 1> start{};
  std::array<double, MaxProbeDepth + 1> discX{};
  std::array<double, MaxProbeDepth + 1> discY{};
  std::array<double, MaxProbeDepth + 1> radius{};
  radius.fill(1);
  int k = 0;
  do {
    if (k == 0) {
      k = 1;
    } else if (k == depth && path[k] == n) {
      do --k;
      while (path[k] == n);
      path[k + 1] = 0;
    } else if (k < depth) {
      ++k;
      path[k] = 0;
      start[k] = 0;
    }
    ++path[k];
    ++count.Visits;
    const RealPoint p{discX[k], discY[k]};
    const double r = radius[k];
    const double a = start[k];
    const double t = SectorAngle(store, totals, path, k, origin);
    const double d = CentreDistance(t, r);
    const bool drawn = r - d > SmallestDiscRadius;
    if (drawn) {
      DrawSectorDisc(screen, a, t, r, p, path, k);
      ++count.DiscsDrawn;
    }
    start[k] = a + t;
    if (k < depth) {
      discX[k + 1] = p.x + d * std::cos(t / 2 + a);
      discY[k + 1] = p.y + d * std::sin(t / 2 + a);
      radius[k + 1] = r - d;
      if (skipUndrawn && !drawn) {
        for (int i = k + 1; i <= depth; ++i) path[i] = n;
        k = depth;
      }
    }
  } while (!ProbeWalkFinished(path, depth, n));
  return count;
}
