#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "probe/ProbeLayout.h"
#include "probe/ProbeLoop.h"
#include "grapheditor/view/ExploreView.h"

// The discs of one probe picture in drawing order, the origin's first
// (level 0), so a later disc lies over an earlier one where they meet.
struct ProbePicture {
  int Origin = 0;
  std::vector<DrawnDisc> Discs;
};

// Draws the picture and its heading as the probe loop does, keeping every
// disc drawn.
ProbePicture DrawProbeRecord(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                             int origin, const ProbeProgram& program,
                             const PictureOptions& options = {});

// The disc drawn last over the pixel, as the rasteriser paints it; nullopt
// off every disc.
std::optional<std::size_t> DiscAt(const ProbePicture& picture, int x, int y);

// The panel's path at the pointer's cell with each level's arc weight and
// its sector's share of the disc it cuts: "Lyon › Vienne 180 (31.2 %) ›
// Givors 12 (4.1 %)". The path ends where no sector matched.
std::string ProbePathText(const GraphStore& store, const SquareTotals& totals,
                          const ProbePath& path, int origin, int depth);

Hover ProbeHover(const GraphStore& store, const SquareTotals& totals, const ProbePicture& picture,
                 int depth, int x, int y);

std::unique_ptr<ExploreView> ProbeExplorer6(const GraphStore& store, const PictureOptions& options);
std::unique_ptr<ExploreView> ProbeExplorer3(const GraphStore& store, const PictureOptions& options);
