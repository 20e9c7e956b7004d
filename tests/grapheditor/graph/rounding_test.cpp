/*
 * Checks that RoundToInteger rounds halves away from zero and gives std::nullopt for NaN and for
 * results outside the 32-bit range.
 */
#include "grapheditor/graph/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RoundToInteger, HalvesGoAwayFromZeroWithinThe32BitRange) {
  const struct {
    double Value;
    std::int32_t Integer;
  } cases[] = {
      {2.5, 3},
      {-2.5, -3},
      {2.4999999, 2},
      {-0.5, -1},
      {2147483647.4, 2147483647},
      {-2147483648.4, -2147483648},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInteger(c.Value), c.Integer) << c.Value;
}

TEST(RoundToInteger, OutsideThe32BitRangeGivesNothing) {
  // The rounded value decides: 2147483647.5 would become 2147483648, one too many, while
  // 2147483647.4 above still fits.
  for (const double value : {2147483647.5, -2147483648.5, 1e30, -1e30, std::nan("")}) {
    EXPECT_EQ(RoundToInteger(value), std::nullopt) << value;
  }
}

}  // namespace
