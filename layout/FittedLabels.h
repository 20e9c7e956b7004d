#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/BlockDrawing.h"
#include "layout/Rect.h"
#include "platform/graphics/Graphics.h"

// The part of a block that its children leave free in treemap: all but the
// first 1 / (level + 2) of its longer side, which they share.
Rect FreePartOfBlock(int level, const Rect& block);

// Where a name goes in a free part, measured at 8 pixels a character: the
// text cut with '~' to the cells that fit inside the part's outline with a
// pixel to spare on each side, centred. Nothing when fewer than 3 cells or
// 10 rows fit.
struct FittedLabel {
  std::string Text;
  LabelPoint At;
  int Columns = 0;
};
std::optional<FittedLabel> FitLabel(std::string_view name, const Rect& freePart);

// Writes the fitted name on a box of colour 0 one pixel larger than the
// text, so that it reads on light patterns too; the drawing colour is left
// at the highest colour.
void DrawFittedLabel(Graphics& screen, std::string_view name, const Rect& freePart);
