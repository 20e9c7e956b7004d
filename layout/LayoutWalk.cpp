#include "layout/LayoutWalk.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "layout/HiddenSiblings.h"
#include "layout/RegionSplit.h"

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// Every level starts from level 1's free region, its first candidate and
// the origin on the path; only level 1's region matters, deeper ones are set
// on the way down. The deepest level starts exhausted: the walk only steps
// onto it to come straight back.
void StartTables(WalkTables& t, int nodeCount, int origin, const RowTotals& rowTotals,
                 const WalkRules& rules) {
  t.Level = 1;
  t.Totals = rowTotals;
  t.Cuts = 0;
  for (int node = 1; node <= nodeCount; ++node) {
    for (int level = 1; level <= MaxDepth; ++level) {
      t.RemainingWeight[At(node)][At(level)] = rowTotals[At(node)];
    }
  }
  const Rect start{0.0, 0.0, LayoutSquareSide, rules.StartHeight};
  t.Block = start;
  for (int level = 1; level <= MaxDepth; ++level) {
    t.FreeRegion[At(level)] = start;
    t.LevelCursor[At(level)] = 1;
    t.PathNodes[At(level)] = origin;
  }
  t.LevelCursor[At(MaxDepth)] = nodeCount + 1;
}

// Cuts the block of the current level's next candidate off the level's free
// region and, when the block is large enough, hands it to the sink and steps
// down into the part of it that its own children share. True when a block
// was drawn. With endEarly, a block too small to draw that proves the later
// siblings too small as well ends the level.
bool Advance(WalkTables& t, const GraphStore& store, int origin, const WalkRules& rules,
             bool endEarly, WalkSink& sink) {
  const int l = t.Level;
  const int exhausted = store.NodeCount + 1;
  const int parent = ParentAt(t.PathNodes, l, origin);
  const int child = (*store.Order)(parent, t.LevelCursor[At(l)]);
  t.PathNodes[At(l)] = child;

  const double weight = store.Weights(parent, child);
  const double remaining = t.RemainingWeight[At(parent)][At(l)];
  const RegionCut cut = SplitRegion(t.FreeRegion[At(l)], weight, remaining);
  ++t.Cuts;
  t.Block = cut.Block;
  t.FreeRegion[At(l)] = cut.Rest;
  t.RemainingWeight[At(parent)][At(l)] = remaining - weight;
  t.LevelCursor[At(l)] = t.LevelCursor[At(l)] + 1;

  // A block too small to see is neither drawn nor entered. Marking every
  // deeper level exhausted lets the walk finish as soon as the levels above
  // are used up.
  if (!(t.Block.height > rules.SizeLimit && t.Block.width > rules.SizeLimit)) {
    for (int deeper = l + 1; deeper <= MaxDepth; ++deeper) t.LevelCursor[At(deeper)] = exhausted;
    // The later siblings would each be cut, found too small and left, which
    // hands nothing to the sink. What they would leave in the level's free
    // region, remaining weight and path entry is set anew before the walk
    // reads it again, when it next steps down to this level.
    if (endEarly && LaterSiblingsHidden(cut, weight, remaining, exhausted - t.LevelCursor[At(l)],
                                        rules.SizeLimit)) {
      t.LevelCursor[At(l)] = exhausted;
    }
    return false;
  }

  sink.BlockStep(l, child, t.Block);

  // The children share the whole block, or only its first 1 / (l + 2) along
  // the longer side, rounded to whole pixels, so that the rest of the block
  // keeps its own fill and label.
  Rect childRegion = t.Block;
  if (rules.ShortenChildRegion) {
    const double divisor = l + 2;
    if (t.Block.height > t.Block.width) {
      childRegion.height = std::round(t.Block.height / divisor);
    } else {
      childRegion.width = std::round(t.Block.width / divisor);
    }
  }
  t.FreeRegion[At(l + 1)] = childRegion;
  t.Level = l + 1;
  t.LevelCursor[At(l + 1)] = 1;
  t.RemainingWeight[At(child)][At(l + 1)] = t.Totals[At(child)];
  return true;
}

// Goes back up to the nearest level that still has candidates; from the
// deepest level, always to the one above it. The stop at level 1 is never
// reached by the steps themselves (the walk finishes first); it keeps the
// cursor table's index in range.
void Retreat(WalkTables& t, int nodeCount) {
  if (t.Level == MaxDepth) {
    t.Level = MaxDepth - 1;
    return;
  }
  const int exhausted = nodeCount + 1;
  t.Level = t.Level - 1;
  while (t.Level > 1 && t.LevelCursor[At(t.Level)] == exhausted) t.Level = t.Level - 1;
}

}  // namespace

long BlockBudget(const WalkRules& rules, int nodeCount) {
  const double smallest = rules.SizeLimit * rules.SizeLimit;
  // Total area of the regions whose blocks can be drawn at each level, with
  // a little room for the residues of real arithmetic.
  double area = LayoutSquareSide * rules.StartHeight * (1.0 + 1e-9);
  double paths = 1.0;
  long budget = 0;
  for (int level = 1; level <= MaxDepth - 1; ++level) {
    paths = paths * nodeCount;
    budget += static_cast<long>(std::min(paths, std::floor(area / smallest) + 1.0));
    // A shortened child region that can hold a drawn block is at least 2
    // pixels along the cut side, so rounding adds at most a third to the
    // 1 / (level + 2) share.
    if (rules.ShortenChildRegion) area = area * 4.0 / (3.0 * (level + 2));
  }
  return budget;
}

bool WalkFinished(const WalkTables& tables, int nodeCount) {
  const int exhausted = nodeCount + 1;
  for (int level = 1; level <= MaxDepth - 1; ++level) {
    if (tables.LevelCursor[At(level)] != exhausted) return false;
  }
  return true;
}

void LayoutWalk(const GraphStore& store, int origin, const RowTotals& rowTotals,
                const WalkRules& rules, WalkSink& sink, WalkTables& tables, SiblingScan scan) {
  assert(store.Order.has_value());
  assert(store.NodeCount >= 1 && store.NodeCount <= store.MaxNodes &&
         store.MaxNodes <= MaxNodesLimit);
  assert(origin >= 1 && origin <= store.NodeCount);

  StartTables(tables, store.NodeCount, origin, rowTotals, rules);
  sink.OriginStep(origin);

  const int exhausted = store.NodeCount + 1;
  // Some pictures draw exactly the budget, so only a block beyond it ends
  // the walk early. The budget counts drawn blocks, not cuts, so ending
  // levels early moves it to no other block.
  const long budget = BlockBudget(rules, store.NodeCount);
  const bool endEarly =
      scan == SiblingScan::UntilHidden && SiblingsBoundedByOrder(store, rowTotals);
  long drawn = 0;
  do {
    if (tables.Level < MaxDepth && tables.LevelCursor[At(tables.Level)] < exhausted) {
      if (Advance(tables, store, origin, rules, endEarly, sink) && ++drawn > budget) {
        for (int level = 1; level <= MaxDepth; ++level) tables.LevelCursor[At(level)] = exhausted;
      }
    } else {
      Retreat(tables, store.NodeCount);
    }
  } while (!WalkFinished(tables, store.NodeCount));
}

void LayoutWalk(const GraphStore& store, int origin, const RowTotals& rowTotals,
                const WalkRules& rules, WalkSink& sink) {
  WalkTables tables;
  LayoutWalk(store, origin, rowTotals, rules, sink, tables);
}
