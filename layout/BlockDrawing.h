#pragma once

#include <optional>
#include <string_view>

#include "layout/Rect.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// How a node's blocks look: fill pattern (n + 1) mod 12 and colour
// (n + 1) mod maxColor, so the highest colour is left for the labels. The
// distinct styles give node n pattern 1 + (n - 1) mod 11 and colour
// 1 + (n - 1) mod 8 instead: never the empty pattern or colour 0, and as 11
// and 8 share no factor, a pair of its own for each of nodes 1 to 88.
struct NodeStyle {
  int Pattern;
  int Color;
};
NodeStyle StyleOfNode(int node, int maxColor, NodeStyles styles = NodeStyles::Cycled);

// The nodes that the distinct styles tell apart.
inline constexpr int DistinctStyleCount = 88;

struct LabelPoint {
  int X;
  int Y;
};

// Where a block's name goes: the middle of the part of the block that its
// children leave free, or nothing when the name does not fit there.
std::optional<LabelPoint> BlockLabelPoint(int level, const Rect& block, int nameLength);

// The origin's name sits in the bottom half of the square, which its
// children never cover.
LabelPoint OriginLabelPoint(int nameLength);

// The rectangle as a filled four-point polygon, each corner coordinate
// rounded on its own, in the current fill style and drawing colour.
void FillBlock(Graphics& screen, const Rect& block);

// Sets the node's fill style and drawing colour (the origin's first step,
// and the first step of every block).
void SetNodeStyle(Graphics& screen, int node, NodeStyles styles = NodeStyles::Cycled);

// The origin's square after its style is set; with the label, the colour
// turns to the highest one and the name is written.
void DrawOriginSquare(Graphics& screen, std::string_view name, bool withLabel);

// One block of the node in the node's style; with the label, the name is
// written where BlockLabelPoint puts it. Leaves the drawing colour at the
// highest colour.
void DrawBlock(Graphics& screen, int level, int node, std::string_view name, const Rect& block,
               bool withLabel, NodeStyles styles = NodeStyles::Cycled);
