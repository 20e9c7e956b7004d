#include "layout/BlockViews.h"

#include "layout/BlockDrawing.h"
#include "layout/RowTotals.h"

void BlockDrawingSink::OriginStep(int origin) {
  screen_.ClearViewPort();
  SetNodeStyle(screen_, origin);
  DrawOriginSquare(screen_, store_.Names[static_cast<std::size_t>(origin)].Text(), withLabels_);
}

void BlockDrawingSink::BlockStep(int level, int node, const Rect& block) {
  DrawBlock(screen_, level, node, store_.Names[static_cast<std::size_t>(node)].Text(), block,
            withLabels_);
}

void PartitionView(const GraphStore& store, Graphics& screen, int origin) {
  BlockDrawingSink sink(store, screen, true);
  LayoutWalk(store, origin, ComputeRowTotals(store), TreemapRules, sink);
}

void PlainPartitionView(const GraphStore& store, Graphics& screen, int origin) {
  BlockDrawingSink sink(store, screen, false);
  LayoutWalk(store, origin, ComputeRowTotals(store), PlainRules, sink);
}
