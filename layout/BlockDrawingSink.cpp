/*
 * Draws a layout walk as it runs and, for fitted labels, names the blocks in a second pass.
 * OriginStep has to come first, since it sets the origin and restarts the count that pairs shapes
 * with notes. Notes must be set before the walk, and NameUncoveredBlocks called after it, when
 * later blocks can no longer paint over a name.
 */
#include "layout/BlockDrawingSink.h"

#include <algorithm>

#include "layout/BlockDrawing.h"
#include "layout/FittedLabels.h"
#include "layout/LayoutSquare.h"

namespace {

std::string_view NameOf(const GraphStore& store, int node) {
  return store.Names[static_cast<std::size_t>(node)].Text();
}

// The origin's own part of treemap's square: the bottom half.
constexpr Rect OriginFreePart{0.0, LayoutSquareSide / 2, LayoutSquareSide, LayoutSquareSide / 2};

// The dimmed form of a block: its outline alone, in its node's colour, over
// black.
void DrawDimmedBlock(Graphics& screen, int node, const Rect& block, NodeStyles styles) {
  const NodeStyle style = StyleOfNode(node, screen.GetMaxColor(), styles);
  screen.SetFillStyle(EmptyFill, style.Color);
  screen.SetColor(style.Color);
  FillBlock(screen, block);
  // Ends on the highest colour, as DrawBlock does, so the colour left behind does not depend on
  // the block's form.
  screen.SetColor(screen.GetMaxColor());
}

}  // namespace

DrawnNode BlockDrawingSink::SetNode(int level, int node) {
  // Cutting the path to this level drops the branch the walk has left: after 5, 7, 9 a block 4 at
  // level 2 leaves 5, 4. Level 0 empties it.
  path_.resize(static_cast<std::size_t>(level));
  if (level > 0) path_.back() = node;
  // Note 0 belongs to the origin, so the first block takes note 1; a note that was not given is
  // empty.
  const std::size_t index = level == 0 ? 0 : ++blocks_;
  DrawnNode drawn{node, index < notes_.size() ? notes_[index] : std::string()};
  screen_.SetDrawnNode(drawn);
  return drawn;
}

bool BlockDrawingSink::ReturnsOnItsPath(int level, int node) const {
  if (node == origin_) return true;
  // SetNode has already put the block itself last on the path, so that entry is left out of the
  // search. With origin 3 and path 5, 7, 5 the search sees 5 and 7 and finds the return.
  const auto before = path_.begin() + std::max(level - 1, 0);
  return std::find(path_.begin(), before, node) != before;
}

void BlockDrawingSink::OriginStep(int origin) {
  origin_ = origin;
  blocks_ = 0;
  screen_.ClearViewPort();
  SetNode(0, origin);
  SetNodeStyle(screen_, origin, styles_);
  DrawOriginSquare(screen_, NameOf(store_, origin), labels_ == BlockLabels::Specified);
}

void BlockDrawingSink::BlockStep(int level, int node, const Rect& block) {
  const DrawnNode drawn = SetNode(level, node);
  const std::string_view name = NameOf(store_, node);
  if (dimReturns_ && ReturnsOnItsPath(level, node)) {
    DrawDimmedBlock(screen_, node, block, styles_);
  } else {
    DrawBlock(screen_, level, node, name, block, labels_ == BlockLabels::Specified, styles_);
  }
  // A dimmed block is kept too, so it gets a name in fitted mode only.
  if (labels_ == BlockLabels::Fitted) drawn_.push_back({level, drawn, block});
}

void BlockDrawingSink::NameUncoveredBlocks() {
  if (labels_ != BlockLabels::Fitted) return;
  // Every node drawn, the origin first, each once.
  std::vector<int> nodes{origin_};
  for (const DrawnBlock& block : drawn_) {
    if (std::find(nodes.begin(), nodes.end(), block.Node.Node) == nodes.end()) {
      nodes.push_back(block.Node.Node);
    }
  }
  std::vector<std::string_view> names;
  for (const int node : nodes) names.push_back(NameOf(store_, node));
  const std::vector<int> unique = UniquePrefixCells(names);
  const auto uniqueOf = [&](int node) {
    return unique[static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) -
                                           nodes.begin())];
  };

  const DrawnNode origin{origin_, notes_.empty() ? std::string() : notes_.front()};
  if (!childrenCover_) {
    screen_.SetDrawnNode(origin);
    DrawFittedLabel(screen_, names.front(), OriginFreePart, unique.front());
    for (const DrawnBlock& block : drawn_) {
      screen_.SetDrawnNode(block.Node);
      DrawFittedLabel(screen_, NameOf(store_, block.Node.Node),
                      FreePartOfBlock(block.Level, block.Block), uniqueOf(block.Node.Node));
    }
    return;
  }
  if (drawn_.empty()) {
    screen_.SetDrawnNode(origin);
    DrawFittedLabel(screen_, names.front(), {0.0, 0.0, LayoutSquareSide, LayoutSquareSide},
                    unique.front());
  }
  // Drawing order is depth first: a block's children follow it at once.
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const DrawnBlock& block = drawn_[i];
    // A deeper next block is a child that covers this one. For levels 1, 2, 2, 1 the first block
    // is passed over and the other three are named.
    if (i + 1 < drawn_.size() && drawn_[i + 1].Level > block.Level) continue;
    screen_.SetDrawnNode(block.Node);
    DrawFittedLabel(screen_, NameOf(store_, block.Node.Node), block.Block,
                    uniqueOf(block.Node.Node));
  }
}
