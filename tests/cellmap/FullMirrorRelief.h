#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cellmap/CellMap.h"
#include "cellmap/ReliefField.h"

// Node k's relief computed the long way, as the relief is defined: the marks
// mirrored into a 96 x 96 grid, every marked cell's moments summed over its
// whole window and its bump spread over the whole window, and the centre
// tile of the sum taken at the end.
inline ReliefGrid FullMirrorRelief(const CellMap& cellMap, int k) {
  constexpr int n = MirrorGridSize;
  const double c = 0.05 / static_cast<double>(n * n);
  std::vector<double> mirror(n * n + n + 1, 0.0);
  std::vector<double> spread(n * n + n + 1, 0.0);
  auto at = [](int t1, int t2) { return static_cast<std::size_t>(t1 * n + t2); };
  for (int t1 = 1; t1 <= n; ++t1) {
    for (int t2 = 1; t2 <= n; ++t2) {
      mirror[at(t1, t2)] = cellMap(MirrorIndex(t1), MirrorIndex(t2)) == k ? 1.0 : 0.0;
    }
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (mirror[at(i, j)] != 1.0) continue;
      const int uLow = std::max(1, i - 16);
      const int uHigh = std::min(n, i + 16);
      const int vLow = std::max(1, j - 16);
      const int vHigh = std::min(n, j + 16);
      double sa = 0.0;
      double sb = 0.0;
      double sc = 0.0;
      for (int u = uLow; u <= uHigh; ++u) {
        for (int v = vLow; v <= vHigh; ++v) {
          if (mirror[at(u, v)] != 1.0) continue;
          const int du = u - i;
          const int dv = v - j;
          const double weight = c * (du * du + dv * dv) + 1.0;
          sa = sa + (du * du) / weight;
          sb = sb + (dv * dv) / weight;
          sc = sc + (du * dv) / weight;
        }
      }
      for (int u = uLow; u <= uHigh; ++u) {
        for (int v = vLow; v <= vHigh; ++v) {
          const int du = u - i;
          const int dv = v - j;
          const double q = (du * du * sa - 2 * sc * std::abs(du * dv)) + dv * dv * sb;
          spread[at(u, v)] = spread[at(u, v)] + 1.0 / (c * q + 1.0);
        }
      }
    }
  }
  ReliefGrid relief;
  for (int i = 1; i <= ReliefGridSize; ++i) {
    for (int j = 1; j <= ReliefGridSize; ++j) relief(i, j) = spread[at(i + 32, j + 32)];
  }
  return relief;
}
