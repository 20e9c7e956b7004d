#pragma once

#include "grapheditor/graph/GraphStore.h"

// Node 1's four arcs cut its disc into quarters: node 2 from +x to +y (below
// right on the screen), node 3 below left, node 4 above left, node 5 above
// right. Node 2 is cut in halves between nodes 1 and 3.
inline GraphStore Quarters() {
  GraphStore store(20, false);
  store.NodeCount = 5;
  const char* names[] = {"", "Paris", "Lyon", "Nice", "Brest", "Dijon"};
  for (int i = 1; i <= 5; ++i) store.Names[i].Assign(names[i]);
  for (int j = 2; j <= 5; ++j) store.Weights(1, j) = 3;
  store.Weights(2, 1) = 1;
  store.Weights(2, 3) = 1;
  return store;
}
