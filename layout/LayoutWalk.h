#pragma once

#include "grapheditor/graph/GraphStore.h"
#include "layout/LayoutSquare.h"
#include "layout/LevelTables.h"
#include "layout/Rect.h"
#include "layout/RowTotals.h"
#include "layout/WalkSink.h"

// What tells the partition views apart in the walk: the height of level 1's
// free region, the size a block must exceed in both directions to be drawn
// and entered, and whether its children get only the first 1 / (level + 2)
// of its longer side or the whole block.
struct WalkRules {
  double StartHeight;
  double SizeLimit;
  bool ShortenChildRegion;
};

// treemap and treemap80: children of the origin share the top half.
inline constexpr WalkRules TreemapRules{LayoutSquareSide / 2, 1.0, true};
// treemap_plain: the whole square, children cover their parent.
inline constexpr WalkRules PlainRules{LayoutSquareSide, 20.0, false};
// The cell-recording walk of the heat and relief views.
inline constexpr WalkRules CellMapRules{LayoutSquareSide, 5.0, false};

// The state of one walk, in fixed tables sized for the largest graph, so the
// walk allocates nothing. Per-level tables are indexed 1..MaxDepth.
struct WalkTables {
  LevelIndexTable PathNodes{};
  // The 1-based position of the next candidate in the parent's order row;
  // NodeCount + 1 marks the level exhausted.
  LevelIndexTable LevelCursor{};
  RemainingWeightTable RemainingWeight{};
  // The part of each level's region not yet cut into blocks.
  LevelRectTable FreeRegion{};
  // The block of the last cut.
  Rect Block{};
  int Level = 1;
  RowTotals Totals{};
  // How many blocks were cut off free regions, drawn or not.
  long Cuts = 0;
};

// How far a level's candidates are tried: every position of the parent's
// order row, or only until a block too small to draw proves that none after
// it can be drawn either. Both give the same steps to the sink.
enum class SiblingScan { Every, UntilHidden };

// The most blocks one walk draws. With non-negative weights the blocks of one
// level never overlap and each covers more than SizeLimit squared, and no
// level has more blocks than paths; some pictures draw exactly this count.
// Negative weights can blow strips up far past the square, so that every
// level below is entered with all its children and the walk would run for
// days; the first block beyond the budget ends it instead.
long BlockBudget(const WalkRules& rules, int nodeCount);

// True when levels 1 to MaxDepth - 1 are all exhausted.
bool WalkFinished(const WalkTables& tables, int nodeCount);

// Lays out the paths that leave the origin depth first, each level's
// children in the order of the parent's order row, and hands each block to
// the sink as soon as its place is known, until the walk is finished or it
// has drawn more blocks than its budget. Needs 1 <= NodeCount <= MaxNodes,
// 1 <= origin <= NodeCount and the order matrix. The tables are left at
// their last values; those of a level ended early differ from a walk that
// tried every sibling, except for the cursors.
void LayoutWalk(const GraphStore& store, int origin, const RowTotals& rowTotals,
                const WalkRules& rules, WalkSink& sink, WalkTables& tables,
                SiblingScan scan = SiblingScan::UntilHidden);
void LayoutWalk(const GraphStore& store, int origin, const RowTotals& rowTotals,
                const WalkRules& rules, WalkSink& sink);
