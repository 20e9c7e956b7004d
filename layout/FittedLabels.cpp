/*
 * Puts names into the parts of blocks that children leave free. UniquePrefixCells measures how
 * much of each name must stay readable, FitLabel turns a free part into a pixel position and a
 * column count and has UniqueLabel choose the text, and DrawFittedLabel paints the result or
 * nothing. The cell counts hold only for the list they were measured in.
 */
#include "layout/FittedLabels.h"

#include <algorithm>
#include <array>

#include "grapheditor/graph/Rounding.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/Utf8.h"

namespace {

// The text's 8 rows and a row of its backing box above and below.
constexpr int LeastRows = GlyphSize + 2;

}  // namespace

// The side chosen (the width for a square) and the rounding match the child region that Advance
// sets under ShortenChildRegion; if they differed, labels and children could overlap. At level 1 a
// block 450 wide and 225 high gives its children round(450 / 3) = 150 and keeps 300.
Rect FreePartOfBlock(int level, const Rect& block) {
  const double share = level + 2.0;
  if (block.height > block.width) {
    const double children = std::round(block.height / share);
    return {block.x, block.y + children, block.width, block.height - children};
  }
  const double children = std::round(block.width / share);
  return {block.x + children, block.y, block.width - children, block.height};
}

namespace {

// The name's cells: one per character of valid UTF-8, else one per byte.
std::vector<std::string_view> CellsOf(std::string_view name) {
  std::vector<std::string_view> cells;
  const bool characters = IsValidUtf8(name);
  for (std::size_t start = 0; start < name.size();) {
    std::size_t end = start + 1;
    while (characters && end < name.size() &&
           (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
      ++end;
    }
    cells.push_back(name.substr(start, end - start));
    start = end;
  }
  return cells;
}

}  // namespace

// Compares every pair cell by cell up to the end of the shorter name. "Lyon" and "Lille" share 1
// cell and need 2 each; "Par" and "Paris" share 3 and need 4 each, which is more than "Par" has. A
// name alone in the list needs 1.
std::vector<int> UniquePrefixCells(const std::vector<std::string_view>& names) {
  std::vector<std::vector<std::string_view>> cells;
  cells.reserve(names.size());
  for (const std::string_view name : names) cells.push_back(CellsOf(name));
  std::vector<int> unique(names.size(), 1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t j = 0; j < cells.size(); ++j) {
      if (i == j) continue;
      const auto [mine, theirs] =
          std::mismatch(cells[i].begin(), cells[i].end(), cells[j].begin(), cells[j].end());
      const int shared = static_cast<int>(mine - cells[i].begin());
      unique[i] = std::max(unique[i], shared + 1);
    }
  }
  return unique;
}

std::optional<std::string> UniqueLabel(std::string_view name, int uniqueCells, int columns) {
  const int length = TextColumns(name);
  if (length <= columns) return std::string(name);
  // A cut name loses at least one character and spends a cell on '~', so uniqueCells must be below
  // the length and leave one column over. With uniqueCells 3, a name of 8 cells can be cut to 4
  // columns but not to 3.
  if (uniqueCells >= length || uniqueCells + 1 > columns) return std::nullopt;
  return CutToColumns(name, columns);
}

std::optional<FittedLabel> FitLabel(std::string_view name, const Rect& freePart, int uniqueCells) {
  // The pixels inside the part's outline, as FillBlock rounds its corners.
  const int left = RoundToPixel(freePart.x) + 1;
  const int right = RoundToPixel(freePart.x + freePart.width) - 1;
  const int top = RoundToPixel(freePart.y) + 1;
  const int bottom = RoundToPixel(freePart.y + freePart.height) - 1;
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  // The 2 pixels taken off are the box's left and right columns. A part from x 150, 300 wide, has
  // inner pixels 151 to 449, so 297 / 8 gives 37 columns.
  const int columns = (width - 2) / GlyphSize;
  if (height < LeastRows || columns < 1 || name.empty()) return std::nullopt;
  // Parts reach off the screen only with negative weights; they go unnamed.
  if (left < 1 || top < 1 || right > ScreenWidth - 2 || bottom > ScreenHeight - 2) {
    return std::nullopt;
  }
  std::optional<std::string> text = UniqueLabel(name, uniqueCells, columns);
  if (!text) return std::nullopt;
  FittedLabel label{std::move(*text), {}, 0};
  // Measured again because the text can be shorter than the columns available, and both the
  // centring and the box width depend on it.
  label.Columns = TextColumns(label.Text);
  label.At = {left + 1 + (width - 2 - GlyphSize * label.Columns) / 2,
              top + 1 + (height - LeastRows) / 2};
  return label;
}

void DrawFittedLabel(Graphics& screen, std::string_view name, const Rect& freePart,
                     int uniqueCells) {
  const std::optional<FittedLabel> label = FitLabel(name, freePart, uniqueCells);
  if (!label) return;
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  const int left = label->At.X - 1;
  const int top = label->At.Y - 1;
  const int right = label->At.X + GlyphSize * label->Columns;
  const int bottom = label->At.Y + GlyphSize;
  const std::array<PolyPoint, 4> box{
      {{at(left), at(top)}, {at(right), at(top)}, {at(right), at(bottom)}, {at(left), at(bottom)}}};
  screen.SetFillStyle(SolidFill, 0);
  // FillPoly outlines in the drawing colour, so that has to be 0 as well or the box would get a
  // visible border.
  screen.SetColor(0);
  screen.FillPoly(box);
  screen.SetColor(screen.GetMaxColor());
  screen.OutTextXY(label->At.X, label->At.Y, label->Text);
}
