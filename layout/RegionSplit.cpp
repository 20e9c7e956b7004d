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

void SplitRegion(const WeightMatrix& weights, const LevelIndexTable& pathNodes,
                 const RemainingWeightTable& remainingWeight, int level, int origin,
                 LevelTable& freeHeight, LevelTable& freeWidth, double& blockHeight,
                 double& blockWidth, RealPoint& blockCorner, RealPoint& corner) {
  const auto at = static_cast<std::size_t>(level);
  const int parent = ParentAt(pathNodes, level, origin);
  const int child = pathNodes[at];
  const double remaining = remainingWeight[static_cast<std::size_t>(parent)][at];
  const double weight = weights(parent, child);

  if (freeWidth[at] > freeHeight[at]) {
    blockHeight = freeHeight[at];
    blockWidth = StripLength(freeWidth[at], weight, remaining);
    blockCorner = corner;
    corner.x = corner.x + blockWidth;
    freeWidth[at] = freeWidth[at] - blockWidth;
  } else {
    blockWidth = freeWidth[at];
    blockHeight = StripLength(freeHeight[at], weight, remaining);
    blockCorner = corner;
    corner.y = corner.y + blockHeight;
    freeHeight[at] = freeHeight[at] - blockHeight;
  }
}
