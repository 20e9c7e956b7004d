/*
 * Draws a probe picture and runs it interactively: pointer moves list the path under the pointer,
 * a left click makes the path's first node the new origin, and a waiting key ends the loop.
 * LocatePath finds the path level by level, with PointerAngle giving the direction and SectorUnder
 * the child whose sector holds it. The heading and the path list share a text column; the list is
 * blanked before it is rewritten, while the heading stands above the blanked panel.
 */
#include "probe/ProbeLoop.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "layout/Legend.h"
#include "platform/graphics/VisibleAreas.h"

namespace {

constexpr int PanelX = 500;

void WriteHeading(const GraphStore& store, Graphics& screen, int origin) {
  screen.SetColor(screen.GetMaxColor());
  screen.OutTextXY(PanelX, 20, " POSITION :");
  screen.OutTextXY(PanelX, 50, store.Names[origin].Text());
}

void WritePointerPath(const GraphStore& store, Graphics& screen, const ProbePath& pointerPath,
                      int depth) {
  // Level 1 stands at y 70 and level 6 at y 170, inside the panel that ClearPathPanel blanks. No
  // colour is set here: the names take the one that ClearPathPanel leaves.
  for (int i = 1; i <= depth; ++i) {
    screen.OutTextXY(PanelX, 50 + 20 * i, store.Names[pointerPath[i]].Text());
  }
}

// The legend goes under the panel that lists the names, from the left of
// the panel's column.
LegendPlace LegendUnder(const PathPanel& panel) {
  int bottom = 0;
  for (const PolyPoint& p : panel) bottom = std::max<int>(bottom, p.Y);
  return {456, bottom + 10, ScreenHeight - 1};
}

bool LeftPress(const MouseEvent& event) {
  return (event.Kind & MousePressed) != 0 && (event.Buttons & LeftButton) != 0;
}

}  // namespace

double PointerAngle(double x, double y) {
  // Keeps the division defined straight above and below the centre; the centre itself, (0, 0),
  // gives angle 0.
  if (x == 0) x = 0.0000001;
  double theta = std::atan(y / x);
  // The arctangent covers the right half alone: (-1, 1) gives -0.785, raised here to 2.356, and
  // (1, -1) gives -0.785, raised by the next test to 5.498.
  if (x < 0) theta += ProbePi;
  if (theta < 0) theta += ProbeTwoPi;
  return theta;
}

SectorMatch SectorUnder(const GraphStore& store, const SquareTotals& totals, int p, double theta) {
  double acc = 0;
  for (int j = 1; j <= store.NodeCount; ++j) {
    if (j == p) continue;
    const double next = acc + SectorSweep(store, totals, p, j);
    // With weights 30 and 40 the sweeps are about 2.262 and 4.021: an angle of 3.0 passes the
    // first child and gives the second, starting at 2.262.
    if (acc < theta && theta < next) return {j, acc};
    acc = next;
  }
  return {};
}

void LocatePath(const GraphStore& store, const SquareTotals& totals, int column, int row,
                int origin, int depth, ProbePath& pointerPath) {
  assert(depth >= 1 && depth <= MaxProbeDepth);
  assert(origin >= 1 && origin <= store.MaxNodes);
  double x = 0;
  double y = 0;
  double a = 0;
  int c = origin;
  int p = origin;
  for (int i = 1; i <= depth; ++i) {
    if (i == 1) {
      x = column - ProbeRadius;
      y = row - ProbeRadius;
    } else {
      // Along the previous sector's bisector by the radius its disc would
      // have in a disc of radius ProbeRadius.
      const double s = SectorSweep(store, totals, p, c);
      const double m = ProbeRadius - CentreDistance(s, ProbeRadius);
      x = x - m * std::cos(s / 2 + a);
      y = y - m * std::sin(s / 2 + a);
    }
    // The shift above needs the old parent and child, so p moves on after it. Without a match c
    // keeps its value, so the node repeats at this level, and a stays the start of the last sector
    // matched.
    p = c;
    const SectorMatch match = SectorUnder(store, totals, p, PointerAngle(x, y));
    if (match.Node != 0) {
      c = match.Node;
      a = match.Start;
    }
    pointerPath[i] = c;
  }
}

void ClearPathPanel(Graphics& screen, const PathPanel& panel) {
  screen.SetColor(0);
  screen.SetFillStyle(SolidFill, 0);
  screen.FillPoly(panel);
  screen.SetColor(screen.GetMaxColor());
}

void DrawProbePicture(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                      int origin, const ProbeProgram& program, const PictureOptions& picture,
                      const DiscObserver& observer) {
  screen.HideMouse();
  if (picture.Legend) {
    VisibleAreas areas(screen);
    DrawProbeView(store, areas, origin, totals, program.ProbeDepth, observer, picture.Styles);
    DrawLegend(screen, store, areas.Largest(), LegendUnder(program.Panel), picture.Styles);
  } else {
    DrawProbeView(store, screen, origin, totals, program.ProbeDepth, observer, picture.Styles);
  }
  screen.ShowMouse();
  // The heading waits until the discs are drawn, since DrawProbeView clears the screen first.
  WriteHeading(store, screen, origin);
}

ProbePath ShowPointerPath(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                          PointerCell cell, int origin, const ProbeProgram& program) {
  ProbePath pointerPath{};
  LocatePath(store, totals, cell.Column, cell.Row, origin, program.ProbeDepth, pointerPath);
  ClearPathPanel(screen, program.Panel);
  WritePointerPath(store, screen, pointerPath, program.ProbeDepth);
  return pointerPath;
}

void ProbeLoop(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting, int origin,
               const ProbeProgram& program, const PictureOptions& picture,
               const OriginShown& originShown) {
  const int depth = program.ProbeDepth;
  const SquareTotals totals = ComputeSquareTotals(store);
  ProbePath pointerPath{};
  do {
    DrawProbePicture(store, screen, totals, origin, program, picture);

    MouseEvent event;
    do {
      event = screen.PollMouseEvent();
      if ((event.Kind & MouseMoved) != 0) {
        ShowPointerPath(store, screen, totals, screen.PointerPosition(), origin, program);
      }
    } while (!LeftPress(event) && !keyWaiting());

    // A key that is waiting by now wins over the click: the origin stays and the loop ends.
    if (!keyWaiting()) {
      const PointerCell cell = screen.PointerPosition();
      LocatePath(store, totals, cell.Column, cell.Row, origin, depth, pointerPath);
      const int chosen = pointerPath[1];
      // A click where no sector matched gives the origin back: the same picture is drawn again and
      // originShown is not called.
      if (chosen != origin && originShown) originShown(chosen);
      origin = chosen;
    }
  } while (!keyWaiting());
}

void ProbeView6(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting, int origin,
                const PictureOptions& picture, const OriginShown& originShown) {
  ProbeLoop(store, screen, keyWaiting, origin, Probe6, picture, originShown);
}

void ProbeView3(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting, int origin,
                const PictureOptions& picture, const OriginShown& originShown) {
  ProbeLoop(store, screen, keyWaiting, origin, Probe3, picture, originShown);
}
