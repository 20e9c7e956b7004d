#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "LayoutFixtures.h"
#include "LogGraphics.h"
#include "layout/BlockViews.h"
#include "platform/MemoryConsole.h"

namespace {

// A deliberately naive, recursive statement of the partition pictures,
// written from the description of the picture rather than from the walk's
// steps: each block shares its child region among its node's arcs in order,
// strip by strip, and each visible strip is drawn and then shared again.
class NaivePicture {
 public:
  NaivePicture(const GraphStore& store, bool plain) : g_(store), plain_(plain) {}

  std::string Draw(int origin) {
    Line("ClearViewPort");
    Style(origin);
    Fill(0, 0, 450, 450);
    if (!plain_) {
      Line("SetColor 15");
      const double len = static_cast<double>(Name(origin).size());
      Line("OutTextXY " + Int(225 - 3.5 * len) + " 335 " + Name(origin));
    }
    Share(origin, 1, 0, 0, 450, plain_ ? 450 : 225);
    return log_;
  }

 private:
  void Share(int parent, int level, double x, double y, double w, double h) {
    double rest = 0;
    for (int c = 1; c <= g_.NodeCount; ++c) rest += g_.Weights(parent, c);
    for (int position = 1; position <= g_.NodeCount; ++position) {
      const int child = static_cast<int>((*g_.Order)(parent, position));
      const double weight = g_.Weights(parent, child);
      const double bx = x, by = y;
      double bw = w, bh = h;
      if (w > h) {
        bw = rest < 0.001 ? 0 : w * weight / rest;
        x += bw;
        w -= bw;
      } else {
        bh = rest < 0.001 ? 0 : h * weight / rest;
        y += bh;
        h -= bh;
      }
      rest -= weight;
      const double limit = plain_ ? 20 : 1;
      if (!(bw > limit && bh > limit)) continue;
      Block(level, child, bx, by, bw, bh);
      if (level == 9) continue;
      double cw = bw, ch = bh;
      if (!plain_) {
        if (bh > bw) {
          ch = std::round(bh / (level + 2));
        } else {
          cw = std::round(bw / (level + 2));
        }
      }
      Share(child, level + 1, bx, by, cw, ch);
    }
  }

  void Block(int level, int n, double x, double y, double w, double h) {
    Style(n);
    Fill(x, y, h, w);
    Line("SetColor 15");
    if (plain_) return;
    const double len = static_cast<double>(Name(n).size());
    if (w >= h) {
      if (h > 7 && (level + 3.0) * w / (2.0 * level + 4.0) > 7 * len) {
        Line("OutTextXY " + Int(x + (level + 3.0) * w / (2.0 * level + 4.0) - 4 * len) + " " +
             Int(y + h / 2 - 3) + " " + Name(n));
      }
    } else if ((level + 3.0) * h / (2.0 * level + 4.0) > 7 && 8 * len < w) {
      Line("OutTextXY " + Int(x + w / 2 - 4 * len) + " " +
           Int(y + (level + 3.0) * h / (2.0 * level + 4.0) - 3) + " " + Name(n));
    }
  }

  void Style(int n) {
    Line("SetFillStyle " + std::to_string((n + 1) % 12) + " " + std::to_string((n + 1) % 15));
    Line("SetColor " + std::to_string((n + 1) % 15));
  }
  void Fill(double x, double y, double h, double w) {
    Line("FillPoly 4 " + Int(x) + " " + Int(y) + " " + Int(x + w) + " " + Int(y) + " " +
         Int(x + w) + " " + Int(y + h) + " " + Int(x) + " " + Int(y + h));
  }
  // Screen coordinates hold 16 bits; far-off geometry stays at the edge.
  static std::string Int(double v) {
    return std::to_string(static_cast<long>(std::clamp(std::round(v), -32768.0, 32767.0)));
  }
  std::string Name(int n) const {
    return std::string(g_.Names[static_cast<std::size_t>(n)].Text());
  }
  void Line(const std::string& line) { log_ += line + "\n"; }

  const GraphStore& g_;
  bool plain_;
  std::string log_;
};

struct PictureCase {
  const char* Name;
  GraphStore (*Make)();
  int Origin;
};

GraphStore Worked() { return WorkedExample(); }
GraphStore WorkedIn80() { return WorkedExample(80); }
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
GraphStore Complete() {
  GraphStore store(20, true);
  store.NodeCount = 7;
  for (int i = 1; i <= 7; ++i) {
    store.Names[static_cast<std::size_t>(i)].Assign(std::string(static_cast<std::size_t>(i), 'x'));
    for (int j = 1; j <= 7; ++j) store.Weights(i, j) = (i * 3 + j * 5) % 7;
  }
  FillOrder(store);
  return store;
}
GraphStore Negative() {
  return MakeGraph(20, {"up", "down", "side"},
                   {{1, 2, 3}, {1, 3, -1}, {2, 1, 1}, {2, 3, -0.5}, {3, 3, 2}});
}

class WholePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(WholePicture, LabelledViewDrawsTheNaivePicture) {
  const GraphStore store = GetParam().Make();
  LogGraphics screen;
  MemoryConsole console("");
  PartitionView(store, screen, console, GetParam().Origin);
  EXPECT_EQ(screen.Log(), NaivePicture(store, false).Draw(GetParam().Origin));
}

TEST_P(WholePicture, PlainViewDrawsTheNaivePicture) {
  const GraphStore store = GetParam().Make();
  LogGraphics screen;
  MemoryConsole console("");
  PlainPartitionView(store, screen, console, GetParam().Origin);
  const std::string log = screen.Log();
  EXPECT_EQ(log, NaivePicture(store, true).Draw(GetParam().Origin));
  EXPECT_EQ(log.find("OutTextXY"), std::string::npos);
}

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
  LogGraphics screen;
  MemoryConsole console("");
  PartitionView(store, screen, console, 1);
  std::string fills;
  const std::string& log = screen.Log();
  for (std::size_t at = log.find("FillPoly"); at != std::string::npos;
       at = log.find("FillPoly", at + 1)) {
    fills += log.substr(at, log.find('\n', at) - at + 1);
  }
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
