#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "cellmap/HeatMap.h"
#include "cellmap/ReliefField.h"
#include "grapheditor/graph/GraphFile.h"
#include "layout/BlockView.h"
#include "layout/FittedLabels.h"
#include "support/RecordingScreen.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The texts written from x, in order.
std::vector<std::string> TextsAt(const std::string& log, int x) {
  const std::string prefix = "OutTextXY " + std::to_string(x) + " ";
  std::vector<std::string> texts;
  for (const std::string& line : LinesOf(log)) {
    if (!line.starts_with(prefix)) continue;
    texts.push_back(line.substr(line.find(' ', prefix.size()) + 1));
  }
  return texts;
}

struct Box {
  int Left, Top, Right, Bottom;
  bool Holds(const Box& inner) const {
    return inner.Left >= Left && inner.Right <= Right && inner.Top >= Top && inner.Bottom <= Bottom;
  }
};

Box BoxOfPolygon(const std::string& line) {
  std::istringstream fields(line.substr(9));
  int count = 0;
  fields >> count;
  Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    fields >> x >> y;
    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
           std::max(box.Bottom, y)};
  }
  return box;
}

// Origin 1 shares the top half 4 : 3 : 2 : 1 among nodes 2, 3, 11 and 14
// and keeps the bottom half; node 5 is drawn nowhere.
GraphStore KnownAreas() {
  std::vector<std::string> names(14, "n");
  names[0] = "A";
  names[1] = std::string(255, 'B');
  names[2] = "";
  names[10] = "K";
  names[13] = "N";
  return MakeGraph(20, names, {{1, 2, 4}, {1, 3, 3}, {1, 11, 2}, {1, 14, 1}});
}

TEST(Legend, ListsTheDrawnNodesLargestFirstWithTheirStyles) {
  RecordingScreen screen;
  DrawBlockPicture(KnownAreas(), screen, 1, {.Legend = true});
  const std::vector<std::string> rows = TextsAt(screen.Log(), 476);
  EXPECT_EQ(rows, (std::vector<std::string>{"1 A", "2 " + std::string(17, 'B') + "~", "3 ",
                                            "11 K (black)", "14 N (black)"}));
  // Node 11's empty pattern and node 14's colour 0 get a white outline;
  // node 2's swatch is its own style.
  const std::string log = screen.Log();
  EXPECT_NE(log.find("SetFillStyle 0 12\nSetColor 15\nFillPoly 4 456 36 471 36 471 45 456 45\n"),
            std::string::npos);
  EXPECT_NE(log.find("SetFillStyle 3 3\nSetColor 3\nFillPoly 4 456 12 471 12 471 21 456 21\n"),
            std::string::npos);
}

TEST(Legend, EndsWithTheCountOfTheNodesItHasNoRoomFor) {
  // 44 equal first-level blocks and the origin: 45 nodes for 40 rows.
  GraphStore store(80, true);
  store.NodeCount = 45;
  for (int n = 1; n <= 45; ++n) store.Names[static_cast<std::size_t>(n)].Assign("x");
  for (int n = 2; n <= 45; ++n) store.Weights(1, n) = 1;
  OrderNeighbours(store);
  RecordingScreen screen;
  DrawBlockPicture(store, screen, 1, {.Legend = true});
  const std::vector<std::string> rows = TextsAt(screen.Log(), 476);
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows.front(), "1 x");
  EXPECT_EQ(rows.back(), "+6 more");
}

// The shipped graph of roads between cities, as a view gets it.
GraphStore CityRoads() {
  auto read = ReadGraphFile(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra", 20);
  GraphStore store(20, true);
  static_cast<Graph&>(store) = std::move(read).Value();
  OrderNeighbours(store);
  return store;
}

// Every fitted name lies on its backing box, and the box inside the block
// drawn just before it.
TEST(FittedLabels, StayInsideTheirBlocks) {
  RecordingScreen screen;
  DrawBlockPicture(CityRoads(), screen, 1, {.FitLabels = true});
  const std::vector<std::string> lines = LinesOf(screen.Log());
  int named = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("OutTextXY ")) continue;
    ++named;
    std::istringstream fields(lines[i].substr(10));
    int x = 0, y = 0;
    std::string text;
    fields >> x >> y >> text;
    const int width = 8 * static_cast<int>(text.size());
    ASSERT_GE(i, 8u);
    ASSERT_EQ(lines[i - 4], "SetFillStyle 1 0");
    const Box backing = BoxOfPolygon(lines[i - 2]);
    std::size_t drawn = i - 5;
    while (!lines[drawn].starts_with("FillPoly ")) --drawn;
    const Box block = BoxOfPolygon(lines[drawn]);
    EXPECT_TRUE(backing.Holds({x, y, x + width - 1, y + 7})) << lines[i];
    EXPECT_TRUE(
        (Box{block.Left + 1, block.Top + 1, block.Right - 1, block.Bottom - 1}).Holds(backing))
        << lines[i] << " in " << lines[drawn];
  }
  EXPECT_GE(named, 20);
}

struct FitCase {
  std::string Name;
  Rect Part;
  std::string Text;  // empty: no label
};

TEST(FittedLabels, NeedThreeCellsAndTenRowsAndCutWithATilde) {
  const std::vector<FitCase> cases = {
      // 3 cells need 24 pixels and one free on each side, inside the
      // outline: 27 across; 10 rows inside the outline: 11 down.
      {"Alphabet", {10, 10, 27, 11}, "Al~"},
      {"Alphabet", {10, 10, 26, 11}, ""},
      {"Alphabet", {10, 10, 100, 10}, ""},
      {"Al", {10, 10, 27, 11}, "Al"},
      {"", {10, 10, 100, 100}, ""},
      {"Saint-\xc3\x89tienne", {0, 0, 84, 20}, "Saint-\xc3\x89ti~"},
  };
  for (const FitCase& c : cases) {
    const auto label = FitLabel(c.Name, c.Part);
    EXPECT_EQ(label ? label->Text : "", c.Text) << c.Name << " in " << c.Part.width;
  }
}

TEST(HeatKey, BandsRiseThroughEveryColourToTheFieldsMaximum) {
  RecordingScreen screen;
  const HeatGrid field = DrawHeatView(WorkedExample(), screen, 1, {.Key = true});
  const std::string log = screen.Log();
  // After the map's last square.
  const std::string key = log.substr(log.find("FillPoly 4 450 450 465 450 465 465 450 465\n") + 44);
  std::vector<int> bands;
  for (const std::string& line : LinesOf(key)) {
    if (line.starts_with("SetFillStyle 1 ")) bands.push_back(std::stoi(line.substr(15)));
    if (line.starts_with("FillPoly")) {
      EXPECT_NE(line.find(" 470 "), std::string::npos) << line;
    }
  }
  std::vector<int> expected(16);
  for (int c = 0; c < 16; ++c) expected[static_cast<std::size_t>(c)] = c;
  EXPECT_EQ(bands, expected);
  const std::vector<std::string> texts = TextsAt(log, 504);
  ASSERT_EQ(texts.size(), 17u);
  EXPECT_EQ(texts.front(), "0");
  ASSERT_TRUE(texts.back().starts_with("max = "));
  double max = 0;
  for (const double v : field.Cells) max = std::max(max, v);
  EXPECT_NEAR(std::stod(texts.back().substr(6)), max, max * 1e-5);
  EXPECT_NEAR(std::stod(texts[8]), 7.5 / 15 * max, max * 1e-2);
}

TEST(HeatKey, SaysNoBlocksForAnEmptyField) {
  RecordingScreen screen;
  // The origin's own neighbours are never noted in the cell map.
  DrawHeatView(MakeGraph(20, {"A", "B"}, {{1, 2, 1}}), screen, 1, {.Legend = true});
  EXPECT_TRUE(screen.Log().ends_with("SetColor 15\nOutTextXY 470 456 no blocks\n"));
}

TEST(FittedRelief, OneNodeAndItsSumFillTwoPanelsOnTheScreen) {
  RecordingScreen screen;
  DrawReliefView(MakeGraph(20, {"Solo"}, {{1, 1, 5}}), screen, 1, {.Fit = true});
  int polygons = 0;
  for (const std::string& line : LinesOf(screen.Log())) {
    if (!line.starts_with("FillPoly ")) continue;
    ++polygons;
    const Box box = BoxOfPolygon(line);
    EXPECT_TRUE((Box{0, 0, ScreenWidth - 1, ScreenHeight - 1}).Holds(box)) << line;
  }
  EXPECT_EQ(polygons, 2 * 1922 + 2);
  EXPECT_EQ(TextsAt(screen.Log(), 2), (std::vector<std::string>{"Solo"}));
  EXPECT_EQ(TextsAt(screen.Log(), 322), (std::vector<std::string>{"sum"}));
}

}  // namespace
