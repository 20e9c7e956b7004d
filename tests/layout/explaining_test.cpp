/*
 * Checks the aids that explain a picture: legends, names fitted into blocks, and the keys and
 * panels of the heat and relief views. Most tests draw a small graph on a recording screen and
 * then read its text log, split into lines, filtered by the x of a text or turned into the
 * bounding box of a polygon. They therefore depend on exact coordinates and on the order of the
 * logged calls. The rules for cutting names and laying out legend rows are also tested directly,
 * without a picture.
 */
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
#include "layout/Legend.h"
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
  // The closing space keeps x 2 from also matching 22 or 276.
  const std::string prefix = "OutTextXY " + std::to_string(x) + " ";
  std::vector<std::string> texts;
  for (const std::string& line : LinesOf(log)) {
    if (!line.starts_with(prefix)) continue;
    // Skips the y coordinate and keeps all that follows, spaces included, so a row for an empty
    // name comes back as "3: ".
    texts.push_back(line.substr(line.find(' ', prefix.size()) + 1));
  }
  return texts;
}

// A rectangle with inclusive edges; a box that touches the edge from inside still counts as held.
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
  // Starts inside out, beyond any 16-bit coordinate, so the first point sets all four edges.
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
  // Node n is named by names[n - 1], so index 10 is node 11. The 255-character and the empty name
  // are the extremes a legend row has to cope with.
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
  // Node 1 keeps 450 x 225 = 101250 pixels and node 2 gets 4/10 of the other half, 40500, so the
  // origin leads. Node 2's row is cut to 20 cells: 3 for the number, 16 letters and the tilde.
  EXPECT_EQ(rows, (std::vector<std::string>{"1: A", "2: " + std::string(16, 'B') + "~",
                                            "3: ", "11: K (black)", "14: N (black)"}));
  // Node 11's empty pattern and node 14's colour 0 get a white outline;
  // node 2's swatch is its own style.
  const std::string log = screen.Log();
  EXPECT_NE(log.find("SetFillStyle 0 12\nSetColor 15\nFillPoly 4 456 36 471 36 471 45 456 45\n"),
            std::string::npos);
  EXPECT_NE(log.find("SetFillStyle 3 3\nSetColor 3\nFillPoly 4 456 12 471 12 471 21 456 21\n"),
            std::string::npos);
}

TEST(Legend, TakesTwoColumnsWhenOneDoesNotHoldEveryNode) {
  // 44 equal first-level blocks and the origin: 45 nodes for 40 rows.
  GraphStore store(80, true);
  store.NodeCount = 45;
  for (int n = 1; n <= 45; ++n) store.Names[static_cast<std::size_t>(n)].Assign("x");
  store.Names[0].Assign("");
  store.Names[2].Assign("StEtienne");
  store.Names[3].Assign("StChamond");
  // Beginnings of their own too long for a column: the numbers tell them.
  store.Names[4].Assign("Saint-Etienne");
  // A row of 10 cells has 6 left after "5: " and the tilde, just the "Saint-" that both names
  // share.
  store.Names[5].Assign("Saint-Chamond");
  for (int n = 2; n <= 45; ++n) store.Weights(1, n) = 1;
  OrderNeighbours(store);
  RecordingScreen screen;
  DrawBlockPicture(store, screen, 1, {.Legend = true});
  // Narrow swatches of 8 pixels, 10 cells of text in each column.
  const std::vector<std::string> first = TextsAt(screen.Log(), 466);
  const std::vector<std::string> second = TextsAt(screen.Log(), 558);
  ASSERT_EQ(first.size(), 40u);
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(first[0], "1: x");
  std::vector<std::string> all = first;
  // Searched as one list, so the check does not depend on which of the equal blocks is listed
  // first.
  all.insert(all.end(), second.begin(), second.end());
  for (const char* row : {"2: StEtie~", "3: StCham~", "4: Saint-~", "5: Saint-~", "45: x"}) {
    EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row;
  }
  // The second column's first swatch, 92 pixels right of the first column's, as its texts are: 558
  // - 466.
  EXPECT_NE(screen.Log().find("FillPoly 4 548 0 555 0 555 9 548 9\n"), std::string::npos);
}

TEST(Legend, EndsWithTheCountOfTheNodesItHasNoRoomFor) {
  const LegendPlace place{456, 100, 135};  // 3 rows
  std::vector<NodeArea> nodes;
  for (int n = 1; n <= 9; ++n) nodes.push_back({n, 1});
  // Rows are 12 pixels high and start at 100, 112 and 124. Two columns give 6 places, and the last
  // is kept for the count, so 5 nodes are listed and 4 are counted.
  const LegendLayout layout = LayOutLegend(place, 9);
  ASSERT_EQ(layout.Rows.size(), 5u);
  ASSERT_TRUE(layout.More);
  EXPECT_EQ(layout.More->Y, 124);
  GraphStore store = MakeGraph(20, std::vector<std::string>(9, "n"), {});
  RecordingScreen screen;
  DrawLegend(screen, store, nodes, place);
  EXPECT_TRUE(screen.Log().ends_with("OutTextXY 558 125 +4 more\n")) << screen.Log();
  // The second row of the second column is place 3 + 2 = 5. The row of the count and the point
  // above the legend name no node.
  EXPECT_EQ(LegendNodeAt(place, nodes, 600, 112), 5);
  EXPECT_EQ(LegendNodeAt(place, nodes, 600, 130), std::nullopt);
  EXPECT_EQ(LegendNodeAt(place, nodes, 460, 99), std::nullopt);
}

// The shipped graph of roads between cities, as a view gets it.
GraphStore CityRoads() {
  auto read = ReadGraphFile(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra", 20);
  GraphStore store(20, true);
  // Only the Graph part is replaced by what the file holds; the ranking has to follow, since it is
  // made from these weights.
  static_cast<Graph&>(store) = std::move(read).Value();
  OrderNeighbours(store);
  return store;
}

// Every fitted name lies on its backing box, and the box inside the block
// that the picture shows there, whose node the name begins.
TEST(FittedLabels, StayInsideTheirBlocks) {
  RecordingScreen screen;
  const GraphStore store = CityRoads();
  const BlockPicture picture = DrawBlockPicture(store, screen, 1, {.FitLabels = true});
  const std::vector<std::string> lines = LinesOf(screen.Log());
  int named = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("OutTextXY ")) continue;
    ++named;
    std::istringstream fields(lines[i].substr(10));
    int x = 0, y = 0;
    std::string text;
    fields >> x >> y >> text;
    // Counts bytes as cells of 8 pixels, and the read above stops at a space, so the names must be
    // single words of one-byte characters.
    const int width = 8 * static_cast<int>(text.size());
    ASSERT_GE(i, 4u);
    // A label is logged as a run of lines: its box's fill style four lines before the text and the
    // box's polygon two before.
    ASSERT_EQ(lines[i - 4], "SetFillStyle 1 0");
    const Box backing = BoxOfPolygon(lines[i - 2]);
    EXPECT_TRUE(backing.Holds({x, y, x + width - 1, y + 7})) << lines[i];
    // Looks up the block drawn last under the middle of the box, so a name hidden under a later
    // block or written on a child fails below. Finding no block means the origin's own area, for
    // which the whole square stands.
    const auto index =
        BlockAt(picture, (backing.Left + backing.Right) / 2, (backing.Top + backing.Bottom) / 2);
    Box block{0, 0, 450, 450};
    int node = picture.Origin;
    if (index) {
      const DrawnBlock& drawn = picture.Blocks[*index];
      block = {drawn.Left, drawn.Top, drawn.Right, drawn.Bottom};
      node = drawn.Path[static_cast<std::size_t>(drawn.Level)];
    }
    // One pixel less on each side, so the box may not cover the block's outline.
    EXPECT_TRUE(
        (Box{block.Left + 1, block.Top + 1, block.Right - 1, block.Bottom - 1}).Holds(backing))
        << lines[i];
    const std::string_view name = store.Names[static_cast<std::size_t>(node)].Text();
    EXPECT_TRUE(text == name ||
                (text.ends_with('~') && name.starts_with(text.substr(0, text.size() - 1))))
        << text << " on " << name;
  }
  // Without a lower bound the loop would also pass on a picture with no names at all.
  EXPECT_GE(named, 15);
}

struct FitCase {
  std::string Name;
  // How many characters must show before the tilde to tell the name from the others; a value above
  // the name's length forbids cutting it.
  int Unique;
  Rect Part;
  std::string Text;  // empty: no label
};

TEST(FittedLabels, KeepTheirOwnBeginningInTenRowsAndCutWithATilde) {
  const std::vector<FitCase> cases = {
      // 3 cells need 24 pixels and one free on each side, inside the
      // outline: 27 across; 10 rows inside the outline: 11 down.
      {"Alphabet", 1, {10, 10, 27, 11}, "Al~"},
      {"Alphabet", 2, {10, 10, 27, 11}, "Al~"},
      {"Alphabet", 3, {10, 10, 27, 11}, ""},
      {"Alphabet", 1, {10, 10, 26, 11}, "A~"},
      {"Alphabet", 1, {10, 10, 100, 10}, ""},
      {"Al", 1, {10, 10, 27, 11}, "Al"},
      // A name that begins another one is written whole or not at all.
      {"Alpha", 6, {10, 10, 43, 11}, "Alpha"},
      {"Alpha", 6, {10, 10, 42, 11}, ""},
      {"", 1, {10, 10, 100, 100}, ""},
      {"Saint-\xc3\x89tienne", 7, {0, 0, 84, 20}, "Saint-\xc3\x89ti~"},
  };
  for (const FitCase& c : cases) {
    // No label and an empty text compare alike. In the last case (84 - 3) / 8 gives 10 cells: nine
    // characters, the two-byte one counted once, and the tilde.
    const auto label = FitLabel(c.Name, c.Part, c.Unique);
    EXPECT_EQ(label ? label->Text : "", c.Text) << c.Name << " in " << c.Part.width;
  }
}

TEST(FittedLabels, BeginningsOfTheirOwnCountCharacters) {
  // Chambery and Chalon share three letters and need 4. Lyon occurs twice and Ch begins other
  // names, so both get their length plus one. The last two share two characters, though three
  // bytes, and need 3.
  EXPECT_EQ(UniquePrefixCells(
                {"Chambery", "Chalon", "Lyon", "Ch", "Lyon", "\xc3\x89vian", "\xc3\x89vry"}),
            (std::vector<int>{4, 4, 5, 3, 5, 3, 3}));
  EXPECT_EQ(UniquePrefixCells({"Solo"}), (std::vector<int>{1}));
}

TEST(HeatKey, BandsRiseThroughEveryColourToTheFieldsMaximum) {
  RecordingScreen screen;
  const HeatGrid field = DrawHeatView(WorkedExample(), screen, 1, {.Key = true});
  const std::string log = screen.Log();
  // After the map's last square.
  const std::string key = log.substr(log.find("FillPoly 4 450 450 465 450 465 465 450 465\n") + 44);
  std::vector<int> bands;
  for (const std::string& line : LinesOf(key)) {
    // The prefix is 15 characters long, so the colour number starts there.
    if (line.starts_with("SetFillStyle 1 ")) bands.push_back(std::stoi(line.substr(15)));
    if (line.starts_with("FillPoly")) {
      EXPECT_NE(line.find(" 470 "), std::string::npos) << line;
    }
  }
  std::vector<int> expected(16);
  for (int c = 0; c < 16; ++c) expected[static_cast<std::size_t>(c)] = c;
  EXPECT_EQ(bands, expected);
  const std::vector<std::string> texts = TextsAt(log, 504);
  // One text for each of the 16 bands and one for the maximum.
  ASSERT_EQ(texts.size(), 17u);
  EXPECT_EQ(texts.front(), "0");
  ASSERT_TRUE(texts.back().starts_with("max = "));
  double max = 0;
  for (const double v : field.Cells) max = std::max(max, v);
  EXPECT_NEAR(std::stod(texts.back().substr(6)), max, max * 1e-5);
  // Band 8 starts at 7.5 / 15, half of the maximum, as it would if values were rounded to the
  // nearest of the colours 0 to 15.
  EXPECT_NEAR(std::stod(texts[8]), 7.5 / 15 * max, max * 1e-2);
}

TEST(HeatKey, SaysNoBlocksForAnEmptyField) {
  RecordingScreen screen;
  // The origin's own neighbours are never noted in the cell map.
  DrawHeatView(MakeGraph(20, {"A", "B"}, {{1, 2, 1}}), screen, 1, {.Legend = true});
  EXPECT_TRUE(screen.Log().ends_with("SetColor 15\nOutTextXY 470 456 no blocks\n"));
}

TEST(ReliefKey, SaysNoBlocksWhenNoNodeHoldsACell) {
  RecordingScreen screen;
  // B has no arcs, so nothing is drawn below the first level and no node gets a cell.
  DrawReliefView(MakeGraph(20, {"A", "B"}, {{1, 2, 1}}), screen, 1, {.Key = true});
  EXPECT_TRUE(screen.Log().ends_with("OutTextXY 552 24 no blocks\n")) << screen.Log();
}

TEST(FittedRelief, OneNodeAndItsSumFillTwoPanelsOnTheScreen) {
  RecordingScreen screen;
  // The self arc makes the node its own descendant, so it has blocks below the first level to fill
  // cells with.
  DrawReliefView(MakeGraph(20, {"Solo"}, {{1, 1, 5}}), screen, 1, {.Fit = true});
  int polygons = 0;
  for (const std::string& line : LinesOf(screen.Log())) {
    if (!line.starts_with("FillPoly ")) continue;
    ++polygons;
    const Box box = BoxOfPolygon(line);
    EXPECT_TRUE((Box{0, 0, ScreenWidth - 1, ScreenHeight - 1}).Holds(box)) << line;
  }
  // The exact total also catches polygons that were left out rather than fitted onto the screen.
  EXPECT_EQ(polygons, 2 * 1922 + 2);
  EXPECT_EQ(TextsAt(screen.Log(), 2), (std::vector<std::string>{"Solo"}));
  // The second panel's title stands 320 pixels right of the first one's.
  EXPECT_EQ(TextsAt(screen.Log(), 322), (std::vector<std::string>{"sum"}));
}

}  // namespace
