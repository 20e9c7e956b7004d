#pragma once

#include <memory>
#include <string>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/program/StartChoices.h"

// examples/city_roads.gra as a program loads it, neighbours ranked when the
// store keeps an order; Lyon is node 1.
inline std::unique_ptr<GraphStore> CityRoads(bool keepsOrder = true, int maxNodes = 20) {
  auto store = std::make_unique<GraphStore>(maxNodes, keepsOrder);
  LoadGivenGraph(*store, std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra");
  return store;
}

inline constexpr int Lyon = 1;
