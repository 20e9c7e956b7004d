/*
 * Checks that OrderNeighbours fills a row of Order with the graph's nodes by decreasing weight,
 * the higher node first among equals. Small rows pin down exact orders, a graph of 20 nodes checks
 * that the rows are permutations whose weights never rise, and the last test checks that cells
 * past NodeCount keep what they held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grapheditor/graph/NeighbourOrder.h"
#include "support/DialogueScript.h"

namespace {

struct OrderCase {
  std::string Name;
  std::vector<double> Row;
  std::vector<int> Order;
};

class OrderRow : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderRow, RanksByDecreasingWeightTiesToTheHigherNode) {
  const OrderCase& c = GetParam();
  const int count = static_cast<int>(c.Row.size());
  GraphStore store = StoreWithNumberedNodes(count, 20);
  // Nodes count from 1 but the case's Row from 0, hence k - 1. Only row 1 is given weights here
  // and compared.
  for (int k = 1; k <= count; ++k) store.Weights(1, k) = c.Row[k - 1];
  OrderNeighbours(store);
  std::vector<int> order;
  for (int j = 1; j <= count; ++j) order.push_back((*store.Order)(1, j));
  EXPECT_EQ(order, c.Order);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrderRow,
    testing::Values(OrderCase{"TieInTheMiddle", {5, 7, 7, 3}, {3, 2, 1, 4}},
                    OrderCase{"TieOfFirstAndLast", {7, 5, 7}, {3, 1, 2}},
                    OrderCase{"ZerosTieToTheHigherNode", {0, 4, 0, 0}, {2, 4, 3, 1}},
                    OrderCase{"NegativeLast", {-1, 0, 2}, {3, 2, 1}},
                    // Weights above 10000 are in decreasing order too.
                    OrderCase{"AboveTenThousandFirst", {20000, 5, 7}, {1, 3, 2}},
                    OrderCase{"AboveTenThousandInTheMiddle", {5, 20000, 7}, {2, 3, 1}},
                    OrderCase{"HugeAndJustAboveTenThousand", {7, 1e30, 10001, 10000}, {2, 3, 4, 1}},
                    OrderCase{"AllNegative", {-3, -1e20, -2}, {3, 1, 2}}),
    [](const auto& info) { return info.param.Name; });

TEST(OrderNeighbours, EveryRowIsAPermutation) {
  GraphStore store = StoreWithNumberedNodes(20, 20);
  for (int i = 1; i <= 20; ++i) {
    // Modulo 5 leaves just the weights 0 to 4 for 20 nodes, so ties are certain: in row 1, nodes 1
    // and 6 give 20 % 5 and 85 % 5, both 0.
    for (int k = 1; k <= 20; ++k) store.Weights(i, k) = (i * 7 + k * 13) % 5;
  }
  OrderNeighbours(store);
  for (int i = 1; i <= 20; ++i) {
    std::vector<bool> seen(21);
    double previous = 1e300;
    for (int j = 1; j <= 20; ++j) {
      const int node = (*store.Order)(i, j);
      // The bounds are asserted, which stops the test, because node is used as an index into seen
      // just below.
      ASSERT_GE(node, 1);
      ASSERT_LE(node, 20);
      EXPECT_FALSE(seen[node]);
      seen[node] = true;
      EXPECT_LE(store.Weights(i, node), previous);
      previous = store.Weights(i, node);
    }
  }
}

// Rows and positions beyond NodeCount are not part of the graph.
TEST(OrderNeighbours, LeavesCellsBeyondTheGraph) {
  GraphStore store = StoreWithNumberedNodes(2, 20);
  store.Weights(1, 3) = 5;
  (*store.Order)(1, 3) = 42;
  (*store.Order)(3, 1) = 42;
  OrderNeighbours(store);
  EXPECT_EQ((*store.Order)(1, 1), 2);
  EXPECT_EQ((*store.Order)(1, 2), 1);
  EXPECT_EQ((*store.Order)(1, 3), 42);
  EXPECT_EQ((*store.Order)(3, 1), 42);
}

}  // namespace
