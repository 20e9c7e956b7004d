/*
 * Checks imported graphs through the finished programs: the graph tool writes and lists graph
 * files, and treemap loads them and logs what it draws. The tests compare exit statuses, console
 * text, file bytes and drawing logs. The order of runs within a test matters, because later runs
 * load or compare files that earlier ones left in the work directory.
 */
#include <gtest/gtest.h>

#include "GraphToolRun.h"

namespace {

// The graph of three nodes typed at the console: Alpha to Bravo 2 and to
// Cy 1, Bravo to Cy 1, Cy to Alpha 1; saved as worked and drawn from 1.
const char* const TypedSession =
    "n3\nAlpha\nBravo\nCy\nn"
    "Bravo\n2\nCy\n1\n\n"
    "Cy\n1\n\n"
    "Alpha\n1\n\n"
    "yworked\nk"
    "c1k";

// The rows name Alpha, Bravo and Cy in the order in which TypedSession types them. Import numbers
// nodes by first appearance, so another row order could change the node numbers and with them the
// file's bytes.
const char* const WorkedEdges =
    "source,target,weight\n"
    "Alpha,Bravo,2\n"
    "Alpha,Cy,1\n"
    "Bravo,Cy,1\n"
    "Cy,Alpha,1\n";

class ImportedGraph : public GraphToolTest {};

TEST_F(ImportedGraph, IsTheTypedGraphAndTreemapDrawsTheSamePicture) {
  // The session saves the graph as worked, so this run must come before the byte comparison below.
  const ProgramResult typed =
      Run("treemap", TypedSession, "--headless --graphics-log '" + WorkFile("typed.log") + "'");
  ASSERT_EQ(typed.Status, 0) << typed.Err;

  ASSERT_EQ(Tool("import '" + Source("worked.csv", WorkedEdges) + "' imported").Status, 0);
  EXPECT_TRUE(GraphBytes("imported") == GraphBytes("worked"));

  const ProgramResult drawn = Run("treemap", "mimported\nk\nc1k",
                                  "--headless --graphics-log '" + WorkFile("imported.log") + "'");
  EXPECT_EQ(drawn.Status, 0) << drawn.Err;
  EXPECT_NE(drawn.Out.find(" Graph " + GraphFile("imported") + " loaded."), std::string::npos);
  const std::string picture = ReadWhole(WorkFile("imported.log"));
  // Two empty logs would also be equal, so one known drawing call is looked for as well.
  EXPECT_NE(picture.find("OutTextXY 208 335 Alpha\n"), std::string::npos) << picture;
  EXPECT_EQ(picture, ReadWhole(WorkFile("typed.log")));
}

// 300 nodes n1..n300 with light arcs all over, and a spine of heavy arcs
// from Hub (n150) through 19 nodes spread over the numbering: cut to 20
// nodes around Hub, the spine is what remains.
std::string ThreeHundredNodes(std::vector<std::string>& spine) {
  std::string text = "source,target,weight\n";
  const auto name = [](int node) {
    std::string text = node == 150 ? "Hub" : "n";
    if (node != 150) text += std::to_string(node);
    return text;
  };
  unsigned seed = 12345;
  for (int from = 1; from <= 300; ++from) {
    for (int k = 0; k < 6; ++k) {
      seed = seed * 1103515245u + 12345u;
      const int to = static_cast<int>((seed >> 8) % 300) + 1;
      // Six arcs of weight 1 to 9 from one node add up to at most 54, even if all reach the same
      // target. The lightest spine arc weighs 101 - 19 = 82, so growth from Hub takes the spine
      // first.
      text += name(from) + "," + name(to) + "," + std::to_string(1 + (seed >> 20) % 9) + "\n";
    }
  }
  int node = 150;
  for (int step = 1; step <= 19; ++step) {
    // Each step adds 98 and wraps past 300: 150, 248, 46, 144. Nodes repeat only after 150 steps,
    // so the 19 spine nodes are distinct and none is Hub.
    const int next = (node + 97) % 300 + 1;
    text += name(node) + "," + name(next) + "," + std::to_string(101 - step) + "\n";
    node = next;
    spine.push_back(name(next));
  }
  return text;
}

TEST_F(ImportedGraph, KeepCutsThreeHundredNodesToTwentyThatTreemapLoads) {
  std::vector<std::string> spine;
  Source("big.csv", ThreeHundredNodes(spine));
  const ProgramResult whole = Tool("import big.csv whole");
  EXPECT_EQ(whole.Status, 1);

  const ProgramResult cut = Tool("import big.csv hub --keep 20 --around Hub");
  ASSERT_EQ(cut.Status, 0) << cut.Err;
  EXPECT_NE(cut.Err.find("treemap_graph: kept 20 of 300 nodes around \"Hub\"; left out "),
            std::string::npos)
      << cut.Err;
  EXPECT_EQ(GraphBytes("hub").size(), 7640u);

  const ProgramResult shown = Tool("show hub");
  ASSERT_EQ(shown.Status, 0) << shown.Err;
  const std::vector<std::string> lines = LinesOf(shown.Out);
  ASSERT_GE(lines.size(), 25u);
  // Only the first 15 characters are really compared, as the rest is taken from the output itself;
  // the arc count stays open.
  EXPECT_EQ(lines[0], "hub: 20 nodes, " + lines[0].substr(15));
  EXPECT_EQ(lines[4], "   1  Hub");
  // The spine follows Hub (in the order the nodes first appear).
  std::vector<std::string> kept;
  // Hub stands at index 4, so 5 to 23 hold the other 19 nodes. A four-wide number and two blanks
  // come before the name, hence substr(6).
  for (int i = 5; i < 24; ++i) kept.push_back(lines[static_cast<std::size_t>(i)].substr(6));
  std::sort(kept.begin(), kept.end());
  std::sort(spine.begin(), spine.end());
  EXPECT_EQ(kept, spine);

  const ProgramResult drawn =
      Run("treemap", "mhub\nk\nc1", "--headless --graphics-log '" + WorkFile("hub.log") + "'");
  EXPECT_EQ(drawn.Status, 0) << drawn.Err;
  EXPECT_TRUE(drawn.Out.ends_with(" Noeud origine : \n1\nNo error\n")) << drawn.Out;
  EXPECT_NE(ReadWhole(WorkFile("hub.log")).find(" Hub\n"), std::string::npos);
}

TEST_F(ImportedGraph, ShowsItsNodesAndArcsAndIsListed) {
  ASSERT_EQ(Tool("import - roads --format csv",
                 "Lyon,Vienne,95\nLyon,Macon,60.5\nVienne,Lyon,95\nSaint-Étienne\n")
                .Status,
            0);
  const ProgramResult shown = Tool("show roads");
  EXPECT_EQ(shown.Status, 0);
  // Names are padded by letters, not bytes: the two-byte É in Saint-Étienne must not shift its
  // column.
  EXPECT_EQ(shown.Out,
            "roads: 4 nodes, 3 arcs, a graph file of 20 nodes\n"
            "Loads in every program (treemap, treemap80, treemap_plain, treemap_heat, "
            "treemap_relief, treemap_probe6, treemap_probe3).\n"
            "\n"
            "Nodes:\n"
            "  1  Lyon\n"
            "  2  Vienne\n"
            "  3  Macon\n"
            "  4  Saint-Étienne\n"
            "\n"
            "Arcs, heaviest first:\n"
            "  1  Lyon           -> 2  Vienne           95\n"
            "                    -> 3  Macon          60.5\n"
            "  2  Vienne         -> 1  Lyon             95\n"
            "  3  Macon            (no arcs)\n"
            "  4  Saint-Étienne    (no arcs)\n");

  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/airports.gra",
                             GraphFile("airports"));
  // Five bytes are too few for a graph record; list must name the problem, go on to the other
  // files and still exit with 0.
  Source("graphs/broken.gra", "short");
  const ProgramResult listed = Tool("list");
  EXPECT_EQ(listed.Status, 0);
  EXPECT_EQ(listed.Out,
            "airports   48 nodes  treemap80 only\n"
            "broken    cannot be read: Shorter than a graph record\n"
            "roads       4 nodes  every program\n");
}

}  // namespace
