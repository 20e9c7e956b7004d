/*
 * Turns a cell map into a heat field and paints it. LayOutHeatField walks the layout to fill the
 * cell map, then goes through the nodes, spreading each one's cells over a grid, scaling that grid
 * to a total of 1 and adding it to the shared field. DrawHeatField colours the field's squares
 * relative to its largest value and adds the colour bar on request; DrawHeatView runs both steps.
 * The cell map has to be filled before influences are summed, and the field complete before
 * drawing, since one late addition could change the maximum and with it the other colours.
 */
#include "cellmap/HeatMap.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "grapheditor/graph/Rounding.h"
#include "layout/BlockDrawing.h"
#include "layout/LayoutSquare.h"
#include "layout/RowTotals.h"
#include "platform/graphics/Font.h"

namespace {

// 1 / (dp^2 + dq^2 + 1) for every cell offset of the grid. The term depends
// on the offsets only through their squares, so one quarter table gives the
// very quotient that the per-cell division would.
struct InfluenceTable {
  // Offsets inside the map run from -29 to 29, so indices 0 to 29 suffice. The added 1 keeps a
  // cell's own term finite: offset (0, 0) gives 1, (1, 1) gives 1/3 and (29, 29) gives 1/1683.
  InfluenceTable() {
    for (int dp = 0; dp < HeatGridSize; ++dp) {
      for (int dq = 0; dq < HeatGridSize; ++dq) {
        const int term = dp * dp + dq * dq + 1;
        Values[static_cast<std::size_t>(dp)][static_cast<std::size_t>(dq)] =
            1.0 / static_cast<double>(term);
      }
    }
  }
  double operator()(int dp, int dq) const {
    return Values[static_cast<std::size_t>(std::abs(dp))][static_cast<std::size_t>(std::abs(dq))];
  }
  std::array<std::array<double, HeatGridSize>, HeatGridSize> Values{};
};

const InfluenceTable& Influence() {
  static const InfluenceTable table;
  return table;
}

// The colour bar's place: its bands stacked from the foot upwards, the
// values left of the screen's edge.
constexpr int KeyLeft = 470;
constexpr int KeyRight = 500;
constexpr int KeyFoot = 464;
constexpr int KeyHeight = 448;
constexpr int KeyTextX = 504;

std::string Value(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// Uses the colour and fill style already set on the screen, so the caller sets both first.
void Band(Graphics& screen, int top, int bottom) {
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  const std::array<PolyPoint, 4> points{{{at(KeyLeft), at(top)},
                                         {at(KeyRight), at(top)},
                                         {at(KeyRight), at(bottom)},
                                         {at(KeyLeft), at(bottom)}}};
  screen.FillPoly(points);
}

}  // namespace

HeatGrid NodeInfluence(const CellMap& cellMap, int k) {
  assert(cellMap.GridSize == HeatGridSize);
  const InfluenceTable& influence = Influence();
  HeatGrid field;
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) {
      // A map cell holds a single node, so over all nodes the inner loops run at most 900 times,
      // with 900 additions each.
      if (cellMap(i, j) != k) continue;
      for (int p = 1; p <= HeatGridSize; ++p) {
        for (int q = 1; q <= HeatGridSize; ++q) field(p, q) += influence(p - i, q - j);
      }
    }
  }
  return field;
}

void AddNodeInfluence(const CellMap& cellMap, int k, HeatGrid& heatField) {
  HeatGrid field = NodeInfluence(cellMap, k);
  const double sum = GridSum(field);
  // Every influence term is positive, so the sum is 0 only for a node without cells; dividing then
  // would turn the field into NaN. Otherwise a node of one cell and a node of a hundred both add 1
  // in total.
  if (sum != 0.0) {
    for (double& value : field.Cells) value /= sum;
  }
  for (std::size_t cell = 0; cell < field.Cells.size(); ++cell) {
    heatField.Cells[cell] += field.Cells[cell];
  }
}

// Expects max to be the field's largest value, so that the result stays within maxColor. With
// maxColor 15, half the maximum gives 7.5 and so colour 8.
int HeatColor(double value, double max, int maxColor) {
  if (max == 0.0) return 0;
  return RoundToPixel(value / max * static_cast<double>(maxColor));
}

void DrawHeatKey(Graphics& screen, double max) {
  const int maxColor = screen.GetMaxColor();
  screen.SetDrawnNode({});
  if (max == 0.0) {
    screen.SetColor(maxColor);
    screen.OutTextXY(KeyLeft, KeyFoot - GlyphSize, "no blocks");
    return;
  }
  const int bands = maxColor + 1;
  // Whole pixels per band: with 16 colours 448 / 16 = 28, so band 0 covers rows 437 to 464 and
  // band 1 rows 409 to 436, sharing none. Any remainder stays empty above the top band, which is
  // why the "max" label is placed from height * bands.
  const int height = KeyHeight / bands;
  for (int color = 0; color < bands; ++color) {
    // The black band shows by its outline.
    screen.SetColor(color == 0 ? maxColor : color);
    screen.SetFillStyle(SolidFill, color);
    Band(screen, KeyFoot - height * (color + 1) + 1, KeyFoot - height * color);
  }
  screen.SetColor(maxColor);
  screen.OutTextXY(KeyTextX, KeyFoot - GlyphSize / 2, "0");
  // A value takes colour c from (c - 1/2) / maxColor of the maximum on.
  for (int color = 1; color < bands; ++color) {
    // Inverts the rounding in HeatColor: with maxColor 15, colour 1 begins at 0.5 / 15, about 3.3
    // % of the maximum.
    const double from = (color - 0.5) / maxColor * max;
    screen.OutTextXY(KeyTextX, KeyFoot - height * color - GlyphSize / 2, Value(from, 3));
  }
  screen.OutTextXY(KeyTextX, KeyFoot - height * bands + 1 - GlyphSize / 2,
                   "max = " + Value(max, 6));
  // What a value is: the sum of the nodes' influences, each node's scaled
  // to 1 over the map, so the whole map holds one for every node.
  screen.OutTextXY(KeyLeft, 2, "nodes per cell");
  screen.OutTextXY(KeyLeft, ScreenHeight - 2 - GlyphSize, "each node spreads 1");
}

void DrawHeatMap(const HeatGrid& heatField, Graphics& screen, const HeatNotes* notes) {
  double max = 0.0;
  for (const double value : heatField.Cells) {
    if (value > max) max = value;
  }
  const int maxColor = screen.GetMaxColor();
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) {
      // The index matches Grid's cell order, first index outer.
      if (notes)
        screen.SetDrawnNode((*notes)[static_cast<std::size_t>((i - 1) * HeatGridSize + (j - 1))]);
      const int color = HeatColor(heatField(i, j), max, maxColor);
      screen.SetColor(color);
      screen.SetFillStyle(SolidFill, color);
      // Index 1 lands at 15 and index 30 at 450, so the map ends at 465, just left of the bar at
      // 470.
      const double x = std::round(LayoutSquareSide * i / 30.0);
      const double y = std::round(LayoutSquareSide * j / 30.0);
      FillBlock(screen, {x, y, 15.0, 15.0});
    }
  }
}

HeatGrid LayOutHeatField(const GraphStore& store, Graphics& screen, int origin, CellMap& cellMap,
                         CellBlocks* blocks) {
  CellMapWalk(store, screen, origin, ComputeRowTotals(store), cellMap, blocks);
  HeatGrid heatField;
  for (int k = 1; k <= store.NodeCount; ++k) AddNodeInfluence(cellMap, k, heatField);
  return heatField;
}

void DrawHeatField(const HeatGrid& heatField, Graphics& screen, const PictureOptions& picture,
                   const HeatNotes* notes) {
  DrawHeatMap(heatField, screen, notes);
  // Ends the last square's note, so that what is drawn next is not taken for part of that square.
  screen.SetDrawnNode({});
  if (picture.Key || picture.Legend) {
    double max = 0.0;
    for (const double value : heatField.Cells) max = std::max(max, value);
    DrawHeatKey(screen, max);
  }
}

HeatGrid DrawHeatView(const GraphStore& store, Graphics& screen, int origin,
                      const PictureOptions& picture, CellMap* cellMapOut) {
  CellMap cellMap(HeatGridSize);
  const HeatGrid heatField = LayOutHeatField(store, screen, origin, cellMap);
  DrawHeatField(heatField, screen, picture);
  if (cellMapOut) *cellMapOut = cellMap;
  return heatField;
}
