#include "ProgramWords.h"
#include "grapheditor/graph/GraphFile.h"
#include "support/NodeNamingCases.h"
#include "support/ProgramRun.h"

namespace {

// city_roads has twelve nodes; node 12 is "Le Puy".
class CityRoads : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                               GraphDir() + "city_roads.gra");
  }
};

class AnyOrigin : public CityRoads, public testing::WithParamInterface<ProgramWords> {
 protected:
  // The graphics log of city_roads shown from what is typed at the origin
  // prompt.
  std::string PictureFrom(const std::string& origin, const std::string& log) {
    // The text in origin brings its own line ends. A caller gives each run its own log name, so
    // that a result is not read from another run's file.
    const ProgramResult result = Run(GetParam().Program, "mcity_roads\nk\nc" + origin,
                                     "--headless --graphics-log '" + WorkFile(log) + "'");
    EXPECT_EQ(result.Status, 0) << origin << "\n" << result.Out << result.Err;
    return ReadWhole(WorkFile(log));
  }
};

TEST_P(AnyOrigin, NodeTwelveIsShownByItsNumberItsNameOrItsBeginning) {
  const std::string byNumber = PictureFrom("\n12\n", "number.log");
  EXPECT_EQ(PictureFrom("\nLe Puy\n", "name.log"), byNumber);
  // "Le" is enough because no other of the twelve names begins with it; Lyon shares just the L.
  EXPECT_EQ(PictureFrom("\nLe\n", "begun.log"), byNumber);
  // Shows that the log depends on the origin; otherwise the equalities above would prove nothing.
  EXPECT_NE(PictureFrom("1", "one.log"), byNumber);
}

INSTANTIATE_TEST_SUITE_P(Programs, AnyOrigin, testing::ValuesIn(AllPrograms()), ProgramName);

TEST_F(CityRoads, FromAPipeQuestionMarkListsTheNodesAndALineThatNamesNoneAsksAgain) {
  // After '?' the prompt returns; RETURN opens the line, Paris is refused, and a second RETURN is
  // needed before 12 can be typed.
  const ProgramResult result = Run("treemap", "mcity_roads\nk\nc?\nParis\n\n12\n");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_TRUE(
      result.Out.ends_with(" Noeud origine : \n?\n1-   Lyon\n2-   Vienne\n3-   Macon\n"
                           "4-   Bourg\n5-   Saint-Etienne\n6-   Grenoble\n"
                           "7-   Chambery\n8-   Annecy\n9-   Geneve\n10-   Valence\n"
                           "11-   Chalon\n12-   Le Puy\n"
                           " Noeud origine : \n\r\nNode number or name : "
                           "Choose a node from 1 to 12.\n"
                           " Noeud origine : \n\r\nNode number or name : No error\n"))
      << result.Out;
}

// --origin and the origin prompt's line name a node by one rule, the
// converter's --around's too: the picture of a graph without arcs says
// which node it is drawn from.
TEST_F(ProgramTest, OriginAndThePromptsLineNameTheNodeOfTheNamingRule) {
  for (const NodeNamingCase& c : NodeNamingCases()) {
    if (c.Typed.empty()) continue;
    SCOPED_TRACE("'" + c.Typed + "'");
    Graph graph(20);
    graph.NodeCount = static_cast<int>(c.Names.size());
    for (std::size_t i = 0; i < c.Names.size(); ++i) graph.Names[i + 1].Assign(c.Names[i]);
    ASSERT_TRUE(WriteGraphFile(GraphDir() + "g.gra", graph, 20));
    const std::string quoted = "'" + c.Typed + "'";
    const ProgramResult given =
        Run("treemap", "", "--headless --graph g --hover 5,5 --origin " + quoted);
    const ProgramResult typed =
        Run("treemap", "\n" + c.Typed + "\n", "--headless --graph g --hover 5,5");
    if (c.Node != 0) {
      // The bar's hints follow the name, in quotes when it reads as a
      // number.
      const std::string& name = c.Names[static_cast<std::size_t>(c.Node) - 1];
      const bool number = name.find_first_not_of("0123456789") == std::string::npos;
      const std::string drawn =
          "no arcs from " + (number ? "\u201c" + name + "\u201d" : name) + "   ";
      EXPECT_EQ(given.Status, 0) << given.Err;
      EXPECT_TRUE(LinesOf(given.Out).back().starts_with(drawn)) << given.Out;
      EXPECT_EQ(typed.Status, 0) << typed.Err;
      EXPECT_TRUE(LinesOf(typed.Out).back().starts_with(drawn)) << typed.Out;
      continue;
    }
    EXPECT_EQ(given.Status, 2);
    const std::string refusal = c.SeveralLine.empty()
                                    ? "treemap: --origin " + c.Typed + " names no node of g;"
                                    : "treemap: --origin " + c.SeveralLine + "\n";
    EXPECT_TRUE(given.Err.starts_with(refusal)) << given.Err;
    // A name near enough to the text is suggested.
    const std::string suggested = c.Suggestion.empty() ? "" : "\n" + c.Suggestion;
    EXPECT_TRUE(given.Err.ends_with(c.SeveralLine.empty() ? "one" + suggested + "\n" : "\n"))
        << given.Err;
    // From a pipe the prompt asks again, until the input ends.
    EXPECT_EQ(typed.Status, 100) << typed.Err;
    const std::string again =
        c.SeveralLine.empty()
            ? "Choose a node from 1 to " + std::to_string(graph.NodeCount) + "." + suggested
            : c.SeveralLine;
    EXPECT_NE(typed.Out.find("Node number or name : " + again + "\n Noeud origine : "),
              std::string::npos)
        << typed.Out;
  }
}

}  // namespace
