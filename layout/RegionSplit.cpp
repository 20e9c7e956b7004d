#include "layout/RegionSplit.h"

namespace {

// The child's share of what is still unallotted, applied to the free extent;
// the product is formed before the division.
double StripLength(double freeExtent, double weight, double remaining) {
  if (remaining < WeightFloor) return 0.0;
  return (freeExtent * weight) / remaining;
}

}  // namespace

int ParentAt(const LevelIndexTable& pathNodes, int level, int origin) {
  if (level == 1) return origin;
  return pathNodes[static_cast<std::size_t>(level - 1)];
}

RegionCut SplitRegion(const Rect& free, double weight, double remaining) {
  if (free.width > free.height) {
    const double width = StripLength(free.width, weight, remaining);
    return {{free.x, free.y, width, free.height},
            {free.x + width, free.y, free.width - width, free.height}};
  }
  const double height = StripLength(free.height, weight, remaining);
  return {{free.x, free.y, free.width, height},
          {free.x, free.y + height, free.width, free.height - height}};
}
