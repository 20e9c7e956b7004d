/*
 * Runs treemap_graph import with --around for each shared naming case and checks which node it
 * picks, or how it refuses. The names become a JSON graph without arcs, which is imported with the
 * typed text as the origin, and the answer is read from standard error.
 */
#include <gtest/gtest.h>

#include <string>

#include "GraphToolRun.h"
#include "support/NodeNamingCases.h"

namespace {

class AroundNaming : public GraphToolTest {};

// The graph of the names as node-link JSON, without arcs.
std::string NodesOnly(const std::vector<std::string>& names) {
  // Names go in unescaped, so a case must not hold a double quote or a backslash.
  std::string json = "{\"nodes\": [";
  for (std::size_t i = 0; i < names.size(); ++i) {
    json += (i > 0 ? ", " : "") + std::string("{\"id\": \"") + names[i] + "\"}";
  }
  return json + "], \"links\": []}";
}

TEST_F(AroundNaming, AroundNamesANodeAsTheProgramsOriginDoes) {
  for (const NodeNamingCase& c : NodeNamingCases()) {
    SCOPED_TRACE("--around '" + c.Typed + "'");
    const std::string source = Source("g.json", NodesOnly(c.Names));
    const ProgramResult run =
        Tool("import '" + source + "' kept --force --keep 1 --around '" + c.Typed + "'");
    // Node counts from 1, and 0 means that the typed text settles on no single node.
    if (c.Node != 0) {
      ASSERT_EQ(run.Status, 0) << run.Err;
      const std::string& name = c.Names[static_cast<std::size_t>(c.Node) - 1];
      EXPECT_NE(run.Err.find("nodes around \"" + name + "\";"), std::string::npos) << run.Err;
      continue;
    }
    EXPECT_EQ(run.Status, 1) << run.Err;
    std::string expected = ": --around " + c.SeveralLine + "\n";
    // Without a line about several fits, the text must fit no node, and a suggestion may follow on
    // a line of its own.
    if (c.SeveralLine.empty()) {
      expected = " has no node \"" + c.Typed + "\"\n";
      if (!c.Suggestion.empty()) expected += c.Suggestion + "\n";
    }
    EXPECT_TRUE(run.Err.ends_with(expected)) << run.Err;
  }
}

}  // namespace
