/*
 * Runs the shared naming cases through NodeOfText and checks either the node it gives or the way
 * it fails; a case whose Node is 0 expects a failure.
 */
#include <gtest/gtest.h>

#include "grapheditor/graph/NearestName.h"
#include "grapheditor/graph/NodeNaming.h"
#include "support/NodeNamingCases.h"

namespace {

TEST(NodeNaming, ExactNameThenNumberThenOneBeginningThenAnyCaseThenAnyAccent) {
  for (const NodeNamingCase& c : NodeNamingCases()) {
    const Result<int> node = NodeOfText(c.Names, c.Typed);
    if (c.Node != 0) {
      ASSERT_TRUE(node) << c.Typed << ": " << node.Error().Reason;
      EXPECT_EQ(*node, c.Node) << c.Typed;
      continue;
    }
    ASSERT_FALSE(node) << c.Typed << " named " << *node;
    // An empty SeveralLine marks a text that fits no name, where DidYouMean must give the case's
    // suggestion.
    if (c.SeveralLine.empty()) {
      EXPECT_EQ(node.Error().Code, NamesNoNode) << c.Typed;
      EXPECT_EQ(DidYouMean(c.Typed, c.Names), c.Suggestion) << c.Typed;
    } else {
      EXPECT_EQ(node.Error().Code, FitsSeveralNames) << c.Typed;
      EXPECT_EQ(node.Error().Reason, c.SeveralLine);
    }
  }
}

}  // namespace
