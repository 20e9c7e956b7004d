/*
 * Filters the walk against one path, which OriginStep must seed before the first BlockStep.
 */
#include "layout/ReturnsLeftOut.h"

#include <algorithm>

void ReturnsLeftOut::OriginStep(int origin) {
  path_.assign(1, origin);
  leftOutLevel_ = 0;
  next_.OriginStep(origin);
}

void ReturnsLeftOut::BlockStep(int level, int node, const Rect& block) {
  if (!leaveOut_) {
    next_.BlockStep(level, node, block);
    return;
  }
  // After leaving out level 2, level 3 is skipped; the next level 2 is tested afresh.
  if (leftOutLevel_ > 0 && level > leftOutLevel_) return;
  leftOutLevel_ = 0;
  // Drops earlier siblings and their descendants, keeping the ancestors.
  path_.resize(static_cast<std::size_t>(level));
  if (std::find(path_.begin(), path_.end(), node) != path_.end()) {
    leftOutLevel_ = level;
    return;
  }
  path_.push_back(node);
  next_.BlockStep(level, node, block);
}
