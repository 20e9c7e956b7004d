/*
 * Pins down the exact pixels, styles and call order of the block drawing functions. Label points
 * and node styles are compared as returned values; what reaches the screen is compared as the
 * whole text log of a fresh RecordingScreen, so an extra, absent or reordered call fails as well
 * as a wrong coordinate.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "layout/BlockDrawing.h"
#include "support/RecordingScreen.h"

namespace {

struct LabelCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and made of
  // letters and digits.
  const char* Name;
  int Level;
  Rect Block;
  int Length;
  // Empty where the name does not fit and no label may be placed.
  std::optional<LabelPoint> Expected;
};

class BlockLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(BlockLabel, FollowsTheShapeRules) {
  const LabelCase& c = GetParam();
  const auto point = BlockLabelPoint(c.Level, c.Block, c.Length);
  // Stops here on a mismatch, since the comparisons below dereference both sides.
  ASSERT_EQ(point.has_value(), c.Expected.has_value());
  if (point) {
    EXPECT_EQ(point->X, c.Expected->X);
    EXPECT_EQ(point->Y, c.Expected->Y);
  }
}

// WideBlock: the middle is 4 * 100 / 6 = 66.7, less 4 * 5 gives 47, and 50 / 2 - 3 = 22. TallBlock
// at level 2 swaps the roles: x is 10 + 20 - 16 = 14 and y is 20 + 5 * 120 / 8 - 3 = 92. The other
// cases sit on or just past a limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockLabel,
    testing::Values(
        LabelCase{"WideBlock", 1, {0, 0, 100, 50}, 5, LabelPoint{47, 22}},
        LabelCase{"TallBlock", 2, {10, 20, 40, 120}, 4, LabelPoint{14, 92}},
        LabelCase{"SquareTakesTheWideRule", 1, {0, 0, 50, 50}, 1, LabelPoint{29, 22}},
        LabelCase{"WideExactlySevenHigh", 1, {0, 0, 100, 7}, 1, std::nullopt},
        LabelCase{"WideJustOverSevenHigh", 1, {0, 0, 100, 7.01}, 1, LabelPoint{63, 1}},
        // (1 + 3) * 52.5 / 6 is exactly 35 = 7 * 5.
        LabelCase{"WideMiddleEqualsSevenPerChar", 1, {0, 0, 52.5, 10}, 5, std::nullopt},
        LabelCase{"WideMiddleOverSevenPerChar", 1, {0, 0, 52.6, 10}, 5, LabelPoint{15, 2}},
        LabelCase{"TallAsWideAsTheName", 1, {0, 0, 32, 100}, 4, std::nullopt},
        LabelCase{"TallWiderThanTheName", 1, {0, 0, 32.01, 100}, 4, LabelPoint{0, 64}},
        // (1 + 3) * 10.5 / 6 is exactly 7.
        LabelCase{"TallMiddleExactlySeven", 1, {0, 0, 5, 10.5}, 0, std::nullopt},
        LabelCase{"TallMiddleOverSeven", 1, {0, 0, 5, 10.6}, 0, LabelPoint{3, 4}},
        LabelCase{"EmptyNamePasses", 1, {0, 0, 100, 50}, 0, LabelPoint{67, 22}},
        LabelCase{"FarOffBlockSaturates", 1, {1e30, -1e30, 100, 50}, 5, LabelPoint{32767, -32768}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.Name); });

TEST(OriginLabel, IsCentredOnSevenPixelsPerCharacterInTheBottomHalf) {
  // 225 - 3.5 * 5 = 207.5, which rounds up to 208.
  EXPECT_EQ(OriginLabelPoint(5).X, 208);
  EXPECT_EQ(OriginLabelPoint(5).Y, 335);
  // 225 - 227.5 = -2.5 rounds away from zero.
  EXPECT_EQ(OriginLabelPoint(65).X, -3);
  EXPECT_EQ(OriginLabelPoint(0).X, 225);
}

// Both cycles start from node + 1, the pattern modulo 12 and the colour modulo 15: node 80 gives
// 81 % 12 = 9 and 81 % 15 = 6.
TEST(NodeStyle, PatternAndColourCycle) {
  struct Case {
    int Node, Pattern, Color;
  };
  for (const Case c :
       {Case{1, 2, 2}, Case{10, 11, 11}, Case{11, 0, 12}, Case{12, 1, 13}, Case{13, 2, 14},
        Case{14, 3, 0}, Case{15, 4, 1}, Case{20, 9, 6}, Case{23, 0, 9}, Case{80, 9, 6}}) {
    const NodeStyle style = StyleOfNode(c.Node, 15);
    EXPECT_EQ(style.Pattern, c.Pattern) << c.Node;
    EXPECT_EQ(style.Color, c.Color) << c.Node;
  }
}

// The right edge is the rounded sum 0.5 + 2.5 = 3; adding a rounded width to a rounded left edge
// would give 1 + 3 = 4 and break the seam between neighbours. In the second block the y values end
// at the 16-bit limits.
TEST(FillBlock, RoundsEachCornerCoordinateOnItsOwn) {
  RecordingScreen screen;
  FillBlock(screen, {0.5, 37.33, 2.5, 18.67});
  FillBlock(screen, {-0.5, -1e9, 1.0, 1e10});
  EXPECT_EQ(screen.Log(),
            "FillPoly 4 1 37 3 37 3 56 1 56\n"
            "FillPoly 4 -1 -32768 1 -32768 1 32767 -1 32767\n");
}

TEST(DrawBlock, StyleFillColourThenLabel) {
  RecordingScreen labelled;
  DrawBlock(labelled, 1, 1, "Paris", {0, 0, 100, 50}, true);
  EXPECT_EQ(labelled.Log(),
            "SetFillStyle 2 2\nSetColor 2\nFillPoly 4 0 0 100 0 100 50 0 50\nSetColor 15\n"
            "OutTextXY 47 22 Paris\n");

  // Even without a label the closing SetColor 15 is expected, so the colour left behind does not
  // depend on the label.
  RecordingScreen plain;
  DrawBlock(plain, 1, 14, "Paris", {0, 0, 100, 50}, false);
  EXPECT_EQ(plain.Log(),
            "SetFillStyle 3 0\nSetColor 0\nFillPoly 4 0 0 100 0 100 50 0 50\nSetColor 15\n");

  RecordingScreen tooSmall;
  DrawBlock(tooSmall, 1, 1, "Paris", {0, 0, 100, 7}, true);
  EXPECT_EQ(tooSmall.Log(),
            "SetFillStyle 2 2\nSetColor 2\nFillPoly 4 0 0 100 0 100 7 0 7\nSetColor 15\n");
}

TEST(DrawBlock, AUtfEightNameIsMeasuredInCharacters) {
  // "Genève" is 7 bytes and 6 characters: placed as "Geneve" is, and it
  // fits where 7 characters would not.
  for (const bool origin : {true, false}) {
    RecordingScreen utf8;
    RecordingScreen ascii;
    // At level 1 the middle is 4 * 70 / 6 = 46.7, which lies between 7 * 6 = 42 and 7 * 7 = 49, so
    // counting bytes would drop the label.
    const Rect block{0, 0, 70, 50};
    if (origin) {
      DrawOriginSquare(utf8, "Gen\xC3\xA8ve", true);
      DrawOriginSquare(ascii, "Geneve", true);
    } else {
      DrawBlock(utf8, 1, 1, "Gen\xC3\xA8ve", block, true);
      DrawBlock(ascii, 1, 1, "Geneve", block, true);
    }
    std::string expected = ascii.Log();
    // The recording screen writes the two bytes of the accented letter as escapes; apart from the
    // name the logs must agree, coordinates included. Without a label in the log, find would give
    // npos and replace would throw.
    expected.replace(expected.find("Geneve"), 6, "Gen\\xc3\\xa8ve");
    EXPECT_EQ(utf8.Log(), expected);
    EXPECT_NE(expected.find("OutTextXY"), std::string::npos);
  }
}

}  // namespace
