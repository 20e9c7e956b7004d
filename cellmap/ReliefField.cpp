#include "cellmap/ReliefField.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "grapheditor/graph/Rounding.h"
#include "layout/RowTotals.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/Utf8.h"

namespace {

constexpr int WindowRadius = 16;
// The weight of a squared offset in the moments and the bump: 0.05 over the
// mirrored grid's cell count.
const double SpreadConstant = 0.05 / static_cast<double>(MirrorGridSize * MirrorGridSize);

// The centre tile of the mirrored grid, which becomes the relief, and the
// marks whose windows reach into it.
constexpr int CentreFirst = ReliefGridSize + 1;
constexpr int CentreLast = 2 * ReliefGridSize;
constexpr int ReachFirst = CentreFirst - WindowRadius;
constexpr int ReachLast = CentreLast + WindowRadius;

// The marked cells of the mirrored grid, row by row. Every mirror row shows
// one row of the cell map, so the marked columns are kept once per cell-map
// row, in increasing order, with how many of them lie before each column so
// that a window finds its first mark at once.
struct MirrorMarks {
  std::array<std::array<std::uint8_t, MirrorGridSize>, ReliefGridSize + 1> Columns{};
  std::array<std::size_t, ReliefGridSize + 1> Count{};
  std::array<std::array<std::uint8_t, MirrorGridSize + 2>, ReliefGridSize + 1> Before{};

  std::span<const std::uint8_t> Row(int t1) const {
    const auto i = static_cast<std::size_t>(MirrorIndex(t1));
    return {Columns[i].data(), Count[i]};
  }
  // The marks of mirror row t1 in the columns first..last.
  std::span<const std::uint8_t> Row(int t1, int first, int last) const {
    const auto i = static_cast<std::size_t>(MirrorIndex(t1));
    const std::uint8_t begin = Before[i][static_cast<std::size_t>(first)];
    const std::uint8_t end = Before[i][static_cast<std::size_t>(last + 1)];
    return {Columns[i].data() + begin, static_cast<std::size_t>(end - begin)};
  }
};

MirrorMarks MirrorNodeCells(const CellMap& cellMap, int k) {
  MirrorMarks marks;
  for (int i = 1; i <= ReliefGridSize; ++i) {
    const auto row = static_cast<std::size_t>(i);
    for (int t2 = 1; t2 <= MirrorGridSize; ++t2) {
      marks.Before[row][static_cast<std::size_t>(t2)] = static_cast<std::uint8_t>(marks.Count[row]);
      if (cellMap(i, MirrorIndex(t2)) == k) {
        marks.Columns[row][marks.Count[row]++] = static_cast<std::uint8_t>(t2);
      }
    }
    marks.Before[row][MirrorGridSize + 1] = static_cast<std::uint8_t>(marks.Count[row]);
  }
  return marks;
}

struct Moments {
  double Sa = 0.0;
  double Sb = 0.0;
  double Sc = 0.0;
};

// What a marked cell at the offset (du, dv) adds to the moments of a
// window: du^2 / n, dv^2 / n and du dv / n with n = 1 + the spread of
// du^2 + dv^2. They depend on the offset alone, so they are divided once,
// on the first relief, instead of for every pair of marks.
struct MomentTerms {
  static constexpr int Side = 2 * WindowRadius + 1;
  std::array<std::array<Moments, Side>, Side> Terms{};

  MomentTerms() {
    for (int du = -WindowRadius; du <= WindowRadius; ++du) {
      for (int dv = -WindowRadius; dv <= WindowRadius; ++dv) {
        const int d2 = du * du + dv * dv;
        const double n = SpreadConstant * d2 + 1.0;
        Moments& terms = At(du)[static_cast<std::size_t>(dv + WindowRadius)];
        terms.Sa = (du * du) / n;
        terms.Sb = (dv * dv) / n;
        terms.Sc = (du * dv) / n;
      }
    }
  }
  std::array<Moments, Side>& At(int du) {
    return Terms[static_cast<std::size_t>(du + WindowRadius)];
  }
  const std::array<Moments, Side>& At(int du) const {
    return Terms[static_cast<std::size_t>(du + WindowRadius)];
  }
};

const MomentTerms& TermsOfOffsets() {
  static const MomentTerms terms;
  return terms;
}

// The second moments of the marked cells in the window around (i, j), u
// outer and v inner, each mark's terms added in that order. Unmarked cells
// would add nothing, so only the marked ones are visited. Called for marks
// that reach the centre tile only, whose windows lie inside the mirrored
// grid.
Moments WindowMoments(const MirrorMarks& marks, const MomentTerms& terms, int i, int j) {
  Moments moments;
  for (int u = i - WindowRadius; u <= i + WindowRadius; ++u) {
    const Moments* offsets = terms.At(u - i).data() + WindowRadius - j;
    for (const std::uint8_t v : marks.Row(u, j - WindowRadius, j + WindowRadius)) {
      const Moments& term = offsets[v];
      moments.Sa = moments.Sa + term.Sa;
      moments.Sb = moments.Sb + term.Sb;
      moments.Sc = moments.Sc + term.Sc;
    }
  }
  return moments;
}

// The part of the bump of mark (i, j) that falls on the centre tile, added
// into the relief; the rest of the mirrored grid is never read. The terms
// of q that depend on one offset alone are multiplied once per row or
// column, each as the sum (du^2 Sa - 2 Sc |du dv|) + dv^2 Sb multiplies it.
void SpreadBump(ReliefGrid& relief, const Moments& moments, int i, int j) {
  const int uLow = std::max(CentreFirst, i - WindowRadius);
  const int uHigh = std::min(CentreLast, i + WindowRadius);
  const int vLow = std::max(CentreFirst, j - WindowRadius);
  const int vHigh = std::min(CentreLast, j + WindowRadius);
  const int columns = vHigh - vLow + 1;
  std::array<double, ReliefGridSize> across{};
  std::array<double, ReliefGridSize> absDv{};
  for (int c = 0; c < columns; ++c) {
    const int dv = vLow + c - j;
    across[static_cast<std::size_t>(c)] = dv * dv * moments.Sb;
    absDv[static_cast<std::size_t>(c)] = std::abs(dv);
  }
  const double twoSc = 2 * moments.Sc;
  for (int u = uLow; u <= uHigh; ++u) {
    const int du = u - i;
    const double down = du * du * moments.Sa;
    const int absDu = std::abs(du);
    double* cells = &relief(u - ReliefGridSize, vLow - ReliefGridSize);
    for (int c = 0; c < columns; ++c) {
      const auto at = static_cast<std::size_t>(c);
      // |du dv| is a whole number below 2^9, exact as a double product.
      const double q = (down - twoSc * (absDu * absDv[at])) + across[at];
      cells[c] = cells[c] + 1.0 / (SpreadConstant * q + 1.0);
    }
  }
}

}  // namespace

ReliefGrid SpreadNodeRelief(const CellMap& cellMap, int k) {
  assert(cellMap.GridSize == ReliefGridSize);
  const MirrorMarks marks = MirrorNodeCells(cellMap, k);
  // The marks in mirror order, i outer and j inner, so every cell of the
  // relief adds its bumps in that order.
  const MomentTerms& terms = TermsOfOffsets();
  ReliefGrid relief;
  for (int i = ReachFirst; i <= ReachLast; ++i) {
    for (const int j : marks.Row(i)) {
      if (j < ReachFirst || j > ReachLast) continue;
      SpreadBump(relief, WindowMoments(marks, terms, i, j), i, j);
    }
  }
  return relief;
}

void ScaleToReliefTotal(ReliefGrid& field) {
  const double sum = GridSum(field);
  if (sum == 0.0) return;
  for (double& value : field.Cells) value = value / sum * ReliefTotal;
}

const ReliefGrid& ReliefMemo::Scaled(const CellMap& cellMap, int k) {
  Cells cells;
  for (int i = 1; i <= ReliefGridSize; ++i) {
    for (int j = 1; j <= ReliefGridSize; ++j) {
      if (cellMap(i, j) == k) cells.set(static_cast<std::size_t>((i - 1) * ReliefGridSize + j - 1));
    }
  }
  if (const auto held = kept_.find(cells); held != kept_.end()) {
    held->second.Picture = picture_;
    return held->second.Relief;
  }
  Kept made{SpreadNodeRelief(cellMap, k), picture_};
  ScaleToReliefTotal(made.Relief);
  return kept_.emplace(cells, made).first->second.Relief;
}

void ReliefMemo::NextPicture() {
  ++picture_;
  // What the two pictures before this one did not use goes.
  std::erase_if(kept_, [this](const auto& entry) { return entry.second.Picture < picture_ - 2; });
}

void AddNodeRelief(const CellMap& cellMap, int k, int nodeCount, Graphics& screen,
                   ReliefGrid& reliefField) {
  AddNodeRelief(cellMap, k, nodeCount, false, screen, reliefField);
}

namespace {

// The panel of the summed field among the fitted ones: after every node's.
int SumPanel(int nodeCount, bool fit) { return fit ? nodeCount + 1 : 9; }

void DrawPanel(const ReliefGrid& field, int panel, double baseScale, int nodeCount, bool fit,
               int fitWidth, Graphics& screen) {
  if (!fit) {
    DrawRelief(field, panel, baseScale, nodeCount, screen);
    return;
  }
  // The sum keeps the colour of its specified panel.
  const int colorPanel = panel == SumPanel(nodeCount, fit) ? 9 : panel;
  DrawReliefMesh(field, FitReliefToPanel(field, FittedPanel(panel, nodeCount + 1, fitWidth)),
                 PanelColor(colorPanel, screen.GetMaxColor()), screen);
}

// A black box from (left, top) to (right, bottom), outline included.
void BlackBox(Graphics& screen, int left, int top, int right, int bottom) {
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  const std::array<PolyPoint, 4> box{
      {{at(left), at(top)}, {at(right), at(top)}, {at(right), at(bottom)}, {at(left), at(bottom)}}};
  screen.SetFillStyle(SolidFill, 0);
  screen.SetColor(0);
  screen.FillPoly(box);
}

// The names under the panels, written once every panel is drawn so that no
// later relief covers them: the specified panels have 200 pixels each, and
// with the key a name stops short of its column.
void NamePanels(const GraphStore& store, Graphics& screen, bool fit, int fitWidth, bool key) {
  screen.SetDrawnNode({});
  const int sum = SumPanel(store.NodeCount, fit);
  for (int panel = 1; panel <= std::max(store.NodeCount, sum); ++panel) {
    if (panel > store.NodeCount && panel != sum) continue;
    const std::string_view name =
        panel == sum ? "sum" : store.Names[static_cast<std::size_t>(panel)].Text();
    int x = 0;
    int y = 0;
    int columns = 0;
    if (fit) {
      const PanelCell cell = FittedPanel(panel, store.NodeCount + 1, fitWidth);
      x = cell.Left + 2;
      y = cell.Top + cell.Height + 1;
      columns = (cell.Width - 4) / GlyphSize;
    } else {
      const PanelBase base = PanelBaseOf(panel);
      x = RoundToPixel(base.X0);
      y = RoundToPixel(base.Y0) + 2;
      columns = 200 / GlyphSize - 1;
      if (key) columns = std::min(columns, (ReliefKeyLeft - x) / GlyphSize - 1);
    }
    // On a black box, since reliefs of the row below may rise behind it.
    const std::string text = CutToColumns(name, columns);
    BlackBox(screen, x - 1, y - 1, x + GlyphSize * TextColumns(text), y + GlyphSize);
    screen.SetColor(screen.GetMaxColor());
    screen.OutTextXY(x, y, text);
  }
}

// The height scale's place: the bands from the foot up, their heights
// right of them.
constexpr int KeyBands = 8;
constexpr int KeyBarLeft = ReliefKeyLeft + 4;
constexpr int KeyBarRight = KeyBarLeft + 8;
constexpr int KeyTextX = KeyBarRight + 4;
constexpr int KeyTop = 24;
constexpr int KeyBandHeight = 20;
constexpr int KeyFoot = KeyTop + KeyBands * KeyBandHeight;

std::string Height(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

}  // namespace

void AddNodeRelief(const CellMap& cellMap, int k, int nodeCount, bool fit, Graphics& screen,
                   ReliefGrid& reliefField, const ReliefObserver& observer, ReliefMemo* memo,
                   int fitWidth) {
  ReliefGrid nodeRelief;
  if (memo) {
    nodeRelief = memo->Scaled(cellMap, k);
  } else {
    nodeRelief = SpreadNodeRelief(cellMap, k);
    ScaleToReliefTotal(nodeRelief);
  }
  screen.SetDrawnNode({k, observer ? observer(k, nodeRelief) : std::string()});
  DrawPanel(nodeRelief, k, 3.0, nodeCount, fit, fitWidth, screen);
  for (std::size_t cell = 0; cell < nodeRelief.Cells.size(); ++cell) {
    reliefField.Cells[cell] =
        reliefField.Cells[cell] + nodeRelief.Cells[cell] * nodeRelief.Cells[cell];
  }
}

void DrawReliefKey(Graphics& screen, double highest) {
  const int maxColor = screen.GetMaxColor();
  screen.SetDrawnNode({});
  BlackBox(screen, ReliefKeyLeft, 0, ScreenWidth - 1, KeyFoot + GlyphSize + 2);
  screen.SetColor(maxColor);
  screen.OutTextXY(KeyBarLeft, 4, "heights");
  if (highest == 0.0) {
    screen.OutTextXY(KeyBarLeft, KeyTop, "no blocks");
    return;
  }
  // Each band black and outlined, so the bands read apart.
  for (int band = 0; band < KeyBands; ++band) {
    const int top = KeyFoot - KeyBandHeight * (band + 1);
    screen.SetColor(maxColor);
    screen.SetFillStyle(SolidFill, 0);
    const auto at = [](int v) { return static_cast<std::int16_t>(v); };
    const std::array<PolyPoint, 4> outline{{{at(KeyBarLeft), at(top)},
                                            {at(KeyBarRight), at(top)},
                                            {at(KeyBarRight), at(top + KeyBandHeight)},
                                            {at(KeyBarLeft), at(top + KeyBandHeight)}}};
    screen.FillPoly(outline);
  }
  screen.OutTextXY(KeyTextX, KeyFoot - GlyphSize / 2, "0");
  for (int band = 1; band < KeyBands; ++band) {
    screen.OutTextXY(KeyTextX, KeyFoot - KeyBandHeight * band - GlyphSize / 2,
                     Height(highest * band / KeyBands, 4));
  }
  screen.OutTextXY(KeyTextX, KeyTop - GlyphSize / 2, Height(highest, 6));
}

ReliefGrid DrawReliefView(const GraphStore& store, Graphics& screen, int origin,
                          const PictureOptions& picture, CellMap* cellMapOut,
                          const ReliefObserver& observer, ReliefMemo* memo) {
  if (memo) memo->NextPicture();
  const RowTotals rowTotals = ComputeRowTotals(store);
  CellMap cellMap(ReliefGridSize);
  CellMapWalk(store, screen, origin, rowTotals, cellMap);
  // The observer may look at the cell map while the panels are drawn.
  if (cellMapOut) *cellMapOut = cellMap;
  // The fitted panels leave the key its column.
  const int fitWidth = picture.Key ? ReliefKeyLeft : ScreenWidth;
  double highest = 0.0;
  const ReliefObserver heights = [&](int node, const ReliefGrid& field) {
    if (picture.Key) {
      for (const double height : field.Cells) highest = std::max(highest, height);
    }
    return observer ? observer(node, field) : std::string();
  };
  ReliefGrid reliefField;
  for (int k = 1; k <= store.NodeCount; ++k) {
    AddNodeRelief(cellMap, k, store.NodeCount, picture.Fit, screen, reliefField, heights, memo,
                  fitWidth);
  }
  ScaleToReliefTotal(reliefField);
  // The summed field stands for no node; the observer hears of it after
  // that is said, since saying it ends what the screen records as a panel.
  screen.SetDrawnNode({});
  const std::string sumNote = heights(0, reliefField);
  if (!sumNote.empty()) screen.SetDrawnNode({0, sumNote});
  DrawPanel(reliefField, SumPanel(store.NodeCount, picture.Fit), 5.0, store.NodeCount, picture.Fit,
            fitWidth, screen);
  screen.SetDrawnNode({});
  if (picture.Fit || picture.Legend || picture.Key) {
    NamePanels(store, screen, picture.Fit, fitWidth, picture.Key);
  }
  if (picture.Key) DrawReliefKey(screen, highest);
  return reliefField;
}
