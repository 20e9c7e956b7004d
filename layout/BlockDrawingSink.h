#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "layout/Rect.h"
#include "layout/WalkSink.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// How a block view names its blocks: not at all (treemap_plain), by the
// specified rules, or every block whose free part holds its name.
enum class BlockLabels { None, Specified, Fitted };

// The walk's steps as block drawing: the viewport cleared, the origin's
// square (with its name, when labels are written), then every block in its
// node's style. Each block is drawn as its node, with the note given for it.
// The picture options give the styles, and the dimmed form of a block whose
// node is already on its path.
class BlockDrawingSink : public WalkSink {
 public:
  // With childrenCover, children are laid out over their whole parent.
  BlockDrawingSink(const GraphStore& store, Graphics& screen, BlockLabels labels,
                   bool childrenCover = false, const PictureOptions& picture = {})
      : store_(store),
        screen_(screen),
        labels_(labels),
        childrenCover_(childrenCover),
        styles_(picture.Styles),
        dimReturns_(picture.Returns == ReturnBlocks::Dim) {}

  // The notes of what it draws, for a screen that keeps them: the origin's
  // square first, then each block in the walk's order.
  void SetNotes(std::vector<std::string> notes) { notes_ = std::move(notes); }

  void OriginStep(int origin) override;
  void BlockStep(int level, int node, const Rect& block) override;

  // The fitted names, once the walk is over, when every node drawn is known
  // and each name can be cut to a beginning that no other one shares: every
  // block's free part (treemap_plain: the blocks that no child covers, and
  // the origin's square when nothing covers it).
  void NameUncoveredBlocks();

 private:
  struct DrawnBlock {
    int Level;
    DrawnNode Node;
    Rect Block;
  };
  DrawnNode SetNode(int level, int node);
  bool ReturnsOnItsPath(int level, int node) const;

  const GraphStore& store_;
  Graphics& screen_;
  BlockLabels labels_;
  bool childrenCover_;
  NodeStyles styles_;
  bool dimReturns_;
  int origin_ = 0;
  std::vector<std::string> notes_;
  // The blocks drawn so far.
  std::size_t blocks_ = 0;
  // The path to the block drawn last, level 1 first: the walk draws every
  // block before those below it.
  std::vector<int> path_;
  // The blocks drawn, in drawing order, for names given after the walk.
  std::vector<DrawnBlock> drawn_;
};
