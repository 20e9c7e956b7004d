/*
 * Checks how lists longer than a screen page are cut up, by typing a numbered graph, saving it,
 * and loading it again in a second dialogue whose keys must match the page waits exactly.
 * NumberedGraphScript builds the keys that create the file and NodeLines the listing expected
 * back. A page holds 20 entries, and each page, the last included, waits for one key.
 */
#include "Sessions.h"
#include "support/NumberedName.h"
#include "support/ProgramRun.h"

namespace {

// A new graph of numbered nodes N1..Ncount, whose node 1 has the given arcs
// (target name and weight lines), saved under the name.
std::string NumberedGraphScript(int count, const std::string& arcsOfNode1,
                                const std::string& name) {
  // For a count of 3 this gives the count, N1 to N3, n for not symmetric, node 1's arcs closed by
  // an empty line, one empty line each for nodes 2 and 3, then y, the name, and k for the key wait
  // after the save.
  std::string script = NumberedName("n", count) + "\n";
  for (int i = 1; i <= count; ++i) script += NumberedName("N", i) + "\n";
  script += "n" + arcsOfNode1 + "\n";
  for (int i = 2; i <= count; ++i) script += "\n";
  return script + "y" + name + "\nk";
}

std::string NodeLines(int first, int last) {
  std::string lines;
  for (int i = first; i <= last; ++i) {
    lines += std::to_string(i) + "-   N" + std::to_string(i) + "\n";
  }
  return lines;
}

class PagedLists : public ProgramTest {};

TEST_F(PagedLists, TwentyNodesAreOnePageWithAKeyWait) {
  // The key wait after the page takes the k; without it k would be read as
  // a node number.
  const ProgramResult result = Run("treemap", NumberedGraphScript(20, "N20\n3\n", "twenty") +
                                                  "mtwenty\nklk1\nk\nx"
                                                  "c1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(result.Out.find("Choose the node to modify :\n" + NodeLines(1, 20) + SeeAgain +
                            "\nHere are the nodes linked with N1 and the weight of these arcs\n"
                            "20-   N20     =>   3.0000000000E+00\n"
                            "Enter the number of the link to modify\n"),
            std::string::npos)
      << result.Out;
  EXPECT_EQ(result.Out.find("No node"), std::string::npos);
}

TEST_F(PagedLists, FortyFiveNodesInTreemap80ShowThreePagesWithPageNumbers) {
  // 45 nodes fill pages of 20, 20 and 5, hence three k before the 1 that picks the node, and three
  // more for its arcs. The arc pages follow node numbers, not the number of arcs: N2 is on page 1,
  // N44 on page 3, and page 2 shows only its number.
  const ProgramResult result = Run("treemap80", NumberedGraphScript(45, "N2\n1\nN44\n2\n", "wide") +
                                                    "mwide\nklkkk1\nkkk\nx"
                                                    "c1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(result.Out.find("Choose the node to modify :\n" + NodeLines(1, 45) + SeeAgain +
                            "\nHere are the nodes linked to N1 and the weight of these links\n"
                            "1\n2-   N2     =>   1.0000000000E+00\n"
                            "2\n"
                            "3\n44-   N44     =>   2.0000000000E+00\n"
                            "Enter the number of the arc to modify\n"),
            std::string::npos)
      << result.Out;
  EXPECT_EQ(result.Out.find("No node"), std::string::npos);
  // The same size is expected for 80 nodes below: the file does not grow with the node count.
  EXPECT_EQ(std::filesystem::file_size(GraphDir() + "wide.gra"), 59360u);
}

TEST_F(PagedLists, EightyNodesAreTypedSavedLoadedAndListedInTreemap80) {
  std::string arcs;
  for (int i = 2; i <= 80; ++i) arcs += NumberedName("N", i) + "\n" + std::to_string(i) + "\n";
  const ProgramResult saved = Run("treemap80", NumberedGraphScript(80, arcs, "eighty") + "c1");
  // The two later runs load the file this one saves, so nothing after a failure here would mean
  // anything.
  ASSERT_EQ(saved.Status, 0) << saved.Err;
  EXPECT_EQ(std::filesystem::file_size(GraphDir() + "eighty.gra"), 59360u);
  const ProgramResult listed = Run("treemap80", "meighty\nknkkkk\n\nxc1");
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  EXPECT_NE(listed.Out.find("Current names :\n" + NodeLines(1, 80) + SeeOnceAgain + "\n"),
            std::string::npos)
      << listed.Out;
  std::string arcLines;
  for (int i = 2; i <= 80; ++i) {
    // A page number comes before entries 21, 41 and 61. Page 1's number stands in the expectation
    // itself, because the list starts at 2: node 1 has no arc to itself.
    if (i % 20 == 1) arcLines += std::to_string(i / 20 + 1) + "\n";
    // The weight equals the node number, written with ten decimals: 7 becomes 7.0000000000E+00 and
    // 35 becomes 3.5000000000E+01.
    arcLines += std::to_string(i) + "-   N" + std::to_string(i) + "     =>   " +
                (i < 10 ? std::to_string(i) + ".0000000000E+00"
                        : std::to_string(i / 10) + "." + std::to_string(i % 10) + "000000000E+01") +
                "\n";
  }
  const ProgramResult arcsListed = Run("treemap80", "meighty\nklkkkk1\nkkkk\nxc1");
  EXPECT_EQ(arcsListed.Status, 0) << arcsListed.Err;
  EXPECT_NE(arcsListed.Out.find("the weight of these links\n1\n" + arcLines +
                                "Enter the number of the arc to modify\n"),
            std::string::npos)
      << arcsListed.Out;
}

}  // namespace
