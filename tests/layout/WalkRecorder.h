#pragma once

#include <vector>

#include "layout/LayoutWalk.h"

// The blocks a walk hands out, in order, and how often the origin step ran.
struct RecordedBlock {
  int Level;
  int Node;
  Rect Block;
};

class WalkRecorder : public WalkSink {
 public:
  void OriginStep(int origin) override {
    ++OriginSteps;
    Origin = origin;
  }
  void BlockStep(int level, int node, const Rect& block) override {
    Blocks.push_back({level, node, block});
  }

  int OriginSteps = 0;
  int Origin = 0;
  std::vector<RecordedBlock> Blocks;
};
