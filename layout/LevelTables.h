#pragma once

#include <array>

#include "grapheditor/graph/Graph.h"
#include "layout/Rect.h"

// Levels of the layout tables; blocks are drawn at levels 1 to MaxDepth - 1.
inline constexpr int MaxDepth = 10;

// Per-level tables indexed 1..MaxDepth; entry 0 is unused.
using LevelTable = std::array<double, MaxDepth + 1>;
// Node numbers and positions in an order row, one per level.
using LevelIndexTable = std::array<int, MaxDepth + 1>;
using LevelRectTable = std::array<Rect, MaxDepth + 1>;

// RemainingWeight[node][level], nodes 1..MaxNodesLimit, levels 1..MaxDepth;
// entries 0 are unused.
using RemainingWeightTable = std::array<LevelTable, MaxNodesLimit + 1>;
