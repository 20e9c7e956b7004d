/*
 * Draws the heat map and the reliefs, and answers what a pointer position or a cell or panel
 * stands for. Each draw function returns a record of what it laid out, and the hover, text and
 * piece functions work from that record and the graph without drawing again. The two view classes
 * keep the latest record between calls, so Draw has to come before At and Pieces. Where the origin
 * has no arcs, its own text replaces that of cells and panels.
 */
#include "cellmap/CellMapView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "grapheditor/view/ExploreTexts.h"
#include "layout/RowTotals.h"

namespace {

constexpr int HeatSquare = 15;

// Counts what the map kept, not what the walk noted: two blocks of a node in one cell count once,
// and a block replaced by a later node's does not count.
int CellsOf(const CellMap& cells, int node) {
  int count = 0;
  for (int i = 1; i <= cells.GridSize; ++i) {
    for (int j = 1; j <= cells.GridSize; ++j) count += cells(i, j) == node ? 1 : 0;
  }
  return count;
}

// Totals every row to read one, so callers use it only when they need the origin's text.
double TotalOf(const GraphStore& store, int node) {
  return ComputeRowTotals(store)[static_cast<std::size_t>(node)];
}

// An origin without arcs lays out no block, so its picture shows nothing
// of it: the bar says so wherever the pointer is.
bool HasArcs(const GraphStore& store, int node) {
  for (int j = 1; j <= store.NodeCount; ++j) {
    // Any weight but 0 is an arc, negative ones included.
    if (store.Weights(node, j) != 0) return true;
  }
  return false;
}

// What the bar says of a cell of the map, outlined.
Hover CellHover(const GraphStore& store, const HeatPicture& picture, HeatCell cell) {
  Hover hover;
  hover.Text = HeatText(store, picture, cell);
  // Cell (1, 1) starts at pixel 15, not 0, so cell (2, 3) is outlined from (30, 45) to (45, 60).
  hover.Highlight = {Outline::Rectangle, HeatSquare * cell.I, HeatSquare * cell.J,
                     HeatSquare * cell.I + HeatSquare, HeatSquare * cell.J + HeatSquare};
  // This is 0 where no block begins.
  hover.Target = picture.Cells(cell.I, cell.J);
  return hover;
}

// Keeps the last heat picture for the pointer. The graph is held by reference and must outlive the
// view.
class HeatMapView final : public View {
 public:
  HeatMapView(const GraphStore& store, const PictureOptions& options)
      : store_(store), options_(options) {}
  void Draw(Graphics& screen, int origin) override {
    picture_ = DrawHeatPicture(store_, screen, origin, options_);
  }
  Hover At(int x, int y) const override { return HeatHover(store_, picture_, x, y); }
  std::vector<Piece> Pieces() const override { return HeatPieces(store_, picture_); }

 private:
  const GraphStore& store_;
  PictureOptions options_;
  HeatPicture picture_;
};

// What the bar says of a panel, outlined.
Hover PanelHover(const GraphStore& store, const ReliefPicture& picture, const ReliefPanel& panel) {
  Hover hover;
  hover.Text = ReliefText(store, picture, &panel);
  hover.Highlight = {Outline::Rectangle, panel.Left, panel.Top, panel.Right, panel.Bottom};
  hover.Target = panel.Node;
  return hover;
}

// Works as the heat view does, but also hands its memo to each draw, so the reliefs in it last
// beyond one picture. The graph is held by reference here too.
class ReliefMapView final : public View {
 public:
  ReliefMapView(const GraphStore& store, const PictureOptions& options)
      : store_(store), options_(options) {}
  void Draw(Graphics& screen, int origin) override {
    picture_ = DrawReliefPicture(store_, screen, origin, options_, &memo_);
  }
  Hover At(int x, int y) const override { return ReliefHover(store_, picture_, x, y); }
  std::vector<Piece> Pieces() const override { return ReliefPieces(store_, picture_); }

 private:
  const GraphStore& store_;
  PictureOptions options_;
  ReliefPicture picture_;
  // The nodes' reliefs of the last pictures, for a click back and forth.
  ReliefMemo memo_;
};

}  // namespace

std::optional<HeatCell> HeatCellAt(int x, int y) {
  const auto index = [](int c) {
    // The far edge itself still counts, and the min below puts it in the last cell instead of one
    // past the grid. Inside, pixel 44 is in cell 2 and pixel 45 in cell 3.
    if (c < HeatSquare || c > HeatSquare * (HeatGridSize + 1)) return 0;
    return std::min(c / HeatSquare, HeatGridSize);
  };
  const int i = index(x);
  const int j = index(y);
  if (i == 0 || j == 0) return std::nullopt;
  return HeatCell{i, j};
}

HeatPicture DrawHeatPicture(const GraphStore& store, Graphics& screen, int origin,
                            const PictureOptions& options) {
  HeatPicture picture;
  picture.Origin = origin;
  picture.Field = LayOutHeatField(store, screen, origin, picture.Cells, &picture.Blocks);
  // The maximum must be known before any cell text is made, since HeatText gives each value as a
  // share of it.
  for (const double value : picture.Field.Cells) picture.Hottest = std::max(picture.Hottest, value);
  // Without notes, the text of every cell would be built for nothing.
  if (!screen.KeepsNotes()) {
    DrawHeatField(picture.Field, screen, options);
    return picture;
  }
  const auto notes = std::make_unique<HeatNotes>();
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) {
      (*notes)[static_cast<std::size_t>((i - 1) * HeatGridSize + (j - 1))] = {
          picture.Cells(i, j), HeatText(store, picture, HeatCell{i, j})};
    }
  }
  DrawHeatField(picture.Field, screen, options, notes.get());
  return picture;
}

namespace {

// "Macon's block begins here"; where several do, the one the map keeps
// (the last) first, then the others from the last back.
std::string BlocksBeginningText(const GraphStore& store, const std::vector<int>& nodes) {
  if (nodes.empty()) return "no block begins here";
  if (nodes.size() == 1) return BarNameOf(store, nodes.front()) + "'s block begins here";
  constexpr std::size_t Listed = 5;
  std::string text = std::to_string(nodes.size());
  text += " blocks begin here: ";
  // Reads the list from its end: nodes 4, 7, 2 are named as 2 (counted), 7, 4. With eight nodes,
  // five are named and "+3 more" follows.
  for (std::size_t shown = 0; shown < std::min(Listed, nodes.size()); ++shown) {
    if (shown > 0) text += ", ";
    text += BarNameOf(store, nodes[nodes.size() - 1 - shown]);
    if (shown == 0) text += " (counted)";
  }
  if (nodes.size() > Listed) {
    text += ", +";
    text += std::to_string(nodes.size() - Listed);
    text += " more";
  }
  return text;
}

}  // namespace

std::string HeatText(const GraphStore& store, const HeatPicture& picture,
                     std::optional<HeatCell> cell) {
  // The missing cell is tested first, as the code below reads through it.
  if (!cell || !HasArcs(store, picture.Origin)) {
    return OriginText(store, picture.Origin, TotalOf(store, picture.Origin));
  }
  const double value = picture.Field(cell->I, cell->J);
  std::string text = "cell ";
  text += std::to_string(cell->I);
  text += ", ";
  text += std::to_string(cell->J);
  text += ": ";
  text += PersonNumber(value);
  text += " nodes per cell";
  // The share is left out when PercentOf returns no text.
  if (const std::string share = PercentOf(value, picture.Hottest); !share.empty()) {
    text += " = ";
    text += share;
    text += " of the hottest";
  }
  text += " (each node spreads 1 from its blocks)   ";
  text += BlocksBeginningText(
      store,
      picture.Blocks.Nodes[static_cast<std::size_t>(cell->I)][static_cast<std::size_t>(cell->J)]);
  return text;
}

Hover HeatHover(const GraphStore& store, const HeatPicture& picture, int x, int y) {
  const std::optional<HeatCell> cell = HeatCellAt(x, y);
  if (!cell || !HasArcs(store, picture.Origin)) {
    Hover hover;
    hover.Text = OriginText(store, picture.Origin, TotalOf(store, picture.Origin));
    return hover;
  }
  return CellHover(store, picture, *cell);
}

std::vector<Piece> HeatPieces(const GraphStore& store, const HeatPicture& picture) {
  std::vector<Piece> pieces;
  // With j outside, the pieces come row by row from the top, each row from left to right.
  for (int j = 1; j <= HeatGridSize; ++j) {
    for (int i = 1; i <= HeatGridSize; ++i) {
      if (picture.Cells(i, j) == 0) continue;
      Piece& piece = pieces.emplace_back();
      piece.Shown = CellHover(store, picture, {i, j});
    }
  }
  return pieces;
}

ReliefPicture DrawReliefPicture(const GraphStore& store, Graphics& screen, int origin,
                                const PictureOptions& options, ReliefMemo* memo) {
  ReliefPicture picture;
  picture.Origin = origin;
  // ReliefText and the order of the pieces use this number for the summed panel, whose node is 0.
  picture.SumPanel = options.Fit ? store.NodeCount + 1 : 9;
  // Two triangles for each of the 31 x 31 quadrilaterals of a panel, one
  // panel a node and the summed one.
  picture.Triangles.reserve(static_cast<std::size_t>(2 * 31 * 31 * (store.NodeCount + 1)));
  // The recorder stands between the drawing and the screen and keeps the triangles with their
  // tags, from which the panel bounds and the pointer lookup are worked out.
  PolygonRecorder recorder(screen, picture.Triangles);
  const bool notes = screen.KeepsNotes();
  int allCells = 0;
  // The cell map is whole before the first panel is drawn, and the sum
  // comes after every node's.
  const auto observer = [&](int node, const ReliefGrid& field) {
    ReliefPanel panel;
    panel.Node = node;
    for (const double height : field.Cells) panel.Peak = std::max(panel.Peak, height);
    // The sum has no cells of its own and takes the running total, which is complete only because
    // it comes last: nodes with 3, 0 and 5 cells give it 8.
    panel.Cells = node == 0 ? allCells : CellsOf(picture.Cells, node);
    allCells += panel.Cells;
    picture.Panels.push_back(panel);
    // The tag is the panel's index plus one, so it is set after the push; 0 is left for polygons
    // that belong to no panel.
    recorder.SetTag(static_cast<int>(picture.Panels.size()));
    return notes ? ReliefText(store, picture, &picture.Panels.back()) : std::string();
  };
  DrawReliefView(store, recorder, origin, options, &picture.Cells, observer, memo);
  for (const TaggedPolygon& triangle : picture.Triangles) {
    if (triangle.Tag == 0) continue;
    ReliefPanel& panel = picture.Panels[static_cast<std::size_t>(triangle.Tag - 1)];
    // Grows the panel's box around its triangles and cuts it to the screen: a triangle reaching to
    // x = -4 gives a left edge of 0.
    panel.Left = std::max(0, std::min(panel.Left, triangle.Left));
    panel.Top = std::max(0, std::min(panel.Top, triangle.Top));
    panel.Right = std::min(ScreenWidth - 1, std::max(panel.Right, triangle.Right));
    panel.Bottom = std::min(ScreenHeight - 1, std::max(panel.Bottom, triangle.Bottom));
  }
  return picture;
}

const ReliefPanel* ReliefPanelAt(const ReliefPicture& picture, int x, int y) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return nullptr;
  // The pointer is matched to the triangles rather than the panels' boxes, so a point inside a box
  // but on no triangle finds no panel.
  const TaggedPolygon* triangle = PolygonAt(picture.Triangles, x, y);
  if (!triangle || triangle->Tag == 0) return nullptr;
  return &picture.Panels[static_cast<std::size_t>(triangle->Tag - 1)];
}

std::string ReliefText(const GraphStore& store, const ReliefPicture& picture,
                       const ReliefPanel* panel) {
  // The observer also calls this while the picture is being drawn, so it may use only the origin,
  // the sum's number and the given panel, which are set by then.
  if (!panel || !HasArcs(store, picture.Origin)) {
    return OriginText(store, picture.Origin, TotalOf(store, picture.Origin));
  }
  std::string text = "panel ";
  if (panel->Node == 0) {
    text += std::to_string(picture.SumPanel);
    text += ": sum of the squared reliefs, ";
  } else {
    text += std::to_string(panel->Node);
    text += ": ";
    text += BarNameOf(store, panel->Node);
    text += " (node ";
    text += std::to_string(panel->Node);
    text += "), ";
  }
  text += std::to_string(panel->Cells);
  text += panel->Cells == 1 ? " cell" : " cells";
  text += ", peak ";
  text += PersonNumber(panel->Peak);
  return text;
}

Hover ReliefHover(const GraphStore& store, const ReliefPicture& picture, int x, int y) {
  const ReliefPanel* panel = ReliefPanelAt(picture, x, y);
  if (!panel || !HasArcs(store, picture.Origin)) {
    Hover hover;
    hover.Text = OriginText(store, picture.Origin, TotalOf(store, picture.Origin));
    return hover;
  }
  return PanelHover(store, picture, *panel);
}

std::vector<Piece> ReliefPieces(const GraphStore& store, const ReliefPicture& picture) {
  std::vector<const ReliefPanel*> shown;
  // An origin without arcs draws flat panels that stand for nothing.
  if (!HasArcs(store, picture.Origin)) return {};
  for (const ReliefPanel& panel : picture.Panels) {
    // A panel wholly beyond the right edge has its right side cut to ScreenWidth - 1 while its
    // left side stays past it, so it is left out.
    if (panel.Left <= panel.Right) shown.push_back(&panel);
  }
  // Gives the sum its place among the nodes: as panel 9 it follows nodes 1 to 8. Should a node 9
  // be shown too, the stable sort keeps it ahead of the sum, which was recorded later.
  const auto number = [&picture](const ReliefPanel* panel) {
    return panel->Node == 0 ? picture.SumPanel : panel->Node;
  };
  // The panels are drawn in their order but for the sum, drawn last.
  std::stable_sort(
      shown.begin(), shown.end(),
      [&number](const ReliefPanel* a, const ReliefPanel* b) { return number(a) < number(b); });
  std::vector<Piece> pieces;
  // The pointers lead into picture.Panels, which stays unchanged here, and PanelHover copies what
  // it needs from them.
  for (const ReliefPanel* panel : shown)
    pieces.emplace_back().Shown = PanelHover(store, picture, *panel);
  return pieces;
}

std::unique_ptr<View> HeatView(const GraphStore& store, const PictureOptions& options) {
  return std::make_unique<HeatMapView>(store, options);
}

// The view starts with an empty picture and memo; the caller owns it and must keep the graph alive
// as long.
std::unique_ptr<View> ReliefView(const GraphStore& store, const PictureOptions& options) {
  return std::make_unique<ReliefMapView>(store, options);
}
