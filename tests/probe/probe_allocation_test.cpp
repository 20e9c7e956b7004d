/*
 * Replaces the program's global new and delete to check that locating a path takes no heap memory
 * in any of 80 x 60 cells.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "probe/ProbeView.h"

namespace {
// Heap allocations made while counting is on.
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  // malloc may return null for zero bytes, which would look like a failure here.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

TEST(LocatePath, AllocatesNothing) {
  GraphStore store(20, false);
  store.NodeCount = 20;
  for (int j = 1; j <= 20; ++j) {
    for (int k = 1; k <= 20; ++k) store.Weights(j, k) = j + k;
  }
  const SquareTotals totals = ComputeSquareTotals(store);
  ProbePath path{};
  allocations = 0;
  counting = true;
  for (int row = 0; row < 60; ++row) {
    for (int column = 0; column < 80; ++column) {
      LocatePath(store, totals, column, row, 1, 6, path);
    }
  }
  // Counting stops before the check, so allocations by the test library stay out.
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
