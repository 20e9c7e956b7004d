#pragma once

#include "grapheditor/GraphStore.h"
#include "layout/WalkSink.h"
#include "platform/graphics/Graphics.h"

// The walk's steps as block drawing: the viewport cleared, the origin's
// square (with its name, when labels are written), then every block in its
// node's style.
class BlockDrawingSink : public WalkSink {
 public:
  BlockDrawingSink(const GraphStore& store, Graphics& screen, bool withLabels)
      : store_(store), screen_(screen), withLabels_(withLabels) {}

  void OriginStep(int origin) override;
  void BlockStep(int level, int node, const Rect& block) override;

 private:
  const GraphStore& store_;
  Graphics& screen_;
  bool withLabels_;
};
