#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/view/View.h"
#include "layout/LayoutWalk.h"
#include "layout/LevelTables.h"
#include "layout/RowTotals.h"
#include "platform/graphics/VisibleAreas.h"
#include "platform/system/PictureOptions.h"

// One block as the walk drew it: its path from the origin (entries
// 1..Level) and the pixels its polygon covers, corner to corner.
struct DrawnBlock {
  int Level = 0;
  LevelIndexTable Path{};
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The blocks of one picture in drawing order, so a later block lies over an
// earlier one wherever they meet.
struct BlockPicture {
  int Origin = 0;
  std::vector<DrawnBlock> Blocks;
  // With --returns dim: the text of a block whose node is already on its
  // path says so.
  bool MarkReturns = false;
  // With --legend: the nodes its rows list, in their order.
  std::vector<NodeArea> Legend;
};

// Draws the picture of treemap and treemap80, labelled blocks with the
// children in the top or left part of their parent, or with plain that of
// treemap_plain, blocks without names whose children cover their parent;
// records every block that the walk drew.
BlockPicture DrawBlockPicture(const GraphStore& store, Graphics& screen, int origin,
                              const PictureOptions& options = {}, bool plain = false);

// The block drawn last over the pixel: the one the picture shows there,
// outline included. nullopt over the origin's own square or off the blocks.
std::optional<std::size_t> BlockAt(const BlockPicture& picture, int x, int y);

// The share of the origin's total that the block stands for: the product
// of the arcs' shares of their parents' totals along its path, which is
// what its area shows.
double OriginShare(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                   std::size_t index);

// "Lyon › Vienne › Givors   12 = 6.7 % of Vienne's 180, 1.2 % of Lyon's 985":
// the block's path and the weight of its last arc, with its share of the
// parent's and of the origin's outgoing total; "   back to Lyon" after it
// for a block drawn dimmed because Lyon is already on its path.
std::string BlockText(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                      std::size_t block);

// The blocks as the arrow keys select them, each with its parent block.
std::vector<Piece> BlockPieces(const GraphStore& store, const RowTotals& totals,
                               const BlockPicture& picture);

// Every block of the node outlined, with the share of the origin's total
// that they stand for together, each block inside another of the node
// counted once, in the outer one: "Grenoble: 7 blocks = 12.3 % of Lyon's
// 396".
// No text where the node has no block.
Hover NodeBlocksHover(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                      int node);

// Over a legend row: what NodeBlocksHover says of its node, or what the bar
// says over nothing where it has no block.
Hover LegendRowHover(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                     int node);

// In the square but on no block, the origin's own area: "Lyon itself: 396
// out over 6 arcs, the 50 % of the square that no arc takes"; for an origin
// without arcs, what the bar says over nothing.
std::string OriginAreaText(const GraphStore& store, const RowTotals& totals,
                           const BlockPicture& picture);

// What the bar of a block view says at a point: over a legend row, what
// LegendRowHover says of its node. The picture's notes, which an SVG shows
// as tooltips, are these texts.
Hover BlockHover(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                 int x, int y);

// The views of treemap and treemap80, and of treemap_plain.
std::unique_ptr<View> PartitionView(const GraphStore& store, const PictureOptions& options);
std::unique_ptr<View> PlainPartitionView(const GraphStore& store, const PictureOptions& options);
