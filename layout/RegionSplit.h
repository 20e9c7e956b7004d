#pragma once

#include "layout/LevelTables.h"
#include "layout/Rect.h"

// A remaining weight below this counts as nothing left to share, so a used-up
// parent (or a residue of earlier subtractions) is never divided by.
inline constexpr double WeightFloor = 0.001;

// The parent of the block at this level: the origin at level 1, otherwise
// the node at the level above on the current path.
int ParentAt(const LevelIndexTable& pathNodes, int level, int origin);

// What one cut gives: the child's block, and the free part left after it.
struct RegionCut {
  Rect Block;
  Rect Rest;
};

// Cuts the strip of a child whose arc weighs weight off the free part of a
// region whose parent has remaining weight still to share: a vertical strip
// at the left when the free part is strictly wider than tall, otherwise a
// horizontal strip at the top. Its length is the child's share of the
// remaining weight applied to the free extent. Nothing is rounded.
RegionCut SplitRegion(const Rect& free, double weight, double remaining);
