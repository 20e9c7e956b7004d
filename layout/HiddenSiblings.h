#pragma once

#include "grapheditor/graph/GraphStore.h"
#include "layout/RegionSplit.h"
#include "layout/RowTotals.h"

// The largest weight for which the walk ends a level early. Heavier weights
// are drawn just as well, by trying every sibling.
inline constexpr double LargestBoundedWeight = 1e12;
// Below this, a positive weight could make a strip's length underflow.
inline constexpr double SmallestBoundedWeight = 1e-100;

// True when LaterSiblingsHidden may be trusted at every level of a walk over
// this graph: every weight among nodes 1..NodeCount is 0 or lies between
// SmallestBoundedWeight and LargestBoundedWeight (so no weight is negative),
// every order row runs in decreasing weight, and every row total lies
// between 0 and NodeCount times the largest weight. Needs the order matrix.
bool SiblingsBoundedByOrder(const GraphStore& store, const RowTotals& rowTotals);

// After the cut of a sibling whose block was too small to draw: true when
// no sibling after it at this level can be drawn either, so the level can
// end there. weight is the sibling's arc weight, remaining the parent's
// remaining weight that the cut was made with, siblingsLeft the number of
// positions after it in the order row, and a block is drawn when it is
// wider and taller than sizeLimit. False means the later siblings must be
// tried; it never means that one of them is drawn. Holds only where
// SiblingsBoundedByOrder does.
bool LaterSiblingsHidden(const RegionCut& cut, double weight, double remaining, int siblingsLeft,
                         double sizeLimit);
