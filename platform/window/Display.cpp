#include "platform/window/Display.h"

#include <array>
#include <cstring>

namespace {

// Changes are found in tiles of this many columns: an outline's edges and
// a line of the bar give a few areas each, whose pixels are mostly changed.
constexpr int TileWidth = 32;
constexpr int Tiles = ScreenWidth / TileWidth;
static_assert(ScreenWidth % TileWidth == 0);

}  // namespace

std::vector<FrameArea> ChangedAreas(const std::uint8_t* before, const std::uint8_t* after,
                                    int height) {
  std::vector<FrameArea> areas;
  // For each tile column, the area of the run of changed rows it is in;
  // -1 while none.
  std::array<int, Tiles> open;
  open.fill(-1);
  for (int y = 0; y < height; ++y) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * ScreenWidth;
    // Most rows are the same: they end the runs of every tile column.
    if (std::memcmp(before + row, after + row, ScreenWidth) == 0) {
      open.fill(-1);
      continue;
    }
    int previous = -1;
    for (int tile = 0; tile < Tiles; ++tile) {
      const std::ptrdiff_t at = row + tile * TileWidth;
      int& area = open[static_cast<std::size_t>(tile)];
      if (std::memcmp(before + at, after + at, TileWidth) == 0) {
        area = -1;
        previous = -1;
        continue;
      }
      if (area >= 0) {
        // The run goes on in this tile column: its area covered the row
        // before, and covers this one.
        areas[static_cast<std::size_t>(area)].Bottom = y + 1;
      } else if (previous >= 0 && areas[static_cast<std::size_t>(previous)].Top == y) {
        // A row's changed tiles side by side are one area, when it begins
        // on this row.
        areas[static_cast<std::size_t>(previous)].Right += TileWidth;
        area = previous;
      } else {
        area = static_cast<int>(areas.size());
        areas.push_back({tile * TileWidth, y, (tile + 1) * TileWidth, y + 1});
      }
      previous = area;
    }
  }
  return areas;
}
