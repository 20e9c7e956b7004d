#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "layout/BlockView.h"
#include "layout/LayoutSquare.h"
#include "layout/LayoutWalk.h"
#include "layout/RowTotals.h"
#include "support/RecordingScreen.h"

namespace {

// A hand-worked graph: A gives B 3 and C 1 of its 4; B gives C 1 and D 3
// of its 4; C gives D 2 of its 2. So A > B is 3/4 of A, A > B > D is
// 3/4 x 3/4 = 9/16 of A, A > C > D is 1/4 x 1 = 1/4 of A. D gives A its 1,
// so A > B > D > A > B passes the origin again: 9/16 x 1 x 3/4 = 27/64 of A.
std::unique_ptr<GraphStore> HandWorked() {
  auto store = std::make_unique<GraphStore>(20, true);
  store->NodeCount = 4;
  const char* names[] = {"", "A", "B", "C", "D"};
  for (int n = 1; n <= 4; ++n) store->Names[static_cast<std::size_t>(n)].Assign(names[n]);
  store->Weights(1, 2) = 3;
  store->Weights(1, 3) = 1;
  store->Weights(2, 3) = 1;
  store->Weights(2, 4) = 3;
  store->Weights(3, 4) = 2;
  store->Weights(4, 1) = 1;
  OrderNeighbours(*store);
  return store;
}

std::string PathOf(const GraphStore& store, const DrawnBlock& block) {
  std::string path;
  for (int level = 1; level <= block.Level; ++level) {
    path +=
        store.Names[static_cast<std::size_t>(block.Path[static_cast<std::size_t>(level)])].Text();
  }
  return path;
}

struct ShareCase {
  const char* Path;  // the names below the origin A
  double OfOrigin;
  const char* Text;  // what the bar says after the weight
};

TEST(BlockShares, TheBarsShareOfTheOriginIsTheProductAlongThePathAndWhatTheAreaShows) {
  const ShareCase cases[] = {
      {"B", 3.0 / 4, "3 = 75.0 % of A's 4"},
      {"C", 1.0 / 4, "1 = 25.0 % of A's 4"},
      {"BC", 3.0 / 16, "1 = 25.0 % of B's 4, 18.8 % of A's 4"},
      {"BD", 9.0 / 16, "3 = 75.0 % of B's 4, 56.2 % of A's 4"},
      {"BCD", 3.0 / 16, "2 = 100.0 % of C's 2, 18.8 % of A's 4"},
      {"CD", 1.0 / 4, "2 = 100.0 % of C's 2, 25.0 % of A's 4"},
      // An arc from the origin's node below the first level still says its
      // share of the origin.
      {"BDAB", 27.0 / 64, "3 = 75.0 % of A's 4, 42.2 % of A's 4"},
  };
  const auto store = HandWorked();
  const RowTotals totals = ComputeRowTotals(*store);
  for (const bool plain : {true, false}) {
    RecordingScreen screen;
    const BlockPicture picture = DrawBlockPicture(*store, screen, 1, {}, plain);
    std::map<std::string, std::size_t> drawn;
    for (std::size_t i = 0; i < picture.Blocks.size(); ++i) {
      drawn[PathOf(*store, picture.Blocks[i])] = i;
    }
    for (const ShareCase& c : cases) {
      SCOPED_TRACE(std::string(plain ? "plain " : "treemap ") + c.Path);
      ASSERT_TRUE(drawn.contains(c.Path));
      const std::size_t index = drawn[c.Path];
      const DrawnBlock& block = picture.Blocks[index];
      EXPECT_NEAR(OriginShare(*store, totals, picture, index), c.OfOrigin, 1e-12);
      const std::string text = BlockText(*store, totals, picture, index);
      EXPECT_TRUE(text.ends_with("   " + std::string(c.Text))) << text;
      // The block's area is its share of the region its level shares out:
      // the whole square in the plain picture; in the treemap the top
      // half, and of each block the first 1 / (level + 2) for its children.
      double region = LayoutSquareSide * (plain ? PlainRules : TreemapRules).StartHeight;
      for (int level = 1; level < block.Level && !plain; ++level) region /= level + 2;
      const double width = block.Right - block.Left;
      const double height = block.Bottom - block.Top;
      // Within the rounding of its corners to whole pixels, and of the
      // children's regions to whole pixels along their cut side.
      const double slack = (width + height + 2) * block.Level;
      EXPECT_NEAR(width * height, c.OfOrigin * region, slack) << text;
    }
  }
}

TEST(BlockShares, TheOriginsOwnAreaSaysWhatItIs) {
  const auto store = HandWorked();
  const RowTotals totals = ComputeRowTotals(*store);
  RecordingScreen screen;
  const BlockPicture picture = DrawBlockPicture(*store, screen, 1, {}, false);
  const int side = static_cast<int>(LayoutSquareSide);
  EXPECT_EQ(BlockHover(*store, totals, picture, side / 2, side - 10).Text,
            "A itself: 4 out over 2 arcs, the 50 % of the square that no arc takes");
  // Off the square, the bar says what it says over nothing.
  EXPECT_TRUE(BlockHover(*store, totals, picture, side + 20, 10).Text.starts_with("A: 4 out"));
}

}  // namespace
