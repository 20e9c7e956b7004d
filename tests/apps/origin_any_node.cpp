/*
 * Checks how the origin prompt takes a node, above all one whose number has two digits. A single
 * key such as 1 picks a node at once, while RETURN first opens a line for a number, a name or the
 * beginning of one. Pictures are compared through their graphics logs, so equal logs mean the same
 * origin was understood.
 */
#include "ProgramWords.h"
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

}  // namespace
