#pragma once

#include <vector>

#include "layout/WalkSink.h"

// The walk's steps with every block whose node is already on its path from
// the origin left out, and the blocks below it with it: their area stays
// with their parent, which is drawn under them. Without leaveOut it hands on
// every step.
class ReturnsLeftOut : public WalkSink {
 public:
  ReturnsLeftOut(WalkSink& next, bool leaveOut) : next_(next), leaveOut_(leaveOut) {}

  void OriginStep(int origin) override;
  void BlockStep(int level, int node, const Rect& block) override;

 private:
  WalkSink& next_;
  bool leaveOut_;
  // The path to the last block handed on, the origin first.
  std::vector<int> path_;
  // The level of the block left out last; the blocks below it follow it.
  int leftOutLevel_ = 0;
};
