#include "layout/BlockViews.h"

#include "layout/BlockDrawingSink.h"
#include "layout/LayoutWalk.h"
#include "layout/Legend.h"
#include "layout/RowTotals.h"
#include "platform/graphics/VisibleAreas.h"

namespace {

// The block views' legend: the column right of the square.
constexpr LegendPlace BlockLegend{456, 0, ScreenHeight - 1};

void DrawView(const GraphStore& store, Graphics& screen, int origin, const WalkRules& rules,
              BlockLabels labels, bool legend) {
  VisibleAreas areas(screen);
  Graphics& canvas = legend ? static_cast<Graphics&>(areas) : screen;
  BlockDrawingSink sink(store, canvas, labels, !rules.ShortenChildRegion);
  LayoutWalk(store, origin, ComputeRowTotals(store), rules, sink);
  sink.NameUncoveredBlocks();
  canvas.SetDrawnNode({});
  if (legend) DrawLegend(screen, store, areas.Largest(), BlockLegend);
}

BlockLabels LabelsOf(const PictureOptions& picture, BlockLabels otherwise) {
  return picture.FitLabels ? BlockLabels::Fitted : otherwise;
}

}  // namespace

void PartitionView(const GraphStore& store, Graphics& screen, int origin,
                   const PictureOptions& picture) {
  DrawView(store, screen, origin, TreemapRules, LabelsOf(picture, BlockLabels::Specified),
           picture.Legend);
}

void PlainPartitionView(const GraphStore& store, Graphics& screen, int origin,
                        const PictureOptions& picture) {
  DrawView(store, screen, origin, PlainRules, LabelsOf(picture, BlockLabels::None), picture.Legend);
}
