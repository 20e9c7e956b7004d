/*
 * Feeds scripted keys to the programs and checks exit status, output, error text and the saved
 * file for newly typed graphs. A script is one string of answers in the order the questions come,
 * so a key too many or too few shifts the meaning of those after it. The parameterized suite runs
 * on the programs of AllPrograms, the other fixture on treemap alone.
 */
#include "Sessions.h"
#include "support/ProgramRun.h"

namespace {

class NewGraphSession : public ProgramTest, public testing::WithParamInterface<ProgramWords> {};

TEST_P(NewGraphSession, TypedSavedAndShownWithARefusedOriginKey) {
  const ProgramWords& w = GetParam();
  // The first c finds no graph and leads straight into the new-graph dialogue; the second asks for
  // the origin, where a is refused and 1 is taken.
  const ProgramResult result = Run(w.Program, "c" + NewCitiesScript + "ca1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  ExpectSameLines(result.Out, MenuText(GraphDir()) + "c\n" + NewCitiesText(w, GraphDir()) +
                                  MenuText(GraphDir()) + "c\n" +
                                  " Noeud origine : \na\nChoose a node from 1 to 3.\n"
                                  " Noeud origine : \n1\nNo error\n" +
                                  (w.Program == "treemap_relief" ? " termine pouet \n" : ""));
  EXPECT_EQ(std::filesystem::file_size(GraphDir() + "cities.gra"), w.RecordSize);
}

TEST_P(NewGraphSession, ANegativeWeightFromAPipeIsTakenAndSaidOnceOnStderr) {
  const ProgramWords& w = GetParam();
  // After the names come n for not symmetric, A's arc to B of -3, an empty line ending each node's
  // links, and n for no save.
  const ProgramResult result = Run(w.Program, "n2\nA\nB\nnB\n-3\n\n\nnc1", "--headless");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, w.Program +
                            ": the graph holds negative weights (the arc from A to B weighs -3); "
                            "the picture shows what they give, not shares of a whole\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, NewGraphSession, testing::ValuesIn(AllPrograms()), ProgramName);

class SavePrograms : public ProgramTest {};

TEST_F(SavePrograms, AnyKeyButYSkipsTheSaveWithoutAMessage) {
  const ProgramResult result = Run("treemap", "n1\nA\nn\nncn1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(result.Out.find(" ? (Y/N)\n" + MenuText(GraphDir()) + "c\n Noeud origine : \n"),
            std::string::npos)
      << result.Out;
  EXPECT_TRUE(std::filesystem::is_empty(GraphDir()));
}

TEST_F(SavePrograms, DigitSevenIsTheOriginOfAGraphOfSevenNodes) {
  std::string script = "n7\n";
  for (int i = 1; i <= 7; ++i) script += "City" + std::to_string(i) + "\n";
  // Seven line breaks leave the seven nodes without links, n declines the save, and 8 is refused
  // before 7 is taken.
  script += "n\n\n\n\n\n\n\nnc87";
  const ProgramResult result = Run("treemap", script);
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_TRUE(
      result.Out.ends_with(" Noeud origine : \n8\nChoose a node from 1 to 7.\n"
                           " Noeud origine : \n7\nNo error\n"))
      << result.Out;
}

}  // namespace
