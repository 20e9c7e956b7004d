#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <unordered_map>

#include "cellmap/CellMap.h"
#include "cellmap/ReliefDrawing.h"
#include "grapheditor/graph/GraphStore.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// The sum to which a relief field is scaled.
inline constexpr double ReliefTotal = 80000.0;

// The relief grid repeated three times along each axis, indices 1..96.
inline constexpr int MirrorGridSize = 3 * ReliefGridSize;

// The relief index of mirror index t: the outer tiles are the grid's mirror
// images across its edges, so the border rows appear twice at each seam.
constexpr int MirrorIndex(int t) {
  if (t <= ReliefGridSize) return ReliefGridSize + 1 - t;
  if (t <= 2 * ReliefGridSize) return t - ReliefGridSize;
  return 3 * ReliefGridSize + 1 - t;
}

// Node k's relief before scaling: every cell of the map that holds k, and
// each of its eight mirror images, spreads a bump shaped by the second
// moments of the marked cells within 16 cells of it; the centre tile of the
// sum is the relief.
ReliefGrid SpreadNodeRelief(const CellMap& cellMap, int k);

// Scales the field to sum to ReliefTotal, quotient first; a zero sum leaves
// it as it is.
void ScaleToReliefTotal(ReliefGrid& field);

// Node reliefs already spread and scaled, by the cells they were spread
// from: a node's relief depends on its cells alone, so a node that holds
// the same cells as in one of the last two pictures (going back to an
// origin, and forth again) gets that relief again instead of spreading it
// anew. What it gives is what spreading would.
class ReliefMemo {
 public:
  // Node k's relief, scaled to ReliefTotal.
  const ReliefGrid& Scaled(const CellMap& cellMap, int k);
  // Starts a picture; the reliefs of the one before are kept for it.
  void NextPicture();

 private:
  using Cells = std::bitset<ReliefGridSize * ReliefGridSize>;
  struct Kept {
    ReliefGrid Relief;
    // The last picture that used it.
    int Picture = 0;
  };
  std::unordered_map<Cells, Kept> kept_;
  int picture_ = 0;
};

// Hears of each field right before it is drawn, node k's with k and the
// summed one with 0, and gives the note its panel is drawn with.
using ReliefObserver = std::function<std::string(int node, const ReliefGrid& field)>;

// Node k's relief, scaled, drawn in panel k (fitted to its panel with fit,
// the panels laid out across fitWidth), and its square added into
// reliefField.
void AddNodeRelief(const CellMap& cellMap, int k, int nodeCount, Graphics& screen,
                   ReliefGrid& reliefField);
void AddNodeRelief(const CellMap& cellMap, int k, int nodeCount, bool fit, Graphics& screen,
                   ReliefGrid& reliefField, const ReliefObserver& observer = {},
                   ReliefMemo* memo = nullptr, int fitWidth = ScreenWidth);

// The height scale's column at the screen's right edge, left of which the
// fitted panels stay.
inline constexpr int ReliefKeyLeft = 548;

// The height scale in its column: eight bands of equal height, from the
// foot up, each with the height where it begins, "0" at the foot and the
// highest point at the top; "no blocks" when it is 0. All of it on a black
// box, so no relief line shows through.
void DrawReliefKey(Graphics& screen, double highest);

// Every node's relief in its own panel, then the scaled sum of their squares
// in panel 9; gives that sum. With --fit every relief is scaled to its own
// panel, the sum in panel NodeCount + 1, all of them on the screen; with
// --fit, --legend or --key each panel is named under its base, and --key
// adds the height scale of every panel drawn, the fitted ones kept left of
// it. The cell map goes to cellMapOut when one is given; a memo gives the
// reliefs it holds.
ReliefGrid DrawReliefView(const GraphStore& store, Graphics& screen, int origin,
                          const PictureOptions& picture = {}, CellMap* cellMapOut = nullptr,
                          const ReliefObserver& observer = {}, ReliefMemo* memo = nullptr);
