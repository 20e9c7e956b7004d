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

// Why no later sibling can be drawn. Write w_i for the weight of the i-th
// sibling, F_i for the free region and r_i for the remaining weight before
// its cut, so that r_{i+1} = fl(r_i - w_i); k is the sibling just cut, L the
// size limit and u = 2^-53 the rounding unit of doubles. Every w_i lies in
// 0 or [1e-100, 1e12], w_i <= w_k for i > k, and r_i <= 8e13.
//
// Everything stays finite. A cut enlarges an extent only when its share
// w_i / r_i exceeds 1; then r_{i+1} < 0 and every later cut of the level is
// empty. A share is at most 1e12 / 0.001, so no extent of the nine levels
// comes near 1e150, and nothing overflows or becomes NaN.
//
// 1. Each cut keeps F_i's kept side as a side of F_{i+1}, whose kept side is
//    its smaller side. So once the kept side is at most L it stays so, and
//    every later block, being that wide across, is not drawn.
// 2. With w_i >= 0 the remaining weight never grows, so once it is below the
//    weight floor every later strip has length 0.
// 3. Otherwise suppose a later block j is drawn. By 1 and 2, for k <= i <= j
//    both sides of F_i exceed L >= 1 and r_i >= floor, so no strip length
//    underflows: the length is e_i (w_i / r_i) (1 + t_i), e_i the cut
//    extent, |t_i| <= g = 2u + u^2. With A_i = area(F_i) and D_i = A_i / r_i,
//    block i has the area B_i = D_i w_i (1 + t_i). The new extent and
//    r_{i+1} are rounded once each, so
//      D_{i+1} = D_i (1 + d) / (1 + d') (1 - t_i w_i / (r_i - w_i)),
//    with |d|, |d'| <= u and r_i - w_i >= floor / (1 + u), hence
//      D_{i+1} <= D_i (1 + u) / (1 - u) (1 + g (1 + u) w_k / floor), and
//      B_j <= D_j w_k (1 + g) <= B_k (1 + g) / (1 - g) (that factor)^(j - k).
//    With m siblings left and the rounding of B_k's own area, the log of the
//    whole factor is below x = (m + 3) (1 + w_k / floor) 4u. For x <= 1/4 the
//    factor is below e^x <= 1 + 2x, and area * (1 + 4x) in doubles errs by far
//    less than the other 2x. So area * (1 + 4x) <= L^2 gives B_j <= L^2,
//    which a block wider and taller than L cannot have.
bool LaterSiblingsHidden(const RegionCut& cut, double weight, double remaining, int siblingsLeft,
                         double sizeLimit) {
  // The remaining weight of the next sibling, as the walk stores it.
  if (remaining - weight < WeightFloor) return true;
  if (!(KeptSide(cut.Rest) > sizeLimit)) return true;
  const double x = (siblingsLeft + 3) * (1.0 + weight / WeightFloor) * 0x1p-51;
  const double area = cut.Block.width * cut.Block.height;
  return x <= 0.25 && area * (1.0 + 4.0 * x) <= sizeLimit * sizeLimit;
}
