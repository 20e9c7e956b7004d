#pragma once

#include "layout/Rect.h"

// What the walk does with the picture. The walk itself makes no graphics
// call; it hands every visible step to the sink.
class WalkSink {
 public:
  virtual ~WalkSink() = default;
  // Once, after the tables hold their start values and before the first
  // pass: the viewport clear, then the origin's own part of the picture.
  virtual void OriginStep(int origin) = 0;
  // Every block larger than the size limit in both directions, before its
  // children; node is the block's node, PathNodes[level].
  virtual void BlockStep(int level, int node, const Rect& block) = 0;
};
