#pragma once

#include "grapheditor/GraphStore.h"
#include "layout/LevelTables.h"
#include "layout/RealPoint.h"

// A remaining weight below this counts as nothing left to share, so a used-up
// parent (or a residue of earlier subtractions) is never divided by.
inline constexpr double WeightFloor = 0.001;

// The parent of the block at this level: the origin at level 1, otherwise
// the node at the level above on the current path.
int ParentAt(const LevelIndexTable& pathNodes, int level, int origin);

// Cuts the strip of the child pathNodes[level] off the free part of the
// level's region: a vertical strip at the left when the free part is
// strictly wider than tall, otherwise a horizontal strip at the top. Its
// length is the child's share of the parent's remaining weight applied to
// the free extent. The block comes back in blockHeight, blockWidth and
// blockCorner; corner is moved past it and the free extent shrinks by it.
// Nothing is rounded.
void SplitRegion(const WeightMatrix& weights, const LevelIndexTable& pathNodes,
                 const RemainingWeightTable& remainingWeight, int level, int origin,
                 LevelTable& freeHeight, LevelTable& freeWidth, double& blockHeight,
                 double& blockWidth, RealPoint& blockCorner, RealPoint& corner);
