/*
 * Runs each program on an example graph copied into the test's graph directory, feeding it
 * keystrokes that load the graph and choose node 1 as origin. AllShipped builds the program and
 * graph pairs, and each becomes one test case.
 */
#include "support/ProgramRun.h"

namespace {

struct Shipped {
  std::string Program;
  std::string Graph;
  // GoogleTest finds this by argument-dependent lookup and prints a readable pair instead of raw
  // bytes.
  friend void PrintTo(const Shipped& s, std::ostream* out) { *out << s.Program << " " << s.Graph; }
};

class ShippedExample : public ProgramTest, public testing::WithParamInterface<Shipped> {};

TEST_P(ShippedExample, LoadsAndIsShownFromNodeOne) {
  const Shipped& s = GetParam();
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/" + s.Graph + ".gra",
                             GraphDir() + s.Graph + ".gra");
  const ProgramResult result = Run(s.Program, "m" + s.Graph + "\nk\nc1");
  EXPECT_EQ(result.Status, 0) << result.Out << result.Err;
  EXPECT_NE(result.Out.find(" Graph " + GraphDir() + s.Graph + ".gra loaded.\n"),
            std::string::npos);
  // Either ending passes, whichever program ran.
  EXPECT_TRUE(result.Out.ends_with(" Noeud origine : \n1\nNo error\n") ||
              result.Out.ends_with("No error\n termine pouet \n"))
      << result.Out;
}

std::vector<Shipped> AllShipped() {
  // These 2 pairs and the 6 programs times 4 graphs below make 26 cases.
  std::vector<Shipped> all{{"treemap80", "airports"}, {"treemap80", "les_miserables"}};
  for (const char* program : {"treemap", "treemap_plain", "treemap_heat", "treemap_relief",
                              "treemap_probe6", "treemap_probe3"}) {
    for (const char* graph : {"city_roads", "food_web", "company_email", "module_deps"}) {
      all.push_back({program, graph});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Graphs, ShippedExample, testing::ValuesIn(AllShipped()),
                         [](const auto& info) {
                           // GoogleTest needs unique names of letters, digits and underscores, so
                           // a graph name with a hyphen would break this.
                           return info.param.Program + "_" + info.param.Graph;
                         });

}  // namespace
