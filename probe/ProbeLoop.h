#pragma once

#include <array>

#include "grapheditor/graph/GraphStore.h"
#include "platform/graphics/Graphics.h"
#include "probe/ProbeLayout.h"
#include "grapheditor/view/View.h"

// The probe takes the origin's disc to have its centre at column 27.5, row
// 27.5 and a radius of 27.5 cells, at every level.
inline constexpr double ProbeRadius = 27.5;

// The polygon, in pixels, that blanks the list of names. Its right edge is
// the screen's: a name of more than 12 characters, written from x 500,
// reaches past x 600, and a shorter name in its place must not leave the
// tail on the screen.
using PathPanel = std::array<PolyPoint, 4>;

// What tells treemap_probe6 and treemap_probe3 apart.
struct ProbeProgram {
  int ProbeDepth;
  PathPanel Panel;
};

inline constexpr ProbeProgram Probe6{6, {{{490, 65}, {639, 65}, {639, 190}, {490, 230}}}};
inline constexpr ProbeProgram Probe3{3, {{{490, 65}, {639, 65}, {639, 130}, {490, 170}}}};

// The angle of the point (x, y) from the +x direction towards +y, from 0 to
// 2 pi, as the drawing measures its sectors.
double PointerAngle(double x, double y);

// The child of p whose sector holds the angle strictly inside, with the
// angle at which that sector starts. Node 0 when the angle lies on a
// boundary or in a sector of sweep 0, or p has no weighted arcs.
struct SectorMatch {
  int Node = 0;
  double Start = 0;
};
SectorMatch SectorUnder(const GraphStore& store, const SquareTotals& totals, int p, double theta);

// Which node lies under the pointer at each level 1..depth, from the origin:
// entry i + 1 is a child of entry i, or a repeat of it where no sector
// matched. Only the pointer's direction from each reference point counts,
// never its distance.
void LocatePath(const GraphStore& store, const SquareTotals& totals, int column, int row,
                int origin, int depth, ProbePath& pointerPath);

void ClearPathPanel(Graphics& screen, const PathPanel& panel);

// Draws the picture for the origin, lists the nodes under the pointer
// whenever it moves, re-centres on the first-level node under a left click,
// and returns, without reading it, once a key is waiting.
// originShown hears of every origin that a click changes to.
void ProbeLoop(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting, int origin,
               const ProbeProgram& program, const PictureOptions& picture = {},
               const OriginShown& originShown = {});

// The picture for the origin as the loop draws it, the pointer hidden, with
// its legend when asked for, the panel's heading and the origin's name.
void DrawProbePicture(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                      int origin, const ProbeProgram& program, const PictureOptions& picture,
                      const DiscObserver& observer = {});

// Lists the nodes under the pointer's cell in the panel, as the loop does
// when the pointer moves; gives the path it listed.
ProbePath ShowPointerPath(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                          PointerCell cell, int origin, const ProbeProgram& program);

// The views of the two programs.
void ProbeView6(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting, int origin,
                const PictureOptions& picture = {}, const OriginShown& originShown = {});
void ProbeView3(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting, int origin,
                const PictureOptions& picture = {}, const OriginShown& originShown = {});
