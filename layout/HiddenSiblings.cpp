#include "layout/HiddenSiblings.h"

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The side that the next cut leaves as it is: the height of a region
// strictly wider than tall, otherwise the width. It is the region's smaller
// side, and the next block's extent across the strip.
double KeptSide(const Rect& free) { return free.width > free.height ? free.height : free.width; }

bool Bounded(double weight) {
  return weight == 0.0 || (weight >= SmallestBoundedWeight && weight <= LargestBoundedWeight);
}

}  // namespace

bool SiblingsBoundedByOrder(const GraphStore& store, const RowTotals& rowTotals) {
  const OrderMatrix& order = *store.Order;
  const int count = store.NodeCount;
  const double largestTotal = count * LargestBoundedWeight;
  for (int parent = 1; parent <= count; ++parent) {
    const double total = rowTotals[At(parent)];
    if (!(total >= 0.0 && total <= largestTotal)) return false;
    double previous = LargestBoundedWeight;
    for (int position = 1; position <= count; ++position) {
      const double weight = store.Weights(parent, order(parent, position));
      if (!Bounded(weight) || weight > previous) return false;
      previous = weight;
    }
  }
  return true;
}

// Why no later sibling can be drawn: docs/hidden-siblings.md.
bool LaterSiblingsHidden(const RegionCut& cut, double weight, double remaining, int siblingsLeft,
                         double sizeLimit) {
  // The remaining weight of the next sibling, as the walk stores it.
  if (remaining - weight < WeightFloor) return true;
  if (!(KeptSide(cut.Rest) > sizeLimit)) return true;
  const double x = (siblingsLeft + 3) * (1.0 + weight / WeightFloor) * 0x1p-51;
  const double area = cut.Block.width * cut.Block.height;
  return x <= 0.25 && area * (1.0 + 4.0 * x) <= sizeLimit * sizeLimit;
}
