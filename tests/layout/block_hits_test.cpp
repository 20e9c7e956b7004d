#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "layout/BlockDrawing.h"
#include "layout/BlockView.h"
#include "support/CityRoads.h"
#include "support/RecordingScreen.h"

namespace {

struct LoggedRect {
  int Left, Top, Right, Bottom;
};

// The rectangles of the log's FillPoly lines, in call order.
std::vector<LoggedRect> LoggedRects(const std::vector<std::string>& lines) {
  std::vector<LoggedRect> rects;
  for (const std::string& line : lines) {
    if (!line.starts_with("FillPoly 4 ")) continue;
    std::istringstream in(line.substr(11));
    int x[4], y[4];
    for (int i = 0; i < 4; ++i) in >> x[i] >> y[i];
    rects.push_back({*std::min_element(x, x + 4), *std::min_element(y, y + 4),
                     *std::max_element(x, x + 4), *std::max_element(y, y + 4)});
  }
  return rects;
}

struct Family {
  const char* Name;
  bool Plain;
};

class BlockHitsOfTheLog : public testing::TestWithParam<Family> {};

// Over the whole square, the block the hit test names is the last polygon
// of the log that covers the point, and the first polygon, the origin's
// square, is no block.
TEST_P(BlockHitsOfTheLog, EveryPointNamesTheLastLoggedBlockOverIt) {
  const auto store = CityRoads();
  RecordingScreen screen;
  const BlockPicture picture = DrawBlockPicture(*store, screen, Lyon, {}, GetParam().Plain);
  const std::vector<LoggedRect> rects = LoggedRects(screen.LogLines());
  ASSERT_EQ(rects.size(), picture.Blocks.size() + 1);
  for (int y = 0; y <= 460; y += 3) {
    for (int x = 0; x <= 460; x += 3) {
      std::size_t last = rects.size();
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const LoggedRect& r = rects[i];
        if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) last = i;
      }
      const std::optional<std::size_t> hit = BlockAt(picture, x, y);
      if (last == rects.size() || last == 0) {
        EXPECT_FALSE(hit) << x << "," << y;
      } else {
        ASSERT_TRUE(hit) << x << "," << y;
        EXPECT_EQ(*hit + 1, last) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Views, BlockHitsOfTheLog,
                         testing::Values(Family{"labelled", false}, Family{"plain", true}),
                         [](const testing::TestParamInfo<Family>& info) {
                           return std::string(info.param.Name);
                         });

struct HoverCase {
  int X, Y;
  const char* Text;
  int Target;
};

// city_roads from Lyon as treemap draws it: Vienne's level-1 block ends at
// x 108, where Saint-Etienne's begins, so that one-pixel edge is
// Saint-Etienne's, which is drawn later; beside the square lies nothing.
TEST(BlockHover, CityRoadsFromLyon) {
  const auto store = CityRoads();
  RecordingScreen screen;
  const BlockPicture picture = DrawBlockPicture(*store, screen, Lyon);
  const RowTotals totals = ComputeRowTotals(*store);
  const std::string overNothing =
      "Lyon: 396 out over 6 arcs   Backspace: back  Home: first  ?: keys  q: quit";
  const int vienne = IndexOfName(*store, "Vienne");
  const int saintEtienne = IndexOfName(*store, "Saint-Etienne");
  const HoverCase cases[] = {
      {100, 100, "Lyon \u203a Vienne   95 = 24.0 % of Lyon's 396", vienne},
      {107, 200, "Lyon \u203a Vienne   95 = 24.0 % of Lyon's 396", vienne},
      {108, 200, "Lyon \u203a Saint-Etienne   88 = 22.2 % of Lyon's 396", saintEtienne},
      {8, 2,
       "Lyon \u203a Vienne \u203a Lyon \u203a Vienne \u203a Valence   55 = 32.0 % of Vienne's 172, "
       "1.0 % of Lyon's 396",
       IndexOfName(*store, "Valence")},
      // The square's lower half is the origin's own area.
      {200, 400, "Lyon itself: 396 out over 6 arcs, the 50 % of the square that no arc takes", 0},
      {500, 300, overNothing.c_str(), 0},
  };
  for (const HoverCase& c : cases) {
    const Hover hover = BlockHover(*store, totals, picture, c.X, c.Y);
    EXPECT_EQ(hover.Text, c.Text) << c.X << "," << c.Y;
    EXPECT_EQ(hover.Target, c.Target) << c.X << "," << c.Y;
    if (c.Target == 0) continue;
    // The highlighted block is where the point lies, and the picture's
    // pixel on its edge is in the node's colour.
    EXPECT_EQ(hover.Highlight.Kind, Outline::Rectangle);
    EXPECT_GE(c.X, hover.Highlight.X0);
    EXPECT_LE(c.X, hover.Highlight.X1);
    EXPECT_EQ(screen.Pixels().At(hover.Highlight.X0, c.Y),
              StyleOfNode(c.Target, screen.GetMaxColor()).Color);
  }
}

}  // namespace
