#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/BlockDrawing.h"
#include "layout/Rect.h"
#include "platform/graphics/Graphics.h"

// The part of a block that its children leave free in treemap: all but the
// first 1 / (level + 2) of its longer side, which they share.
Rect FreePartOfBlock(int level, const Rect& block);

// For each name, how many characters (bytes, for a name that is not UTF-8)
// its shortest beginning has that no other name of the list begins with:
// one more than the longest beginning it shares with another. A name that
// begins another one needs all of its characters and the end of the name
// besides (its length + 1), and so does a name that another node has too.
std::vector<int> UniquePrefixCells(const std::vector<std::string_view>& names);

// The name as a label of at most columns cells that no other label of the
// list it was measured in can equal: whole when it fits, else cut with '~'
// after at least uniqueCells characters. Nothing when even that is too long.
std::optional<std::string> UniqueLabel(std::string_view name, int uniqueCells, int columns);

// Where a name goes in a free part, measured at 8 pixels a character: the
// text cut as UniqueLabel cuts it to the cells that fit inside the part's
// outline with a pixel to spare on each side, centred. Nothing when the
// unique label does not fit or fewer than 10 rows do.
struct FittedLabel {
  std::string Text;
  LabelPoint At;
  int Columns = 0;
};
std::optional<FittedLabel> FitLabel(std::string_view name, const Rect& freePart,
                                    int uniqueCells = 1);

// Writes the fitted name on a box of colour 0 one pixel larger than the
// text, so that it reads on every fill: the box and the highest colour of
// the text stand at least 4.5 : 1 apart in every palette. The drawing colour
// is left at the highest colour.
void DrawFittedLabel(Graphics& screen, std::string_view name, const Rect& freePart,
                     int uniqueCells = 1);
