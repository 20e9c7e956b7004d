#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cellmap/CellMapView.h"
#include "cellmap/ReliefField.h"
#include "grapheditor/program/StartChoices.h"
#include "support/CityRoads.h"
#include "support/RecordingScreen.h"

// The relief's --key: the height scale beside the panels and the names on
// their boxes.

namespace {

struct Text {
  int X, Y;
  std::string Words;
};

// The texts the log writes, in order.
std::vector<Text> TextsOf(const std::vector<std::string>& lines) {
  std::vector<Text> texts;
  for (const std::string& line : lines) {
    if (!line.starts_with("OutTextXY ")) continue;
    std::istringstream in(line.substr(10));
    Text text;
    in >> text.X >> text.Y;
    text.Words = line.substr(line.find(' ', line.find(' ', 10) + 1) + 1);
    texts.push_back(text);
  }
  return texts;
}

// The heights beside the bar are the real ones: from the highest point of
// every relief drawn at the top down to 0 at the foot, an eighth of it a
// band, with and without --fit.
TEST(ReliefKey, TheScaleSaysTheHighestPointAndEachBandsHeight) {
  const auto store = CityRoads();
  for (const bool fit : {false, true}) {
    SCOPED_TRACE(fit ? "fit" : "specified panels");
    RecordingScreen screen;
    const ReliefPicture picture =
        DrawReliefPicture(*store, screen, Lyon, {.Key = true, .Fit = fit});
    double highest = 0;
    for (const ReliefPanel& panel : picture.Panels) highest = std::max(highest, panel.Peak);
    std::vector<Text> scale;
    for (const Text& text : TextsOf(screen.LogLines())) {
      if (text.X > ReliefKeyLeft + 8 && text.Words != "heights") scale.push_back(text);
    }
    ASSERT_EQ(scale.size(), 9u);
    std::sort(scale.begin(), scale.end(), [](const Text& a, const Text& b) { return a.Y < b.Y; });
    EXPECT_NEAR(std::stod(scale.front().Words), highest, highest * 1e-6) << scale.front().Words;
    EXPECT_EQ(scale.back().Words, "0");
    for (int band = 1; band < 8; ++band) {
      const std::string& words = scale[static_cast<std::size_t>(8 - band)].Words;
      EXPECT_NEAR(std::stod(words), highest * band / 8, highest * 1e-3) << words;
    }
    // With --fit every panel stays left of the scale.
    for (const TaggedPolygon& triangle : picture.Triangles) {
      if (fit && triangle.Tag != 0) {
        ASSERT_LT(triangle.Right, ReliefKeyLeft);
      }
    }
  }
}

// Under each panel's name and under the scale the screen shows what they
// drew alone on black: no line of a relief behind them. In company_email's
// nine panels the third column's reliefs reach into the scale's column.
TEST(ReliefKey, NamesAndScaleStandOnBlack) {
  for (const char* graph : {"city_roads", "company_email"}) {
    GraphStore store(20, true);
    LoadGivenGraph(store, std::string(TREEMAP_EXAMPLES_DIR) + "/" + graph + ".gra");
    for (const bool fit : {false, true}) {
      SCOPED_TRACE(std::string(graph) + (fit ? " fit" : " specified panels"));
      RecordingScreen screen;
      const ReliefPicture picture = DrawReliefPicture(store, screen, 1, {.Key = true, .Fit = fit});
      double highest = 0;
      for (const ReliefPanel& panel : picture.Panels) highest = std::max(highest, panel.Peak);
      RecordingScreen alone;
      alone.SetColor(15);
      int names = 0;
      for (const Text& text : TextsOf(screen.LogLines())) {
        if (text.X >= ReliefKeyLeft) continue;
        alone.OutTextXY(text.X, text.Y, text.Words);
        const int right = text.X + 8 * static_cast<int>(text.Words.size());
        for (int y = std::max(0, text.Y - 1); y <= std::min(ScreenHeight - 1, text.Y + 8); ++y) {
          for (int x = text.X - 1; x <= right; ++x) {
            ASSERT_EQ(screen.Pixels().At(x, y), alone.Pixels().At(x, y))
                << text.Words << " at " << x << "," << y;
          }
        }
        EXPECT_LT(right, ReliefKeyLeft) << text.Words;
        ++names;
      }
      // Every node's and the sum's, on the screen or below its foot; the
      // sum's is panel 9's without --fit.
      EXPECT_EQ(names, std::max(store.NodeCount + (fit ? 1 : 0), 9));
      RecordingScreen key;
      DrawReliefKey(key, highest);
      // The scale's box runs down to 10 rows below its foot at y 184.
      for (int y = 0; y <= 194; ++y) {
        for (int x = ReliefKeyLeft; x < ScreenWidth; ++x) {
          ASSERT_EQ(screen.Pixels().At(x, y), key.Pixels().At(x, y)) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
