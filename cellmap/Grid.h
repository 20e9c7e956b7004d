#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A square grid of N x N reals, both indices from 1 to N; the first index
// runs with the layout's x, the second with its y, as in the cell map.
// Cells holds them first index outer, so a loop over Cells visits them in
// the order of two nested index loops.
template <int N>
struct Grid {
  static constexpr int Size = N;

  double& operator()(int i, int j) { return Cells[Offset(i, j)]; }
  double operator()(int i, int j) const { return Cells[Offset(i, j)]; }

  static std::size_t Offset(int i, int j) {
    assert(i >= 1 && i <= N && j >= 1 && j <= N);
    return static_cast<std::size_t>((i - 1) * N + (j - 1));
  }

  std::array<double, static_cast<std::size_t>(N) * N> Cells{};
};

// The sum of all cells, first index outer.
template <int N>
double GridSum(const Grid<N>& grid) {
  double sum = 0.0;
  for (const double value : grid.Cells) sum += value;
  return sum;
}
