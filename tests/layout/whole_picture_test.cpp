/*
 * Draws small graphs through DrawBlockPicture onto a RecordingScreen and compares the call log, as
 * text, with the one NaivePicture builds for the same graph and origin. Each case runs in the
 * labelled and the plain view. The last test uses a hand-written list instead, so it does not
 * depend on NaivePicture.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutFixtures.h"
#include "NaivePicture.h"
#include "layout/BlockView.h"
#include "support/RecordingScreen.h"

namespace {

struct PictureCase {
  const char* Name;
  // A function rather than a store, so each test builds its own graph when it runs.
  GraphStore (*Make)();
  int Origin;
};

// These wrappers settle WorkedExample's argument, as Make points to a function without parameters.
GraphStore Worked() { return WorkedExample(); }
GraphStore WorkedIn80() { return WorkedExample(80); }
// Mixes an empty name, self-arcs on nodes 1 and 4, and in row 6 a weight of 0.0009 beside one of
// 9.
GraphStore Mixed() {
  return MakeGraph(20, {"Lyon", "Nantes", "", "Brest", "Dijon", "Metz"},
                   {{1, 2, 5},
                    {1, 3, 2.5},
                    {1, 4, 1},
                    {1, 1, 0.75},
                    {2, 5, 3},
                    {2, 6, 3},
                    {2, 1, 0.2},
                    {3, 4, 7},
                    {3, 2, 1},
                    {4, 4, 2},
                    {4, 1, 1.5},
                    {5, 6, 4},
                    {5, 3, 1},
                    {6, 2, 9},
                    {6, 5, 0.0009},
                    {6, 1, 0.3}});
}
// Each row holds the weights 0 to 6 once, as 5 and 7 share no factor: row 1 reads 1, 6, 4, 2, 0,
// 5, 3. So no two weights in a row tie and one is zero. The names grow from one letter to seven.
GraphStore Complete() {
  GraphStore store(20, true);
  store.NodeCount = 7;
  for (int i = 1; i <= 7; ++i) {
    store.Names[static_cast<std::size_t>(i)].Assign(std::string(static_cast<std::size_t>(i), 'x'));
    for (int j = 1; j <= 7; ++j) store.Weights(i, j) = (i * 3 + j * 5) % 7;
  }
  OrderNeighbours(store);
  return store;
}
// Each row still sums to more than zero despite the negative weights: 3 - 1 = 2, 1 - 0.5 = 0.5,
// and 2.
GraphStore Negative() {
  return MakeGraph(20, {"up", "down", "side"},
                   {{1, 2, 3}, {1, 3, -1}, {2, 1, 1}, {2, 3, -0.5}, {3, 3, 2}});
}

class WholePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(WholePicture, LabelledViewDrawsTheNaivePicture) {
  const GraphStore store = GetParam().Make();
  RecordingScreen screen;
  DrawBlockPicture(store, screen, GetParam().Origin);
  EXPECT_EQ(screen.Log(), NaivePicture(store, false).Draw(GetParam().Origin));
}

TEST_P(WholePicture, PlainViewDrawsTheNaivePicture) {
  const GraphStore store = GetParam().Make();
  RecordingScreen screen;
  DrawBlockPicture(store, screen, GetParam().Origin, {}, true);
  const std::string log = screen.Log();
  EXPECT_EQ(log, NaivePicture(store, true).Draw(GetParam().Origin));
  // Checked separately, since the comparison above would also pass if both pictures wrote text.
  EXPECT_EQ(log.find("OutTextXY"), std::string::npos);
}

// Test names must be unique within the suite, so the second use of Mixed, from origin 6, has its
// own name.
INSTANTIATE_TEST_SUITE_P(
    Graphs, WholePicture,
    testing::Values(PictureCase{"Worked", Worked, 1}, PictureCase{"WorkedIn80", WorkedIn80, 2},
                    PictureCase{"Mixed", Mixed, 1}, PictureCase{"MixedFromSix", Mixed, 6},
                    PictureCase{"Complete", Complete, 3}, PictureCase{"Negative", Negative, 1}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.Name); });

// The start of the worked example's call log, written out by hand from the
// corners and sizes of its first blocks.
TEST(WholePicture, WorkedExampleLogStartsWithTheListedBlocks) {
  const GraphStore store = WorkedExample();
  RecordingScreen screen;
  DrawBlockPicture(store, screen, 1);
  std::string fills;
  const std::string& log = screen.Log();
  // Keeps each FillPoly line with its newline and drops the style and text calls between them.
  for (std::size_t at = log.find("FillPoly"); at != std::string::npos;
       at = log.find("FillPoly", at + 1)) {
    fills += log.substr(at, log.find('\n', at) - at + 1);
  }
  // Four corners as x y pairs, clockwise from the top left. The origin's square comes first, then
  // each block ahead of those inside it: everything within 0..300 precedes the sibling starting at
  // x = 300.
  const std::string expected =
      "FillPoly 4 0 0 450 0 450 450 0 450\n"
      "FillPoly 4 0 0 300 0 300 225 0 225\n"
      "FillPoly 4 0 0 100 0 100 225 0 225\n"
      "FillPoly 4 0 0 100 0 100 56 0 56\n"
      "FillPoly 4 0 0 20 0 20 37 0 37\n"
      "FillPoly 4 0 0 20 0 20 6 0 6\n"
      "FillPoly 4 0 0 3 0 3 6 0 6\n"
      "FillPoly 4 0 37 20 37 20 56 0 56\n"
      "FillPoly 4 0 37 3 37 3 56 0 56\n"
      "FillPoly 4 0 37 3 37 3 39 0 39\n"
      "FillPoly 4 300 0 450 0 450 225 300 225\n"
      "FillPoly 4 300 0 450 0 450 75 300 75\n"
      "FillPoly 4 300 0 338 0 338 50 300 50\n";
  EXPECT_EQ(fills.substr(0, expected.size()), expected);
  EXPECT_EQ(log.substr(0, log.find("FillPoly")), "ClearViewPort\nSetFillStyle 2 2\nSetColor 2\n");
}

}  // namespace
