#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphFile.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "layout/BlockDrawing.h"
#include "layout/BlockView.h"
#include "layout/FittedLabels.h"
#include "support/RecordingScreen.h"

// Whether the fitted names, the legend and the distinct styles tell the
// nodes of the shipped graphs apart, read back from the call log.

namespace {

GraphStore Shipped(const std::string& name, int maxNodes) {
  auto read = ReadGraphFile(std::string(TREEMAP_EXAMPLES_DIR) + "/" + name + ".gra", maxNodes);
  GraphStore store(maxNodes, true);
  static_cast<Graph&>(store) = std::move(read).Value();
  OrderNeighbours(store);
  return store;
}

struct Text {
  int X, Y;
  std::string Value;
};

// Every text written left of the legend's column.
std::vector<Text> TextsIn(const RecordingScreen& screen, int beforeX) {
  std::vector<Text> texts;
  for (const std::string& line : screen.LogLines()) {
    if (!line.starts_with("OutTextXY ")) continue;
    std::istringstream fields(line.substr(10));
    Text text{};
    fields >> text.X >> text.Y;
    std::getline(fields, text.Value);
    text.Value.erase(0, 1);
    if (text.X < beforeX) texts.push_back(text);
  }
  return texts;
}

std::string_view NameOf(const GraphStore& store, int node) {
  return store.Names[static_cast<std::size_t>(node)].Text();
}

// The nodes drawn, each once: the origin and every block's node.
std::vector<int> DrawnNodes(const BlockPicture& picture) {
  std::vector<int> nodes{picture.Origin};
  for (const DrawnBlock& block : picture.Blocks) {
    const int node = block.Path[static_cast<std::size_t>(block.Level)];
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
  }
  return nodes;
}

// The shortest label that only this one of the names begins with, counted
// the slow way: a beginning and '~', or the whole name.
std::string ShortestOwnLabel(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t length = 1; length < name.size(); ++length) {
    const std::string begin = name.substr(0, length);
    const bool shared = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
      return other != name && other.starts_with(begin);
    });
    if (!shared) return begin + "~";
  }
  return name;
}

// The node a label names: the one whose name it is, or whose name it
// begins before its '~'.
std::vector<int> NodesNamed(const GraphStore& store, const std::vector<int>& nodes,
                            const std::string& label) {
  std::vector<int> named;
  for (const int node : nodes) {
    const std::string_view name = NameOf(store, node);
    const bool cut = label.ends_with('~') && name.starts_with(label.substr(0, label.size() - 1));
    if (name == label || cut) named.push_back(node);
  }
  return named;
}

struct LegibleCase {
  std::string Graph;
  int MaxNodes;
  int Origin;
};

class FittedNames : public testing::TestWithParam<LegibleCase> {};

// No label can be read as two nodes, and every block of 240 pixels or more
// whose shortest own label fits its free part (with a pixel to spare, for
// the rounding of its corners) carries one.
TEST_P(FittedNames, TellTheNodesApartAndNameEveryBlockTheyFit) {
  const LegibleCase& c = GetParam();
  const GraphStore store = Shipped(c.Graph, c.MaxNodes);
  RecordingScreen screen;
  const BlockPicture picture = DrawBlockPicture(store, screen, c.Origin, {.FitLabels = true});
  const std::vector<int> nodes = DrawnNodes(picture);
  std::vector<std::string> names;
  for (const int node : nodes) names.emplace_back(NameOf(store, node));

  const std::vector<Text> texts = TextsIn(screen, 456);
  std::map<std::string, int> nodeOfLabel;
  for (const Text& text : texts) {
    const std::vector<int> named = NodesNamed(store, nodes, text.Value);
    ASSERT_EQ(named.size(), 1u) << "\"" << text.Value << "\" at " << text.X << "," << text.Y;
    const auto [at, fresh] = nodeOfLabel.emplace(text.Value, named.front());
    EXPECT_EQ(at->second, named.front()) << text.Value;
  }

  int large = 0, fitting = 0;
  for (const DrawnBlock& block : picture.Blocks) {
    const int width = block.Right - block.Left;
    const int height = block.Bottom - block.Top;
    if (width * height < 240) continue;
    ++large;
    const int node = block.Path[static_cast<std::size_t>(block.Level)];
    const std::string label = ShortestOwnLabel(names, std::string(NameOf(store, node)));
    const Rect part = FreePartOfBlock(
        block.Level, Rect{static_cast<double>(block.Left), static_cast<double>(block.Top),
                          static_cast<double>(width), static_cast<double>(height)});
    // Inside the outline, a pixel of box on each side of the text.
    const int innerWidth = static_cast<int>(part.width) - 1 - 2;
    const int innerHeight = static_cast<int>(part.height) - 1;
    if (innerWidth < 8 * static_cast<int>(label.size()) + 1 || innerHeight < 10 + 1) continue;
    ++fitting;
    const bool named = std::any_of(texts.begin(), texts.end(), [&](const Text& text) {
      return text.X >= part.x && text.X < part.x + part.width && text.Y >= part.y &&
             text.Y < part.y + part.height && NodesNamed(store, {node}, text.Value).size() == 1;
    });
    EXPECT_TRUE(named) << NameOf(store, node) << " at " << block.Left << "," << block.Top << " "
                       << width << " x " << height << " fits " << label;
  }
  EXPECT_GT(fitting, 0);
  RecordProperty("large_blocks", large);
  RecordProperty("fitting_blocks", fitting);
  RecordProperty("labels", static_cast<int>(texts.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, FittedNames,
    testing::Values(LegibleCase{"city_roads", 20, 1}, LegibleCase{"city_roads", 20, 5},
                    LegibleCase{"les_miserables", 80, 1}, LegibleCase{"les_miserables", 80, 12}),
    [](const auto& info) { return info.param.Graph + "_" + std::to_string(info.param.Origin); });

// The legend's rows, "N: name" each, in one column or two.
std::set<int> LegendNumbers(const RecordingScreen& screen) {
  std::set<int> numbers;
  for (const std::string& line : screen.LogLines()) {
    if (!line.starts_with("OutTextXY ")) continue;
    std::istringstream fields(line.substr(10));
    int x = 0, y = 0;
    std::string row;
    fields >> x >> y >> row;
    if (x < 456) continue;
    EXPECT_TRUE(row.ends_with(':')) << line;
    numbers.insert(std::stoi(row));
  }
  return numbers;
}

TEST(Legend, ListsEveryNodeDrawnUpToEighty) {
  for (const int origin : {1, 12, 40}) {
    const GraphStore store = Shipped("les_miserables", 80);
    RecordingScreen screen;
    const BlockPicture picture =
        DrawBlockPicture(store, screen, origin, {.Legend = true, .FitLabels = true});
    const std::vector<int> nodes = DrawnNodes(picture);
    EXPECT_EQ(LegendNumbers(screen), std::set<int>(nodes.begin(), nodes.end())) << origin;
    EXPECT_EQ(screen.Log().find(" more\n"), std::string::npos);
  }
}

// The style each block was drawn in, read from the log: the fill style set
// before its polygon.
std::map<int, std::set<std::pair<int, int>>> StylesOfNodes(const RecordingScreen& screen,
                                                           const BlockPicture& picture) {
  std::vector<std::pair<int, int>> fills;
  std::pair<int, int> style{};
  for (const std::string& line : screen.LogLines()) {
    if (line.starts_with("SetFillStyle ")) {
      std::istringstream(line.substr(13)) >> style.first >> style.second;
    }
    if (line.starts_with("FillPoly ")) fills.push_back(style);
  }
  // The origin's square, then one polygon for each block, in drawing order.
  std::map<int, std::set<std::pair<int, int>>> styles;
  EXPECT_GE(fills.size(), picture.Blocks.size() + 1);
  styles[picture.Origin].insert(fills[0]);
  for (std::size_t i = 0; i < picture.Blocks.size(); ++i) {
    const DrawnBlock& block = picture.Blocks[i];
    styles[block.Path[static_cast<std::size_t>(block.Level)]].insert(fills[i + 1]);
  }
  return styles;
}

TEST(DistinctStyles, GiveEveryNodeAPairOfItsOwnNeverBlack) {
  std::set<std::pair<int, int>> pairs;
  for (int node = 1; node <= DistinctStyleCount; ++node) {
    const NodeStyle style = StyleOfNode(node, 15, NodeStyles::Distinct);
    EXPECT_NE(style.Pattern, EmptyFill) << node;
    EXPECT_GE(style.Color, 1) << node;
    EXPECT_LE(style.Color, 8) << node;
    pairs.insert({style.Pattern, style.Color});
  }
  EXPECT_EQ(pairs.size(), static_cast<std::size_t>(DistinctStyleCount));

  for (const auto& [graph, maxNodes] :
       std::vector<std::pair<std::string, int>>{{"les_miserables", 80}, {"city_roads", 20}}) {
    const GraphStore store = Shipped(graph, maxNodes);
    RecordingScreen screen;
    const BlockPicture picture =
        DrawBlockPicture(store, screen, 1, {.Styles = NodeStyles::Distinct});
    std::map<std::pair<int, int>, int> nodeOfStyle;
    for (const auto& [node, styles] : StylesOfNodes(screen, picture)) {
      ASSERT_EQ(styles.size(), 1u) << graph << " node " << node;
      const std::pair<int, int> style = *styles.begin();
      EXPECT_NE(style.first, EmptyFill) << graph << " node " << node;
      EXPECT_NE(style.second, 0) << graph << " node " << node;
      const auto [at, fresh] = nodeOfStyle.emplace(style, node);
      EXPECT_TRUE(fresh) << graph << ": nodes " << at->second << " and " << node;
    }
  }
}

// A node found, or pointed at in the legend, is every block of it outlined,
// with the share of the origin's total that they cover together: a block
// inside another block of the node adds nothing, as its area is the outer
// one's. In city_roads every node's blocks nest in each other (Lyon ›
// Vienne › Lyon › Vienne), so a plain sum would pass 100 %.
TEST(FoundNode, OutlinesEveryBlockOfItWithTheShareTheyCover) {
  for (const auto& [graph, nodes] :
       {std::pair<const char*, std::vector<int>>{"les_miserables", {2, 12, 40}},
        {"city_roads", {2, 3, 4, 5}}}) {
    const GraphStore store = Shipped(graph, 80);
    RecordingScreen screen;
    const BlockPicture picture = DrawBlockPicture(store, screen, 1, {.Legend = true});
    const RowTotals totals = ComputeRowTotals(store);
    const std::vector<Piece> pieces = BlockPieces(store, totals, picture);
    for (const int node : nodes) {
      SCOPED_TRACE(std::string(graph) + " node " + std::to_string(node));
      const Hover found = NodeBlocksHover(store, totals, picture, node);
      std::vector<Outline> outlines{found.Highlight};
      outlines.insert(outlines.end(), found.Also.begin(), found.Also.end());
      std::vector<Outline> expected;
      double share = 0;
      for (const Piece& piece : pieces) {
        if (piece.Shown.Target != node) continue;
        expected.push_back(piece.Shown.Highlight);
        bool inside = false;
        for (int up = piece.Parent; up >= 0 && !inside;
             up = pieces[static_cast<std::size_t>(up)].Parent) {
          inside = pieces[static_cast<std::size_t>(up)].Shown.Target == node;
        }
        if (!inside) share += piece.Share;
      }
      EXPECT_LE(share, 1.0);
      ASSERT_FALSE(expected.empty()) << node;
      EXPECT_EQ(outlines, expected) << node;
      std::ostringstream percent;
      percent.precision(1);
      percent << std::fixed << 100 * share << " %";
      EXPECT_NE(found.Text.find(percent.str()), std::string::npos) << found.Text << " " << share;
      EXPECT_TRUE(found.Text.starts_with(std::string(NameOf(store, node)) + ": " +
                                         std::to_string(expected.size()) + " block"))
          << found.Text;
    }
    // The legend's first row is the largest node; the pointer on it says the
    // same.
    const int first = picture.Legend.front().Node;
    const Hover row = BlockHover(store, totals, picture, 520, 5);
    EXPECT_EQ(row.Text, NodeBlocksHover(store, totals, picture, first).Text);
    EXPECT_EQ(row.Also.size(), NodeBlocksHover(store, totals, picture, first).Also.size());
  }
}

bool Returns(const DrawnBlock& block) {
  const auto end = block.Path.begin() + block.Level;
  return std::find(block.Path.begin(), end, block.Path[static_cast<std::size_t>(block.Level)]) !=
         end;
}

bool SameBlock(const DrawnBlock& a, const DrawnBlock& b) {
  const auto end = a.Path.begin() + a.Level + 1;
  return a.Level == b.Level && std::equal(a.Path.begin(), end, b.Path.begin()) &&
         a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Left out, a returning block takes the blocks below it along, and every
// other block stays where it was.
TEST(Returns, HiddenLeaveTheOtherBlocksWhereTheyWere) {
  const GraphStore store = Shipped("city_roads", 20);
  for (const bool plain : {false, true}) {
    RecordingScreen all, hidden;
    const BlockPicture every = DrawBlockPicture(store, all, 1, {}, plain);
    const BlockPicture shown =
        DrawBlockPicture(store, hidden, 1, {.Returns = ReturnBlocks::Hide}, plain);
    std::vector<DrawnBlock> expected;
    for (const DrawnBlock& block : every.Blocks) {
      bool onReturn = false;
      for (int level = 1; level <= block.Level && !onReturn; ++level) {
        DrawnBlock prefix = block;
        prefix.Level = level;
        onReturn = Returns(prefix);
      }
      if (!onReturn) expected.push_back(block);
    }
    ASSERT_LT(expected.size(), every.Blocks.size() / 2) << "most of city_roads returns";
    ASSERT_EQ(shown.Blocks.size(), expected.size()) << plain;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(SameBlock(shown.Blocks[i], expected[i])) << i;
    }
  }
}

// Dimmed, a returning block is its outline over black, and the bar says
// where it leads back to. (In the distinct styles no other block is empty.)
TEST(Returns, DimmedAreOutlinesThatTheBarNames) {
  const GraphStore store = Shipped("city_roads", 20);
  RecordingScreen screen;
  const BlockPicture picture = DrawBlockPicture(
      store, screen, 1, {.Styles = NodeStyles::Distinct, .Returns = ReturnBlocks::Dim});
  std::vector<int> fillPatterns;
  int pattern = -1;
  for (const std::string& line : screen.LogLines()) {
    if (line.starts_with("SetFillStyle ")) pattern = std::stoi(line.substr(13));
    if (line.starts_with("FillPoly ")) fillPatterns.push_back(pattern);
  }
  ASSERT_EQ(fillPatterns.size(), picture.Blocks.size() + 1);
  const RowTotals totals = ComputeRowTotals(store);
  int dimmed = 0;
  for (std::size_t i = 0; i < picture.Blocks.size(); ++i) {
    const DrawnBlock& block = picture.Blocks[i];
    const int node = block.Path[static_cast<std::size_t>(block.Level)];
    const std::string text = BlockText(store, totals, picture, i);
    if (Returns(block)) {
      ++dimmed;
      EXPECT_EQ(fillPatterns[i + 1], EmptyFill) << text;
      EXPECT_TRUE(text.ends_with("   back to " + std::string(NameOf(store, node)))) << text;
    } else {
      EXPECT_NE(fillPatterns[i + 1], EmptyFill) << text;
      EXPECT_EQ(text.find("back to"), std::string::npos) << text;
    }
  }
  EXPECT_GT(dimmed, 0);
  // Without the option the bar says nothing of it.
  RecordingScreen plainScreen;
  const BlockPicture drawn = DrawBlockPicture(store, plainScreen, 1);
  for (std::size_t i = 0; i < drawn.Blocks.size(); ++i) {
    EXPECT_EQ(BlockText(store, totals, drawn, i).find("back to"), std::string::npos);
  }
}

}  // namespace
