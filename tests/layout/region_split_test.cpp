/*
 * Pins the arithmetic that shares a region among a node's children: the row totals, the cut of one
 * strip and the lookup of the parent on the path. The cuts form a chain, in which each one starts
 * from the Rest of the one before, with the remaining weight reduced by what was just placed. The
 * table covers single cuts and their edge cases, and the last test follows a full chain.
 */
#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/RegionSplit.h"
#include "layout/RowTotals.h"

namespace {

// One cut of a child's strip off a free part.
struct SplitCase {
  const char* Name;
  Rect Free;
  double Remaining, Weight;
  Rect Block, Rest;
};

class SplitCut : public testing::TestWithParam<SplitCase> {};

// Compares within a few units in the last place, so that rounding in the division does not fail a
// case.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_DOUBLE_EQ(actual.x, expected.x);
  EXPECT_DOUBLE_EQ(actual.y, expected.y);
  EXPECT_DOUBLE_EQ(actual.width, expected.width);
  EXPECT_DOUBLE_EQ(actual.height, expected.height);
}

// The strip takes Weight / Remaining of the longer side: 1 of 4 across 450 gives 112.5, and the
// rest starts there with 337.5. Where the length comes out as 0, the rest equals the free part.
TEST_P(SplitCut, GivesTheStripAndTheRest) {
  const SplitCase& c = GetParam();
  const RegionCut cut = SplitRegion(c.Free, c.Weight, c.Remaining);
  ExpectRect(cut.Block, c.Block);
  ExpectRect(cut.Rest, c.Rest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCut,
    testing::Values(
        SplitCase{"WideRegionGivesVerticalStrip",
                  {0, 0, 450, 225}, 4, 1, {0, 0, 112.5, 225}, {112.5, 0, 337.5, 225}},
        SplitCase{"SquareIsCutHorizontally",
                  {10, 20, 100, 100}, 4, 1, {10, 20, 100, 25}, {10, 45, 100, 75}},
        SplitCase{"TallRegionGivesHorizontalStrip",
                  {0, 0, 50, 80}, 2, 1, {0, 0, 50, 40}, {0, 40, 50, 40}},
        SplitCase{"FloorItselfStillDivides",
                  {0, 0, 450, 225}, 0.001, 0.0005, {0, 0, 225, 225}, {225, 0, 225, 225}},
        SplitCase{"BelowFloorGivesNoLength",
                  {0, 0, 450, 225}, 0.0009, 0.0005, {0, 0, 0, 225}, {0, 0, 450, 225}},
        SplitCase{"NegativeRemainderGivesNoLength",
                  {5, 0, 450, 225}, -3, 1, {5, 0, 0, 225}, {5, 0, 450, 225}},
        SplitCase{"WeightZeroLeavesCorner",
                  {112.5, 0, 450, 225}, 4, 0, {112.5, 0, 0, 225}, {112.5, 0, 450, 225}},
        SplitCase{"LastChildTakesTheRest",
                  {112.5, 0, 337.5, 225}, 3, 3, {112.5, 0, 337.5, 225}, {450, 0, 0, 225}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.Name); });
// clang-format on

TEST(RowTotals, SumRowsOverTheGraphsColumnsIncludingTheSelfArc) {
  GraphStore store = MakeGraph(20, {"a", "b", "c"}, {{1, 1, 2}, {1, 2, 2}, {2, 3, 0.5}});
  // Weights beyond NodeCount are not part of the graph.
  store.Weights(1, 4) = 100;
  // Row 1 adds its self-arc, 2 + 2 = 4; the 100 in column 4 stays out because NodeCount is 3.
  const RowTotals totals = ComputeRowTotals(store);
  EXPECT_EQ(totals[1], 4);
  EXPECT_EQ(totals[2], 0.5);
  EXPECT_EQ(totals[3], 0);
  EXPECT_EQ(totals[4], 0);
}

TEST(RegionSplit, ParentIsTheOriginAtLevelOneThenTheNodeOnThePathAbove) {
  LevelIndexTable pathNodes{};
  pathNodes[1] = 4;
  pathNodes[2] = 7;
  // The parent at a level is the entry one level up, so level 3 reads pathNodes[2]; level 1 has no
  // entry above it and takes the origin, 3.
  EXPECT_EQ(ParentAt(pathNodes, 1, 3), 3);
  EXPECT_EQ(ParentAt(pathNodes, 2, 3), 4);
  EXPECT_EQ(ParentAt(pathNodes, 3, 3), 7);
}

// The strips of 2, 1 and 1 out of 4 keep their areas while the direction of
// the cut changes from vertical to horizontal and back.
TEST(RegionSplit, AreasStayProportionalWhenTheDirectionChanges) {
  Rect free{0, 0, 450, 225};
  double remaining = 4;
  const struct {
    double Weight;
    Rect Block;
  } cuts[] = {{2, {0, 0, 225, 225}}, {1, {225, 0, 225, 112.5}}, {1, {225, 112.5, 225, 112.5}}};
  for (const auto& c : cuts) {
    const RegionCut cut = SplitRegion(free, c.Weight, remaining);
    ExpectRect(cut.Block, c.Block);
    free = cut.Rest;
    // Must follow the cut, because the remaining weight passed in still includes the strip being
    // cut: 1 of 2 halves the 225 square, then 1 of 1 takes all that is left.
    remaining -= c.Weight;
  }
  EXPECT_DOUBLE_EQ(free.width * free.height, 0);
}

}  // namespace
