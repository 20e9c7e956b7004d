#include "layout/Legend.h"

#include <array>
#include <string>

#include "layout/BlockDrawing.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/Utf8.h"

namespace {

constexpr int TextGap = 4;

void FillRectangle(Graphics& screen, int left, int top, int right, int bottom) {
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  const std::array<PolyPoint, 4> points{
      {{at(left), at(top)}, {at(right), at(top)}, {at(right), at(bottom)}, {at(left), at(bottom)}}};
  screen.FillPoly(points);
}

// Colour 0 is the background; the empty pattern fills with it.
bool ShowsOnBlack(const NodeStyle& style) { return style.Color != 0 && style.Pattern != EmptyFill; }

}  // namespace

int LegendRowCount(const LegendPlace& place) {
  return std::max(0, (place.Bottom - place.Top + 1) / LegendRowHeight);
}

std::string LegendRowText(const Graph& graph, int node, bool black, int columns) {
  std::string text = std::to_string(node);
  text += ' ';
  const std::string_view tail = black ? " (black)" : "";
  const int room = columns - TextColumns(text) - static_cast<int>(tail.size());
  text += CutToColumns(graph.Names[static_cast<std::size_t>(node)].Text(), room);
  text += tail;
  return text;
}

void DrawLegend(Graphics& screen, const Graph& graph, const std::vector<NodeArea>& nodes,
                const LegendPlace& place) {
  const int maxColor = screen.GetMaxColor();
  screen.SetDrawnNode({});
  screen.SetFillStyle(SolidFill, 0);
  screen.SetColor(0);
  FillRectangle(screen, place.X, place.Top, ScreenWidth - 1, place.Bottom);

  const int rows = LegendRowCount(place);
  const int textX = place.X + SwatchWidth + TextGap;
  const int columns = (ScreenWidth - textX) / GlyphSize;
  const bool cut = static_cast<int>(nodes.size()) > rows;
  const int shown = cut ? rows - 1 : static_cast<int>(nodes.size());
  for (int row = 0; row < shown; ++row) {
    const int node = nodes[static_cast<std::size_t>(row)].Node;
    const int y = place.Top + row * LegendRowHeight;
    const NodeStyle style = StyleOfNode(node, maxColor);
    const bool black = !ShowsOnBlack(style);
    screen.SetFillStyle(style.Pattern, style.Color);
    screen.SetColor(black ? maxColor : style.Color);
    FillRectangle(screen, place.X, y, place.X + SwatchWidth - 1, y + SwatchHeight - 1);
    screen.SetColor(maxColor);
    screen.OutTextXY(textX, y + 1, LegendRowText(graph, node, black, columns));
  }
  if (cut && rows > 0) {
    screen.SetColor(maxColor);
    const int y = place.Top + shown * LegendRowHeight;
    // Appended, not concatenated: an optimised g++ sees a false overlap in
    // the concatenation.
    std::string more = "+";
    more += std::to_string(nodes.size() - shown);
    more += " more";
    screen.OutTextXY(textX, y + 1, more);
  }
}
