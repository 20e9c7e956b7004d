/*
 * Remakes the shipped example graphs from their sources and opens one of them in treemap, both in
 * child processes. The first test removes the copied graphs, runs the script and compares bytes;
 * the second hands a shipped graph to treemap and looks for a node's name in the graphics log.
 * Scratch paths come from the fixture, and the shipped folder is only read.
 */
#include <gtest/gtest.h>

#include "GraphToolRun.h"

namespace {

class ExampleSources : public GraphToolTest {};

// The script makes every shipped graph from its CSV source; in a copy of
// the folder, so the shipped files stay as they are.
TEST_F(ExampleSources, MakeTheShippedGraphsByteForByte) {
  const std::filesystem::path copy = WorkFile("examples");
  std::filesystem::copy(TREEMAP_EXAMPLES_DIR, copy);
  const std::vector<std::string> graphs{"city_roads",    "food_web", "company_email",
                                        "module_deps",   "airports", "package_deps",
                                        "les_miserables"};
  // Without this, a graph the script failed to make would still be the shipped copy and match
  // itself.
  for (const std::string& graph : graphs) std::filesystem::remove(copy / (graph + ".gra"));

  const std::string command = "bash '" + (copy / "make-examples.sh").string() + "' '" +
                              TREEMAP_BIN_DIR + "' 2> '" + WorkFile("err") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadWhole(WorkFile("err"));
  for (const std::string& graph : graphs) {
    const std::string made = ReadWhole(copy / (graph + ".gra"));
    EXPECT_FALSE(made.empty()) << graph;
    // Comparing to a bool keeps the bytes of both files out of the failure message.
    EXPECT_TRUE(made == ReadWhole(std::string(TREEMAP_EXAMPLES_DIR) + "/" + graph + ".gra"))
        << graph;
  }
  EXPECT_NE(ReadWhole(WorkFile("err"))
                .find("treemap_graph: kept 20 of 207 nodes around \"libsdl2-dev\"; left out "),
            std::string::npos);
}

TEST_F(ExampleSources, TheGraphCutFromTheLargerOneIsDrawnAroundItsNode) {
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/package_deps.gra",
                             GraphFile("package_deps"));
  const ProgramResult result =
      Run("treemap", "mpackage_deps\nk\nc1", "--headless --graphics-log '" + WorkFile("log") + "'");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(ReadWhole(WorkFile("log")).find(" libsdl2-dev\n"), std::string::npos);
}

}  // namespace
