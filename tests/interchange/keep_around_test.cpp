#include <gtest/gtest.h>

#include "interchange/KeepAround.h"

namespace {

// A hub with two branches; the heaviest arcs lead from b on to d and e.
//   a -> b 5, a -> c 5, b -> d 9, b -> e 9, c -> f 1, d -> a 2, g alone
EdgeList Branches() {
  EdgeList graph;
  graph.Names = {"a", "b", "c", "d", "e", "f", "g"};
  graph.Arcs = {{0, 1, 5, {}}, {0, 2, 5, {}}, {1, 3, 9, {}},
                {1, 4, 9, {}}, {2, 5, 1, {}}, {3, 0, 2, {}}};
  return graph;
}

TEST(KeepAround, GrowsByTheHeaviestArcFromTheKeptNodes) {
  struct Case {
    int Keep, Around;
    std::vector<std::string> Names;
  };
  for (const Case& c :
       std::initializer_list<Case>{// Of a's equal arcs b comes first; then b's heavy arcs before c.
                                   {2, 0, {"a", "b"}},
                                   {3, 0, {"a", "b", "d"}},
                                   {4, 0, {"a", "b", "d", "e"}},
                                   {5, 0, {"a", "b", "c", "d", "e"}},
                                   // The node kept around comes first, the others in their order.
                                   {3, 3, {"d", "a", "b"}},
                                   // Nothing leads out of f: it stays alone.
                                   {3, 5, {"f"}}}) {
    EXPECT_EQ(KeepAround(Branches(), c.Keep, c.Around).Graph.Names, c.Names)
        << c.Keep << " around " << c.Around;
  }
}

TEST(KeepAround, KeepsTheArcsAmongTheKeptNodesAndCountsTheRest) {
  const KeptPart part = KeepAround(Branches(), 3, 3);
  ASSERT_EQ(part.Graph.Arcs.size(), 3u);
  // a -> b, b -> d and d -> a, renumbered for the order d, a, b.
  EXPECT_EQ(part.Graph.Arcs[0].From, 1);
  EXPECT_EQ(part.Graph.Arcs[0].To, 2);
  EXPECT_EQ(part.Graph.Arcs[1].From, 2);
  EXPECT_EQ(part.Graph.Arcs[1].To, 0);
  EXPECT_EQ(part.Graph.Arcs[2].From, 0);
  EXPECT_EQ(part.Graph.Arcs[2].To, 1);
  EXPECT_EQ(part.ArcsLeftOut, 3u);
  EXPECT_EQ(part.WeightLeftOut, 5 + 9 + 1);
}

}  // namespace
