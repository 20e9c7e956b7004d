#include "ProgramWords.h"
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
    const ProgramResult result = Run(GetParam().Program, "mcity_roads\nk\nc" + origin,
                                     "--headless --graphics-log '" + WorkFile(log) + "'");
    EXPECT_EQ(result.Status, 0) << origin << "\n" << result.Out << result.Err;
    return ReadWhole(WorkFile(log));
  }
};

TEST_P(AnyOrigin, NodeTwelveIsShownByItsNumberItsNameOrItsBeginning) {
  const std::string byNumber = PictureFrom("\n12\n", "number.log");
  EXPECT_EQ(PictureFrom("\nLe Puy\n", "name.log"), byNumber);
  EXPECT_EQ(PictureFrom("\nLe\n", "begun.log"), byNumber);
  EXPECT_NE(PictureFrom("1", "one.log"), byNumber);
}

INSTANTIATE_TEST_SUITE_P(Programs, AnyOrigin, testing::ValuesIn(AllPrograms()), ProgramName);

TEST_F(CityRoads, FromAPipeQuestionMarkListsTheNodesAndALineThatNamesNoneAsksAgain) {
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

class OriginNaming : public ProgramTest {};

// --origin takes a name as the converter's --around and the prompts do:
// the first name drawn is the origin's, and a refusal says why.
TEST_F(OriginNaming, OriginNamesANodeByTheSharedTable) {
  givesDir_ = false;
  for (const NodeNamingCase& c : NodeNamingCases()) {
    SCOPED_TRACE("--origin '" + c.Typed + "'");
    std::string json = "{\"nodes\": [";
    for (std::size_t i = 0; i < c.Names.size(); ++i) {
      json += i > 0 ? ", {\"id\": \"" : "{\"id\": \"";
      json += c.Names[i] + "\"}";
    }
    json += "], \"links\": []}";
    std::ofstream(WorkFile("g.json"), std::ios::binary) << json;
    const std::string dir = " --dir '" + GraphDir() + "'";
    ASSERT_EQ(
        Run("treemap_graph", "", "import '" + WorkFile("g.json") + "' g --force" + dir).Status, 0);
    const ProgramResult run = Run("treemap", "",
                                  "--headless --graph g --origin '" + c.Typed +
                                      "' --graphics-log '" + WorkFile("calls.log") + "'" + dir);
    if (c.Node != 0) {
      ASSERT_EQ(run.Status, 0) << run.Err;
      const std::string log = ReadWhole(WorkFile("calls.log"));
      // The log writes a byte beyond ASCII as \xhh.
      std::string name;
      for (const char byte : c.Names[static_cast<std::size_t>(c.Node) - 1]) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
          name += byte;
          continue;
        }
        name += "\\x";
        name += "0123456789abcdef"[value >> 4];
        name += "0123456789abcdef"[value & 15];
      }
      EXPECT_NE(log.find("OutTextXY "), std::string::npos);
      const std::size_t text = log.find("OutTextXY ");
      const std::size_t line = log.find('\n', text);
      EXPECT_TRUE(log.substr(text, line - text).ends_with(" " + name)) << log.substr(text, 80);
      continue;
    }
    EXPECT_EQ(run.Status, 2) << run.Err;
    if (!c.SeveralLine.empty()) {
      EXPECT_EQ(run.Err, "treemap: --origin " + c.SeveralLine + "\n");
    } else if (!c.Typed.empty()) {
      EXPECT_NE(run.Err.find(" names no node of g;"), std::string::npos) << run.Err;
      EXPECT_EQ(run.Err.ends_with("\n" + c.Suggestion + "\n"), !c.Suggestion.empty()) << run.Err;
    }
  }
}

}  // namespace
