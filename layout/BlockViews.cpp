/*
 * Draws a block view in one call and keeps nothing afterwards. The public functions choose the
 * walk rules and the labels, and DrawView does the rest: the walk passes through the filter for
 * left-out returns to a sink that draws each step and may hand it to a watcher, then the fitted
 * names are written, then the legend. A caller that needs the blocks themselves passes a watcher.
 */
#include "layout/BlockViews.h"

#include "layout/BlockDrawingSink.h"
#include "layout/LayoutWalk.h"
#include "layout/Legend.h"
#include "layout/ReturnsLeftOut.h"
#include "layout/RowTotals.h"
#include "platform/graphics/VisibleAreas.h"

namespace {

// The block views' legend: the column right of the square.
constexpr LegendPlace BlockLegend{456, 0, ScreenHeight - 1};

// Each step drawn, then handed to the watcher.
class WatchedSink : public WalkSink {
 public:
  // The watcher may be null, and it gets a step only after that step is drawn; neither sink is
  // owned.
  WatchedSink(WalkSink& drawing, WalkSink* watcher) : drawing_(drawing), watcher_(watcher) {}
  void OriginStep(int origin) override {
    drawing_.OriginStep(origin);
    if (watcher_) watcher_->OriginStep(origin);
  }
  void BlockStep(int level, int node, const Rect& block) override {
    drawing_.BlockStep(level, node, block);
    if (watcher_) watcher_->BlockStep(level, node, block);
  }

 private:
  WalkSink& drawing_;
  WalkSink* watcher_;
};

void DrawView(const GraphStore& store, Graphics& screen, int origin, const WalkRules& rules,
              BlockLabels labels, const PictureOptions& picture, WalkSink* watcher = nullptr) {
  VisibleAreas areas(screen);
  // Only with a legend does the drawing pass through the tally of visible areas; the legend itself
  // goes to the screen.
  Graphics& canvas = picture.Legend ? static_cast<Graphics&>(areas) : screen;
  BlockDrawingSink drawing(store, canvas, labels, !rules.ShortenChildRegion, picture);
  WatchedSink sink(drawing, watcher);
  // Filtering in front of both sinks keeps left-out blocks from the watcher too.
  ReturnsLeftOut shown(sink, picture.Returns == ReturnBlocks::Hide);
  LayoutWalk(store, origin, ComputeRowTotals(store), rules, shown);
  // Has to follow the walk and come before the tally is read, since the names are drawn through it
  // as well.
  drawing.NameUncoveredBlocks();
  canvas.SetDrawnNode({});
  if (picture.Legend) DrawLegend(screen, store, areas.Largest(), BlockLegend, picture.Styles);
}

BlockLabels LabelsOf(const PictureOptions& picture, BlockLabels otherwise) {
  return picture.FitLabels ? BlockLabels::Fitted : otherwise;
}

}  // namespace

void PartitionView(const GraphStore& store, Graphics& screen, int origin,
                   const PictureOptions& picture) {
  DrawView(store, screen, origin, TreemapRules, LabelsOf(picture, BlockLabels::Specified), picture);
}

void PlainPartitionView(const GraphStore& store, Graphics& screen, int origin,
                        const PictureOptions& picture) {
  DrawView(store, screen, origin, PlainRules, LabelsOf(picture, BlockLabels::None), picture);
}

void DrawPartitionView(const GraphStore& store, Graphics& screen, int origin,
                       const PictureOptions& picture, bool plain, WalkSink& watcher) {
  if (plain) {
    DrawView(store, screen, origin, PlainRules, LabelsOf(picture, BlockLabels::None), picture,
             &watcher);
  } else {
    DrawView(store, screen, origin, TreemapRules, LabelsOf(picture, BlockLabels::Specified),
             picture, &watcher);
  }
}
