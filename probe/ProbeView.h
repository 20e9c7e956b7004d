#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/view/View.h"
#include "layout/Legend.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Mouse.h"
#include "platform/graphics/VisibleAreas.h"
#include "platform/system/PictureOptions.h"
#include "probe/ProbeLayout.h"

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

// The picture for the origin, the pointer hidden while it is drawn, with
// its legend when asked for, the panel's heading and the origin's name;
// gives the nodes the legend lists. The discs and the legend's rows are
// drawn with their notes when the screen keeps them.
std::vector<NodeArea> DrawProbePicture(const GraphStore& store, Graphics& screen,
                                       const SquareTotals& totals, int origin,
                                       const ProbeProgram& program, const PictureOptions& picture,
                                       DiscSink* recorder = nullptr, const DiscNote& note = {},
                                       const LegendNote& rowNote = {});

// Lists the nodes under the pointer's cell in the panel, as the view does
// when the pointer moves; gives the path it listed.
ProbePath ShowPointerPath(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                          PointerCell cell, int origin, const ProbeProgram& program);
// The discs of one probe picture in drawing order, the origin's first
// (level 0), so a later disc lies over an earlier one where they meet.
struct ProbePicture {
  int Origin = 0;
  std::vector<DrawnDisc> Discs;
  // With --legend: the nodes its rows list, in their order, and where.
  std::vector<NodeArea> Legend;
  LegendPlace LegendAt;
};

// Draws the picture and its heading as the view does, keeping every
// disc drawn.
ProbePicture DrawProbeRecord(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                             int origin, const ProbeProgram& program,
                             const PictureOptions& options = {});

// The disc drawn last over the pixel, as the rasteriser paints it; nullopt
// off every disc.
std::optional<std::size_t> DiscAt(const ProbePicture& picture, int x, int y);

// The panel's path at the pointer's cell with each level's arc weight, then
// the last sector's share of its parent's sector and of the whole disc, by
// the probe's rule (the squares of the weights): "Lyon › Vienne 180 ›
// Givors 12   4.1 % of Vienne's sector, 1.3 % of the disc". The path ends
// where no sector matched.
std::string ProbePathText(const GraphStore& store, const SquareTotals& totals,
                          const ProbePath& path, int origin, int depth);

// What the bar says of the disc of path entries 1..level: its path's text,
// and for the origin's own disc (level 0) "Lyon itself: 396 out over 6
// arcs, the disc their sectors share" (what it says over nothing when the
// origin has no arcs).
std::string DiscText(const GraphStore& store, const SquareTotals& totals, int origin,
                     const ProbePath& path, int level);

// Over a legend row, the node's discs outlined and counted: "Grenoble: 14
// discs".
Hover ProbeLegendHover(const ProbePicture& picture, const GraphStore& store, int node);

// What the bar says at a point: the disc drawn last over it, as the
// picture's notes say it; a click there makes the first node of the path
// that the panel lists the origin.
Hover ProbeHover(const GraphStore& store, const SquareTotals& totals, const ProbePicture& picture,
                 int depth, int x, int y);

// The discs as the arrow keys select them, the origin's own left out: each
// disc's parent is the disc it is nested in, the first level's none. The
// bar says of a disc what it says with the pointer on a point whose path
// ends there, and its node is the one RETURN makes the origin.
std::vector<Piece> ProbePieces(const GraphStore& store, const SquareTotals& totals,
                               const ProbePicture& picture, int depth);

// The views of treemap_probe6 and treemap_probe3: the picture for the
// origin, whose panel lists the nodes under the pointer as it moves.
std::unique_ptr<View> ProbeView6(const GraphStore& store, const PictureOptions& options);
std::unique_ptr<View> ProbeView3(const GraphStore& store, const PictureOptions& options);
