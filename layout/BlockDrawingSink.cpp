/*
 * Draws a walk's steps as blocks and decides when each name is written. OriginStep comes first,
 * then BlockStep for each block in depth-first order, then NameUncoveredBlocks once. Names that
 * covering children would paint over are held back in drawn_ until that last call. Since drawn_ is
 * only ever added to, a sink serves a single walk.
 */
#include "layout/BlockDrawingSink.h"

#include "layout/BlockDrawing.h"
#include "layout/FittedLabels.h"
#include "layout/LayoutSquare.h"
#include "layout/NodeNote.h"

namespace {

std::string_view NameOf(const GraphStore& store, int node) {
  return store.Names[static_cast<std::size_t>(node)].Text();
}

// The origin's own part of treemap's square: the bottom half.
constexpr Rect OriginFreePart{0.0, LayoutSquareSide / 2, LayoutSquareSide, LayoutSquareSide / 2};

}  // namespace

// Resizing cuts the path back when the walk has gone up and adds a place when it goes down. From
// the path 4, 7, a step to node 9 at level 2 gives 4, 9, and one to node 5 at level 1 gives 5.
DrawnNode BlockDrawingSink::SetNode(int level, int node) {
  path_.resize(static_cast<std::size_t>(level));
  if (level > 0) path_.back() = node;
  DrawnNode drawn{node, screen_.KeepsNotes() ? PathNote(store_, origin_, path_) : ""};
  screen_.SetDrawnNode(drawn);
  return drawn;
}

void BlockDrawingSink::OriginStep(int origin) {
  origin_ = origin;
  screen_.ClearViewPort();
  SetNode(0, origin);
  SetNodeStyle(screen_, origin);
  const std::string_view name = NameOf(store_, origin);
  DrawOriginSquare(screen_, name, labels_ == BlockLabels::Specified);
  if (labels_ == BlockLabels::Fitted && !childrenCover_) {
    DrawFittedLabel(screen_, name, OriginFreePart);
  }
}

void BlockDrawingSink::BlockStep(int level, int node, const Rect& block) {
  const DrawnNode drawn = SetNode(level, node);
  const std::string_view name = NameOf(store_, node);
  DrawBlock(screen_, level, node, name, block, labels_ == BlockLabels::Specified);
  if (labels_ != BlockLabels::Fitted) return;
  if (childrenCover_) {
    drawn_.push_back({level, drawn, block});
  } else {
    DrawFittedLabel(screen_, name, FreePartOfBlock(level, block));
  }
}

void BlockDrawingSink::NameUncoveredBlocks() {
  if (labels_ != BlockLabels::Fitted || !childrenCover_) return;
  // No block was drawn, so the whole square is the origin's to be named in.
  if (drawn_.empty()) {
    screen_.SetDrawnNode({origin_, screen_.KeepsNotes() ? PathNote(store_, origin_, {}) : ""});
    DrawFittedLabel(screen_, NameOf(store_, origin_),
                    {0.0, 0.0, LayoutSquareSide, LayoutSquareSide});
  }
  // Drawing order is depth first: a block's children follow it at once.
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const DrawnBlock& block = drawn_[i];
    // A deeper successor is a child lying over this block. For levels 1, 2, 2, 1 the first block
    // is skipped and the other three are named.
    if (i + 1 < drawn_.size() && drawn_[i + 1].Level > block.Level) continue;
    screen_.SetDrawnNode(block.Node);
    DrawFittedLabel(screen_, NameOf(store_, block.Node.Node), block.Block);
  }
}
