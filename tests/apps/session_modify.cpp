/*
 * Drives the modify menu with scripted keys and checks the console text and the saved graph. A
 * first run creates and saves the cities graph, and a second run in the same graph directory loads
 * it, so the order of the two matters. Wording that differs between programs comes from
 * ProgramWords, while the shared text is spelt out here.
 */
#include "Sessions.h"
#include "support/ProgramRun.h"

namespace {

class ModifySession : public ProgramTest, public testing::WithParamInterface<ProgramWords> {};

// Node 2 is the one name that changes, from Parma to Milano, so it is the parameter.
std::string CityList(const std::string& second) {
  return "1-   Paris\n2-   " + second + "\n3-   Lyon\n";
}

TEST_P(ModifySession, LoadedRenamedAndArcsChangedWithAndWithoutTheMirror) {
  const ProgramWords& w = GetParam();
  // An ASSERT, since the script below loads the graph that this run saves.
  ASSERT_EQ(Run(w.Program, NewCitiesScript + "c1").Status, 0);
  const std::string script =
      // Rename node 2, save.
      "mcities\nkn2\nMilano\n\nycities\nk"
      // Paris to Lyon 9 not mirrored, Paris to Milano 4 mirrored; Lyon has no
      // arcs; Milano's list shows the mirrored arc; no save.
      "mcities\nkl1\n3\n9\nn2\n4\nYN\n3\nN\n2\n\nx"
      // Loaded and left with RETURN: no save question.
      "mcities\nk\n"
      "c1";
  const ProgramResult result = Run(w.Program, script);
  EXPECT_EQ(result.Status, 0) << result.Err;
  const std::string dir = GraphDir();
  const std::string file = dir + "cities.gra";
  const std::string arcPrompt =
      w.ArcChoice + "\n (RETURN to quit, N to deal with another node, 0 to check the arcs)\n";
  // One arc list and the prompt after it. Empty lines stand for a node without arcs, as with Lyon.
  auto linked = [&](const std::string& name, const std::string& lines) {
    return w.LinkedWith + name + w.WeightOfArcs + "\n" + lines + arcPrompt;
  };
  const std::string choose = w.ChooseLine + "\n" + CityList("Milano") + w.ArcNodePrompt + "\n";
  // Value is the weight before the change. The typed number is not echoed, so the two prompts meet
  // on one line.
  auto arc = [](const std::string& to, const std::string& value) {
    return "\nArc from Paris to " + to + "\n current value :  " + value +
           "\nNew value :  Make symetric ? (Y/N)\n";
  };
  // Stands at the start of three passes through the menu, one for each load of cities in the
  // script.
  const std::string menuM = MenuText(dir) + "m\n" + LoadedText(file) + w.ModifyQuestion +
                            "\n(RETURN) to modify nothing\n";
  // Paris to Lyon goes from 3 to 9 without a mirror, so Lyon's list stays empty. Paris to Milano
  // goes from 2 to 4 with one, so Milano's list shows Paris at 4, beside its own untouched 1.5 to
  // Lyon. The x declines the save, and treemap_relief prints one more line at its end.
  ExpectSameLines(
      result.Out,
      menuM + "n\n" + "Current names :\n" + CityList("Parma") + w.RenamePrompt + "\n" +
          "\n Current name of the 2th node :Parma\nNew name (RETURN to cancel): " +
          "Current names :\n" + CityList("Milano") + w.RenamePrompt + "\n" +
          " Save modifications in " + dir + " ? (Y/N)\n" + SavedText(w, file) + menuM + "l\n" +
          choose +
          linked("Paris",
                 "2-   Milano      =>   2.0000000000E+00\n3-   Lyon      =>   3.0000000000E+00\n") +
          arc("Lyon", "3.0000000000E+00") +
          linked("Paris",
                 "2-   Milano      =>   2.0000000000E+00\n3-   Lyon      =>   9.0000000000E+00\n") +
          arc("Milano", "2.0000000000E+00") +
          linked("Paris",
                 "2-   Milano      =>   4.0000000000E+00\n3-   Lyon      =>   9.0000000000E+00\n") +
          choose + linked("Lyon", "") + choose +
          linked("Milano",
                 "1-   Paris      =>   4.0000000000E+00\n3-   Lyon      =>   1.5000000000E+00\n") +
          " Save modifications in " + dir + " ? (Y/N)\n" + menuM + "\r\n" + MenuText(dir) +
          "c\n Noeud origine : \n1\nNo error\n" +
          (w.Program == "treemap_relief" ? " termine pouet \n" : ""));
}

INSTANTIATE_TEST_SUITE_P(Wordings, ModifySession, testing::ValuesIn(OnePerWording()), ProgramName);

class ModifyPrograms : public ProgramTest {};

TEST_F(ModifyPrograms, ANodeNumberOutsideTheGraphChangesNothing) {
  ASSERT_EQ(Run("treemap", NewCitiesScript + "c1").Status, 0);
  // Node 4 is one past the three cities and is refused at the choice of a node. Then, within
  // Paris's arcs, the word Lyon is taken as number 0 and refused like -2. The graph is saved under
  // a second name, to be compared with the first, and loaded again from there.
  const ProgramResult result =
      Run("treemap", "mcities\nkl4\n1\nLyon\n-2\n\nymodified\nkmmodified\nkl1\n\nxc1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  // The text after the refusal is part of the check: the program must ask again and not leave the
  // menu.
  EXPECT_NE(result.Out.find("0 to see again) :\nNo node 4.\nChoose the node to modify :\n"),
            std::string::npos);
  EXPECT_NE(result.Out.find("check the arcs)\nNo node 0.\nHere are the nodes linked with Paris"),
            std::string::npos);
  EXPECT_NE(result.Out.find("check the arcs)\nNo node -2.\nHere are the nodes linked with Paris"),
            std::string::npos);
  // The graph saved after the refusals is the one loaded.
  EXPECT_EQ(ReadWhole(GraphDir() + "modified.gra"), ReadWhole(GraphDir() + "cities.gra"));
}

}  // namespace
