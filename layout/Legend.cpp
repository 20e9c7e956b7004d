/*
 * Lays out, writes and hit-tests the list that explains which swatch belongs to which node.
 * LayOutLegend turns a place and a node count into row positions, with row i standing for
 * nodes[i]. DrawLegend and LegendNodeAt both start from that layout, so a point finds the row that
 * was drawn there only if both get the same place and the same nodes in the same order.
 */
#include "layout/Legend.h"

#include <array>
#include <string>

#include "layout/BlockDrawing.h"
#include "layout/FittedLabels.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/Utf8.h"

namespace {

constexpr int TextGap = 4;
constexpr int NarrowTextGap = 2;

void FillRectangle(Graphics& screen, int left, int top, int right, int bottom) {
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  const std::array<PolyPoint, 4> points{
      {{at(left), at(top)}, {at(right), at(top)}, {at(right), at(bottom)}, {at(left), at(bottom)}}};
  screen.FillPoly(points);
}

// Colour 0 is the background; the empty pattern fills with it.
bool ShowsOnBlack(const NodeStyle& style) { return style.Color != 0 && style.Pattern != EmptyFill; }

// right is the last pixel of the row, inclusive, hence the + 1 in the width. With x 460 and right
// 639 a wide row has its swatch at 460 to 475, its text from 480 and 160 / 8 = 20 columns. A row
// too narrow for text gets 0 columns, not a negative count.
LegendRow RowAt(int x, int y, int right, bool narrow) {
  LegendRow row;
  row.X = x;
  row.Y = y;
  row.SwatchRight = x + (narrow ? NarrowSwatchWidth : SwatchWidth) - 1;
  row.TextX = row.SwatchRight + 1 + (narrow ? NarrowTextGap : TextGap);
  row.Columns = std::max(0, (right + 1 - row.TextX) / GlyphSize);
  row.Right = right;
  return row;
}

}  // namespace

// A partly fitting row does not count: 100 pixels hold 100 / 12 = 8 rows. A Bottom above Top gives
// 0.
int LegendRowCount(const LegendPlace& place) {
  return std::max(0, (place.Bottom - place.Top + 1) / LegendRowHeight);
}

// With 8 rows to a column, up to 8 nodes take one wide column and 9 to 16 take two narrow ones.
// From 17 on, 15 are listed and the sixteenth slot goes to More.
LegendLayout LayOutLegend(const LegendPlace& place, int nodeCount) {
  LegendLayout layout;
  const int rows = LegendRowCount(place);
  if (rows == 0 || nodeCount <= 0) return layout;
  const int right = ScreenWidth - 1;
  if (nodeCount <= rows) {
    for (int row = 0; row < nodeCount; ++row) {
      layout.Rows.push_back(RowAt(place.X, place.Top + row * LegendRowHeight, right, false));
    }
    return layout;
  }
  // The first column ends at middle - 1, so the columns share no pixel and a point lies in at most
  // one row.
  const int middle = place.X + (right + 1 - place.X) / 2;
  const bool cut = nodeCount > 2 * rows;
  const int listed = cut ? 2 * rows - 1 : nodeCount;
  for (int i = 0; i < listed; ++i) {
    const bool second = i >= rows;
    const int y = place.Top + (i % rows) * LegendRowHeight;
    layout.Rows.push_back(second ? RowAt(middle, y, right, true)
                                 : RowAt(place.X, y, middle - 1, true));
  }
  if (cut) layout.More = RowAt(middle, place.Top + (rows - 1) * LegendRowHeight, right, true);
  return layout;
}

// Tries three texts in turn: a unique label with the black note, a unique label without it, then a
// plain cut. For node 7 in 20 columns, "7: " leaves 17 cells, or 9 beside the note's 8; a longer
// name is cut to those 9 if it stays unique, otherwise the note is dropped in favour of the name.
std::string LegendRowText(const Graph& graph, int node, bool black, int columns, int uniqueCells) {
  std::string text = std::to_string(node);
  text += ": ";
  const std::string_view name = graph.Names[static_cast<std::size_t>(node)].Text();
  const int room = columns - TextColumns(text);
  constexpr std::string_view Black = " (black)";
  const int blackRoom = room - static_cast<int>(Black.size());
  if (black) {
    if (const auto label = UniqueLabel(name, uniqueCells, blackRoom)) {
      text += *label;
      text += Black;
      return text;
    }
  }
  if (const auto label = UniqueLabel(name, uniqueCells, room)) {
    text += *label;
  } else {
    // Too narrow for a beginning of its own: the number still tells the row.
    text += CutToColumns(name, room);
  }
  return text;
}

void DrawLegend(Graphics& screen, const Graph& graph, const std::vector<NodeArea>& nodes,
                const LegendPlace& place, NodeStyles styles, const LegendNote& rowNote) {
  const int maxColor = screen.GetMaxColor();
  // Clears the drawn node so that blanking the place is not recorded under a node set earlier.
  screen.SetDrawnNode({});
  screen.SetFillStyle(SolidFill, 0);
  screen.SetColor(0);
  FillRectangle(screen, place.X, place.Top, ScreenWidth - 1, place.Bottom);

  const LegendLayout layout = LayOutLegend(place, static_cast<int>(nodes.size()));
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < layout.Rows.size(); ++i) {
    names.push_back(graph.Names[static_cast<std::size_t>(nodes[i].Node)].Text());
  }
  // Only listed names are compared, so nodes counted under More do not make the labels longer.
  // unique[i] belongs to row i.
  const std::vector<int> unique = UniquePrefixCells(names);
  for (std::size_t i = 0; i < layout.Rows.size(); ++i) {
    const LegendRow& row = layout.Rows[i];
    const int node = nodes[i].Node;
    const NodeStyle style = StyleOfNode(node, maxColor, styles);
    const bool black = !ShowsOnBlack(style);
    if (rowNote) screen.SetDrawnNode({node, rowNote(node)});
    screen.SetFillStyle(style.Pattern, style.Color);
    // The drawing colour becomes the swatch's outline; the highest colour keeps a swatch visible
    // whose fill is black.
    screen.SetColor(black ? maxColor : style.Color);
    FillRectangle(screen, row.X, row.Y, row.SwatchRight, row.Y + SwatchHeight - 1);
    screen.SetColor(maxColor);
    // One pixel down centres the 8 rows of text on the swatch's 10.
    screen.OutTextXY(row.TextX, row.Y + 1,
                     LegendRowText(graph, node, black, row.Columns, unique[i]));
  }
  screen.SetDrawnNode({});
  if (layout.More) {
    screen.SetColor(maxColor);
    // Appended, not concatenated: an optimised g++ sees a false overlap in
    // the concatenation.
    std::string more = "+";
    // With 20 nodes and 15 rows listed this reads "+5 more".
    more += std::to_string(nodes.size() - layout.Rows.size());
    more += " more";
    screen.OutTextXY(layout.More->TextX, layout.More->Y + 1, more);
  }
}

// A row answers over its full height of 12 pixels, including the 2 below the swatch, and across to
// its right edge. The More row is not among Rows, so a point on it finds no node.
std::optional<int> LegendNodeAt(const LegendPlace& place, const std::vector<NodeArea>& nodes, int x,
                                int y) {
  const LegendLayout layout = LayOutLegend(place, static_cast<int>(nodes.size()));
  for (std::size_t i = 0; i < layout.Rows.size(); ++i) {
    const LegendRow& row = layout.Rows[i];
    if (x >= row.X && x <= row.Right && y >= row.Y && y < row.Y + LegendRowHeight) {
      return nodes[i].Node;
    }
  }
  return std::nullopt;
}
