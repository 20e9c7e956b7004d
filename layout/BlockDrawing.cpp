/*
 * Turns a node number and a rectangle into a filled polygon with an optional name on it. Style and
 * label position are worked out by functions that draw nothing, and the drawing functions pass
 * their results to the screen. FillBlock paints in whatever style is current, so the style has to
 * be set before it: DrawBlock does this itself, while DrawOriginSquare leaves it to its caller.
 */
#include "layout/BlockDrawing.h"

#include <algorithm>
#include <array>

#include "grapheditor/graph/Rounding.h"
#include "layout/LayoutSquare.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/Utf8.h"

NodeStyle StyleOfNode(int node, int maxColor, NodeStyles styles) {
  if (styles == NodeStyles::Distinct) {
    // Node 0 takes the style of node 1. Node 12 gives k = 11, hence pattern 1 and colour 4.
    const int k = std::max(node - 1, 0);
    return {1 + k % 11, 1 + k % 8};
  }
  return {(node + 1) % 12, (node + 1) % maxColor};
}

std::optional<LabelPoint> BlockLabelPoint(int level, const Rect& block, int nameLength) {
  const double l = level;
  const double len = nameLength;
  if (block.width >= block.height) {
    // Middle of the free part along the width: (l + 3) / (2l + 4) of it.
    const double middle = (l + 3.0) * block.width / (2.0 * l + 4.0);
    // Written as a negated test so that a NaN size is refused too. A level 1 block 300 wide has
    // its middle at 200; a name of 10 needs 200 > 70 and starts 40 left of the middle, at x + 160.
    if (!(block.height > 7.0 && middle > 7.0 * len)) return std::nullopt;
    return LabelPoint{RoundToPixel(block.x + middle - (8.0 * len) / 2.0),
                      RoundToPixel(block.y + block.height / 2.0 - 3.0)};
  }
  const double middle = (l + 3.0) * block.height / (2.0 * l + 4.0);
  if (!(middle > 7.0 && 8.0 * len < block.width)) return std::nullopt;
  return LabelPoint{RoundToPixel(block.x + block.width / 2.0 - (8.0 * len) / 2.0),
                    RoundToPixel(block.y + middle - 3.0)};
}

LabelPoint OriginLabelPoint(int nameLength) {
  const double len = nameLength;
  // Centred across the square, in the middle of its bottom half.
  return {RoundToPixel(LayoutSquareSide / 2.0 - (7.0 * len) / 2.0),
          RoundToPixel(3.0 * LayoutSquareSide / 4.0 - 3.0)};
}

void FillBlock(Graphics& screen, const Rect& block) {
  // Edges are rounded from the sum, not from a rounded width, so neighbours that share an edge
  // share its pixel. RecordingSink repeats this rounding and has to change with it.
  const std::int16_t left = RoundToPixel(block.x);
  const std::int16_t top = RoundToPixel(block.y);
  const std::int16_t right = RoundToPixel(block.x + block.width);
  const std::int16_t bottom = RoundToPixel(block.y + block.height);
  const std::array<PolyPoint, 4> points{
      {{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  screen.FillPoly(points);
}

void SetNodeStyle(Graphics& screen, int node, NodeStyles styles) {
  const NodeStyle style = StyleOfNode(node, screen.GetMaxColor(), styles);
  screen.SetFillStyle(style.Pattern, style.Color);
  screen.SetColor(style.Color);
}

void DrawOriginSquare(Graphics& screen, std::string_view name, bool withLabel) {
  FillBlock(screen, {0.0, 0.0, LayoutSquareSide, LayoutSquareSide});
  if (!withLabel) return;
  screen.SetColor(screen.GetMaxColor());
  const LabelPoint point = OriginLabelPoint(TextColumns(name));
  screen.OutTextXY(point.X, point.Y, name);
}

void DrawBlock(Graphics& screen, int level, int node, std::string_view name, const Rect& block,
               bool withLabel, NodeStyles styles) {
  SetNodeStyle(screen, node, styles);
  FillBlock(screen, block);
  screen.SetColor(screen.GetMaxColor());
  if (!withLabel) return;
  const auto point = BlockLabelPoint(level, block, TextColumns(name));
  if (point) screen.OutTextXY(point->X, point->Y, name);
}
