#include "layout/BlockViews.h"

#include "layout/BlockDrawingSink.h"
#include "layout/LayoutWalk.h"
#include "layout/RowTotals.h"

void PartitionView(const GraphStore& store, Graphics& screen, int origin) {
  BlockDrawingSink sink(store, screen, true);
  LayoutWalk(store, origin, ComputeRowTotals(store), TreemapRules, sink);
}

void PlainPartitionView(const GraphStore& store, Graphics& screen, int origin) {
  BlockDrawingSink sink(store, screen, false);
  LayoutWalk(store, origin, ComputeRowTotals(store), PlainRules, sink);
}
