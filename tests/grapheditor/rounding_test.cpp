/*
 * Checks how RoundToInteger turns a real into a 32-bit integer, and the RunTimeError it throws
 * when the result does not fit.
 */
#include "grapheditor/Rounding.h"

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
  for (const auto& c : cases) EXPECT_EQ(RoundToInteger(c.Value, "Test"), c.Integer) << c.Value;
}

TEST(RoundToInteger, OutsideThe32BitRangeIsRunTimeError207) {
  // The rounded value decides: 2147483647.4 still gives 2147483647, while 2147483647.5 would
  // become 2147483648, one past the range. NaN fails the same way.
  for (const double value : {2147483647.5, -2147483648.5, 1e30, -1e30, std::nan("")}) {
    try {
      RoundToInteger(value, "LoadGraph");
      ADD_FAILURE() << value;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.Code, InvalidRealOperation) << value;
      EXPECT_EQ(error.Location, "LoadGraph");
    }
  }
}

}  // namespace
