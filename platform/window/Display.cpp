#include "platform/window/Display.h"

#include <algorithm>
#include <cstring>

std::vector<FrameArea> ChangedAreas(const std::uint8_t* before, const std::uint8_t* after,
                                    int height) {
  std::vector<FrameArea> areas;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* was = before + static_cast<std::ptrdiff_t>(y) * ScreenWidth;
    const std::uint8_t* is = after + static_cast<std::ptrdiff_t>(y) * ScreenWidth;
    if (std::memcmp(was, is, ScreenWidth) == 0) continue;
    int left = 0;
    while (was[left] == is[left]) ++left;
    int right = ScreenWidth;
    while (was[right - 1] == is[right - 1]) --right;
    // A run of changed rows is one area, as wide as its widest change.
    if (!areas.empty() && areas.back().Bottom == y) {
      FrameArea& area = areas.back();
      area.Left = std::min(area.Left, left);
      area.Right = std::max(area.Right, right);
      area.Bottom = y + 1;
    } else {
      areas.push_back({left, y, right, y + 1});
    }
  }
  return areas;
}
