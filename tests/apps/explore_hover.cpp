/*
 * Runs the programs without a screen, passing points with --hover, and checks the line of text
 * that each point adds to stdout after the console's usual texts. One table holds points and texts
 * for city_roads.gra; the other tests write small graphs of their own into GraphDir(), where
 * --graph then finds them by name. Since the hover lines come last and in the order of the
 * options, the tests read them from the end of the output or at fixed places. The points are
 * pixels, so a change of a picture's layout changes which text is right.
 */
#include <string>
#include <vector>

#include "grapheditor/graph/GraphFile.h"
#include "support/ProgramRun.h"

namespace {

// The tail of the bar's text where the point is over no shape. LyonOut is built from it when the
// program starts, and so has to stay defined below it.
const std::string OverNothing = "   Backspace: back  Home: first  ?: keys  q: quit";

struct HoverCase {
  const char* Program;
  // The points and the texts they print, in order.
  std::vector<std::string> Points;
  // One text for each entry of Points; a missing or extra one makes the comparison of the whole
  // output fail.
  std::vector<std::string> Texts;
};

class HoverOfEveryProgram : public ProgramTest, public testing::WithParamInterface<HoverCase> {
 protected:
  // The base goes first, because the copy needs the folder that it provides.
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                               GraphDir() + "city_roads.gra");
  }
};

// After the console's texts, one line per point, and the pictures and the
// log are those of the same run without --hover.
TEST_P(HoverOfEveryProgram, PrintsTheBarForEachPointAfterThePicture) {
  const HoverCase& c = GetParam();
  // The two runs share a folder, so each writes under a name of its own and the files can be
  // compared afterwards. The quotes keep a path with a space in one piece.
  const auto files = [this](const std::string& name) {
    return "--headless --graph city_roads --origin Lyon --png '" + WorkFile(name + ".png") +
           "' --svg '" + WorkFile(name + ".svg") + "' --graphics-log '" + WorkFile(name + ".log") +
           "'";
  };
  std::string points;
  for (const std::string& point : c.Points) points += " --hover " + point;
  const ProgramResult hovered = Run(c.Program, "", files("hovered") + points);
  ASSERT_EQ(hovered.Status, 0) << hovered.Err;
  const ProgramResult plain = Run(c.Program, "", files("plain"));
  ASSERT_EQ(plain.Status, 0) << plain.Err;

  // What is expected starts from the plain run's own output, so the test holds for any console
  // text and pins down only what --hover adds.
  std::vector<std::string> expected = LinesOf(plain.Out);
  expected.insert(expected.end(), c.Texts.begin(), c.Texts.end());
  EXPECT_EQ(LinesOf(hovered.Out), expected);
  EXPECT_EQ(hovered.Err, "");
  for (const char* kind : {".png", ".svg", ".log"}) {
    // Compared byte for byte, so the hover must leave no trace in the files either.
    EXPECT_EQ(ReadWhole(WorkFile(std::string("hovered") + kind)),
              ReadWhole(WorkFile(std::string("plain") + kind)))
        << kind;
  }
}

const std::string LyonOut = "Lyon: 396 out over 6 arcs" + OverNothing;

// The shares can be worked out by hand: 95 / 396 is 24.0 % and 33 / 88 is 37.5 %. Deeper down the
// last share follows the whole path: 33 / 396 would be 8.3 %, but the bar gives 0.6 %. The point
// 108,200 lies on the left edge of Saint-Etienne's block, which runs from x 108 to 208, and counts
// as inside it.
INSTANTIATE_TEST_SUITE_P(
    Programs, HoverOfEveryProgram,
    testing::Values(
        HoverCase{"treemap",
                  {"100,100", "108,200", "600,5", "200,400"},
                  {"Lyon \u203a Vienne   95 = 24.0 % of Lyon's 396",
                   "Lyon \u203a Saint-Etienne   88 = 22.2 % of Lyon's 396", LyonOut,
                   "Lyon itself: 396 out over 6 arcs, the 50 % of the square that no arc takes"}},
        HoverCase{"treemap80", {"100,100"}, {"Lyon \u203a Vienne   95 = 24.0 % of Lyon's 396"}},
        HoverCase{"treemap_plain",
                  {"300,60", "639,479"},
                  {"Lyon \u203a Vienne \u203a Valence \u203a Vienne \u203a Valence \u203a "
                   "Grenoble   33 = 37.5 % of Valence's 88, 0.6 % of Lyon's 396",
                   LyonOut}},
        HoverCase{"treemap_heat",
                  {"200,300", "0,0"},
                  {"cell 13, 20: 0.0126062 nodes per cell = 27.5 % of the hottest (each node "
                   "spreads 1 from its blocks)   5 blocks begin here: Macon (counted), Lyon, "
                   "Saint-Etienne, Le Puy, Lyon",
                   LyonOut}},
        HoverCase{"treemap_relief",
                  {"290,40", "500,350"},
                  {"panel 2: Vienne (node 2), 51 cells, peak 95.3537",
                   "panel 9: sum of the squared reliefs, 957 cells, peak 138.522"}},
        HoverCase{"treemap_probe6",
                  {"300,60"},
                  {"Lyon \u203a Grenoble 70 \u203a Chambery 58   34.2 % of Grenoble's sector, "
                   "5.8 % of the disc"}},
        HoverCase{"treemap_probe3",
                  {"300,60"},
                  {"Lyon \u203a Grenoble 70 \u203a Chambery 58   34.2 % of Grenoble's sector, "
                   "5.8 % of the disc"}}),
    [](const testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.Program); });

// The picture options change the picture, and the bar follows it: the
// fitted reliefs put the sum in the last panel, and a panel's name box is
// no panel.
TEST_F(HoverOfEveryProgram, FollowsThePictureOptions) {
  // A TEST_F on this fixture gets its SetUp but no parameter, so GetParam() must not be called in
  // this test.
  const auto run = [this](const std::string& program, const std::string& options) {
    const ProgramResult result =
        Run(program, "", "--headless --graph city_roads --origin Lyon " + options);
    EXPECT_EQ(result.Status, 0) << result.Err;
    return LinesOf(result.Out);
  };
  EXPECT_EQ(run("treemap", "--legend --hover 100,100 --png '" + WorkFile("a.png") + "'").back(),
            "Lyon \u203a Vienne   95 = 24.0 % of Lyon's 396");
  // Run only for its picture, to show that --hover leaves a picture with a legend alone too.
  run("treemap", "--legend --png '" + WorkFile("b.png") + "'");
  EXPECT_EQ(ReadWhole(WorkFile("a.png")), ReadWhole(WorkFile("b.png")));
  const std::vector<std::string> fitted =
      run("treemap_relief", "--fit --hover 40,410 --hover 380,300 --hover 20,235");
  // Two lines of the console and then one for each of the three points; the indexes below rely on
  // it.
  ASSERT_EQ(fitted.size(), 5u);
  // The sum is panel 9 without --fit and panel 13 with it, but its 957 cells and its peak are the
  // same: fitting moves a panel and keeps its values.
  EXPECT_EQ(fitted[2], "panel 13: sum of the squared reliefs, 957 cells, peak 138.522");
  EXPECT_EQ(fitted[3], "panel 11: Chalon (node 11), 1 cell, peak 295.108");
  EXPECT_EQ(fitted[4], LyonOut);
}

class HoverEdges : public ProgramTest, public testing::WithParamInterface<const char*> {};

// A node without arcs says so wherever the pointer is; a name longer than
// the bar holds is cut with '~'; a negative weight keeps its sign.
TEST_P(HoverEdges, NoArcsLongNamesAndNegativeWeights) {
  // Nodes count from 1. Leaf has no arc going out, and the long-named node 3 has only the one of
  // weight -2, so each serves as the origin of one run.
  Graph graph(20);
  graph.NodeCount = 3;
  graph.Names[1].Assign("Hub");
  graph.Names[2].Assign("Leaf");
  graph.Names[3].Assign("An extraordinarily long name for a node, forty-five");
  graph.Weights(1, 2) = 3;
  graph.Weights(1, 3) = 1;
  graph.Weights(3, 1) = -2;
  ASSERT_TRUE(WriteGraphFile(GraphDir() + "edges.gra", graph, 20));

  const ProgramResult leaf =
      Run(GetParam(), "", "--headless --graph edges --origin Leaf --hover 100,100 --hover 5,470");
  // One point in the picture and one near the bottom edge have to give the same text.
  ASSERT_EQ(leaf.Status, 0) << leaf.Err;
  const std::vector<std::string> lines = LinesOf(leaf.Out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "no arcs from Leaf" + OverNothing);
  EXPECT_EQ(lines.back(), "no arcs from Leaf" + OverNothing);

  const ProgramResult far =
      Run(GetParam(), "", "--headless --graph edges --origin 3 --hover 5,470");
  ASSERT_EQ(far.Status, 0) << far.Err;
  const std::string last = LinesOf(far.Out).back();
  // The name is cut to 31 characters and the '~', 32 in all.
  EXPECT_TRUE(last.starts_with("An extraordinarily long name fo~")) << last;
  // The spaces keep the search from matching a part of some other number.
  EXPECT_NE(last.find(" -2 "), std::string::npos) << last;
}

// A legend row names its node in full, in the bar and in the SVG's
// tooltip, where the bar's other texts cut a long name.
TEST_F(ProgramTest, ALegendRowNamesItsNodeWhole) {
  const std::string name = "An extraordinarily long name for a node, forty-five";
  Graph graph(20);
  graph.NodeCount = 2;
  graph.Names[1].Assign("Hub");
  graph.Names[2].Assign(name);
  graph.Weights(1, 2) = 3;
  ASSERT_TRUE(WriteGraphFile(GraphDir() + "long.gra", graph, 20));
  // The loop variable is a std::string made from each literal, which lets the + below join text.
  for (const std::string program : {"treemap", "treemap_probe6"}) {
    const std::string svg = WorkFile(program + ".svg");
    const ProgramResult result =
        Run(program, "", "--headless --graph long --origin Hub --legend --svg '" + svg + "'");
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The title counts what stands for the node, blocks in the one program and discs in the other.
    // The search ends there, so the rest of the title is left open.
    const std::string unit = program == "treemap" ? ": 1 block" : ": 1 disc";
    EXPECT_NE(ReadWhole(svg).find("<title>" + name + unit), std::string::npos) << program;
  }
}

// Nodes named 0, 1, 2: a name in the bar is never read as a weight or a
// share beside it.
TEST_F(ProgramTest, NamesThatAreNumbersStandApartInTheBar) {
  Graph graph(20);
  graph.NodeCount = 3;
  // Each name is the node's number less one, so "1" is node 2 and a mix-up of name and number
  // would show.
  for (int node = 1; node <= 3; ++node) graph.Names[node].Assign(std::to_string(node - 1));
  graph.Weights(1, 2) = 3;
  graph.Weights(1, 3) = 1;
  graph.Weights(2, 3) = 2;
  ASSERT_TRUE(WriteGraphFile(GraphDir() + "numbers.gra", graph, 20));
  // Gives back the last line alone, so it takes a single point.
  const auto hover = [this](const std::string& program, const std::string& point) {
    const ProgramResult result =
        Run(program, "", "--headless --graph numbers --origin 1 --hover " + point);
    EXPECT_EQ(result.Status, 0) << result.Err;
    return LinesOf(result.Out).back();
  };
  // --origin 1 is the node named "1", node 2.
  EXPECT_EQ(hover("treemap", "400,100"),
            "\u201c1\u201d \u203a \u201c2\u201d   2 = 100.0 % of \u201c1\u201d's 2");
  EXPECT_EQ(hover("treemap", "600,470"), "\u201c1\u201d: 2 out over 1 arc" + OverNothing);
  // The one sector is the whole disc; its disc takes the left half.
  EXPECT_EQ(hover("treemap_probe6", "112,225"),
            "\u201c1\u201d \u203a \u201c2\u201d 2   100.0 % of the disc");
  EXPECT_EQ(hover("treemap_relief", "290,40"), "panel 2: \u201c1\u201d (node 2), 0 cells, peak 0");
}

// Without a naming function the tests are numbered by their place in this list, so a new program
// put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Programs, HoverEdges,
                         testing::Values("treemap", "treemap80", "treemap_plain", "treemap_heat",
                                         "treemap_relief", "treemap_probe6", "treemap_probe3"));

}  // namespace
