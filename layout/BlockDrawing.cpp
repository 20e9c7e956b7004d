#include "layout/BlockDrawing.h"

#include <array>

#include "grapheditor/Rounding.h"

NodeStyle StyleOfNode(int node, int maxColor) { return {(node + 1) % 12, (node + 1) % maxColor}; }

std::optional<LabelPoint> BlockLabelPoint(int level, RealPoint corner, double height, double width,
                                          int nameLength) {
  const double l = level;
  const double len = nameLength;
  if (width >= height) {
    // Middle of the free part along the width: (l + 3) / (2l + 4) of it.
    const double middle = (l + 3.0) * width / (2.0 * l + 4.0);
    if (!(height > 7.0 && middle > 7.0 * len)) return std::nullopt;
    return LabelPoint{RoundToPixel(corner.x + middle - (8.0 * len) / 2.0),
                      RoundToPixel(corner.y + height / 2.0 - 3.0)};
  }
  const double middle = (l + 3.0) * height / (2.0 * l + 4.0);
  if (!(middle > 7.0 && 8.0 * len < width)) return std::nullopt;
  return LabelPoint{RoundToPixel(corner.x + width / 2.0 - (8.0 * len) / 2.0),
                    RoundToPixel(corner.y + middle - 3.0)};
}

LabelPoint OriginLabelPoint(int nameLength) {
  const double len = nameLength;
  return {RoundToPixel(450.0 / 2.0 - (7.0 * len) / 2.0), RoundToPixel((3.0 * 225.0) / 2.0 - 3.0)};
}

void FillBlock(Graphics& screen, double x, double y, double height, double width) {
  const std::int16_t left = RoundToPixel(x);
  const std::int16_t top = RoundToPixel(y);
  const std::int16_t right = RoundToPixel(x + width);
  const std::int16_t bottom = RoundToPixel(y + height);
  const std::array<PolyPoint, 4> points{
      {{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  screen.FillPoly(points);
}

void SetNodeStyle(Graphics& screen, int node) {
  const NodeStyle style = StyleOfNode(node, screen.GetMaxColor());
  screen.SetFillStyle(style.Pattern, style.Color);
  screen.SetColor(style.Color);
}

void DrawOriginSquare(Graphics& screen, std::string_view name, bool withLabel) {
  FillBlock(screen, 0.0, 0.0, 450.0, 450.0);
  if (!withLabel) return;
  screen.SetColor(screen.GetMaxColor());
  const LabelPoint point = OriginLabelPoint(static_cast<int>(name.size()));
  screen.OutTextXY(point.X, point.Y, name);
}

void DrawBlock(Graphics& screen, int level, int node, std::string_view name, RealPoint corner,
               double height, double width, bool withLabel) {
  SetNodeStyle(screen, node);
  FillBlock(screen, corner.x, corner.y, height, width);
  screen.SetColor(screen.GetMaxColor());
  if (!withLabel) return;
  const auto point = BlockLabelPoint(level, corner, height, width, static_cast<int>(name.size()));
  if (point) screen.OutTextXY(point->X, point->Y, name);
}
