/*
 * Draws the relief, heat and two partition views of random graphs and checks the polygon filling
 * against a reference fill. A wrapper around the real framebuffer screen forwards the calls it
 * overrides and repeats them on a second framebuffer, using its own copy of the current colour and
 * fill style. The two are compared over a polygon's rows as soon as it is filled, and as whole
 * pictures once the view is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "CellMapFixtures.h"
#include "cellmap/CellMapView.h"
#include "grapheditor/view/View.h"
#include "layout/BlockView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ForwardingGraphics.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/system/Utf8.h"
#include "support/ReferencePolygonFill.h"

namespace {

// The framebuffer screen with a second framebuffer beside it, into which
// every polygon is filled by the reference fill instead; each polygon's
// pixels are compared as soon as it is drawn.
class FillBeside : public ForwardingGraphics {
 public:
  // The base class takes ownership of the new screen, while screen_ keeps its concrete type so
  // that its pixels can be read.
  FillBeside() : FillBeside(new FramebufferGraphics) {}

  void ClearViewPort() override {
    ForwardingGraphics::ClearViewPort();
    expected_.Clear();
  }
  void SetColor(int color) override {
    ForwardingGraphics::SetColor(color);
    color_ = color & 15;
  }
  void SetFillStyle(int pattern, int color) override {
    ForwardingGraphics::SetFillStyle(pattern, color);
    fill_ = FillStyleOf(pattern, color);
  }
  void FillPoly(std::span<const PolyPoint> points) override {
    ForwardingGraphics::FillPoly(points);
    reference::FillPolygon(expected_, points, fill_, color_);
    ++polygons_;
    // These starting values leave the row loop empty when there are no points.
    int top = ScreenHeight, bottom = -1;
    for (const PolyPoint& p : points) {
      top = std::min<int>(top, p.Y);
      bottom = std::max<int>(bottom, p.Y);
    }
    // Vertices may lie off the screen, so the span is clamped to existing rows. Each row is
    // compared over its full width, so a stray pixel beside the polygon counts too.
    for (int y = std::max(top, 0); y <= std::min(bottom, ScreenHeight - 1); ++y) {
      if (!std::equal(expected_.Row(y), expected_.Row(y) + ScreenWidth, screen_->Pixels().Row(y))) {
        ++differing_;
        if (first_.empty()) {
          first_ = "polygon";
          first_ += PolygonText(points);
          first_ += " differs in row ";
          first_ += std::to_string(y);
        }
        // A polygon counts once however many rows differ. A difference stays in the framebuffers,
        // so later polygons on the same rows may count as well; the first one recorded is the one
        // to look at.
        break;
      }
    }
  }
  void FillEllipse(int x, int y, int xRadius, int yRadius) override {
    ForwardingGraphics::FillEllipse(x, y, xRadius, yRadius);
    FillEllipseShape(expected_, x, y, xRadius, yRadius, fill_, color_);
  }
  void OutTextXY(int x, int y, std::string_view text) override {
    ForwardingGraphics::OutTextXY(x, y, text);
    DrawText(expected_, x, y, text.substr(0, CutAtCharacter(text, 255)), color_);
  }

  int Polygons() const { return polygons_; }
  int Differing() const { return differing_; }
  const std::string& FirstDifference() const { return first_; }
  bool SamePicture() const { return expected_.Pixels == screen_->Pixels().Pixels; }

 private:
  explicit FillBeside(FramebufferGraphics* screen)
      : ForwardingGraphics(std::unique_ptr<Graphics>(screen)), screen_(screen) {}

  FramebufferGraphics* screen_;
  Framebuffer expected_;
  int color_ = 15;
  FillStyle fill_;
  int polygons_ = 0;
  int differing_ = 0;
  std::string first_;
};

// A graph of 1 to 20 nodes with random arcs, many of them missing, so the
// reliefs range from flat panels to tall peaks past the screen's edges.
GraphStore RandomGraph(std::mt19937& random) {
  const int nodes = 1 + static_cast<int>(random() % 20);
  // From 20 to 100 percent; at 100 every arc is present, self arcs included.
  const int percent = 20 + static_cast<int>(random() % 81);
  std::vector<Arc> arcs;
  for (int i = 1; i <= nodes; ++i) {
    for (int j = 1; j <= nodes; ++j) {
      if (static_cast<int>(random() % 100) < percent) {
        // Weights run from 1 to 100.9 in tenths: a draw of 999 gives 1 + 99.9.
        arcs.push_back({i, j, 1 + static_cast<double>(random() % 1000) / 10});
      }
    }
  }
  return MakeGraph(nodes, arcs);
}

TEST(PolygonFill, EveryPolygonOfTheViewsOfRandomGraphsMatchesTheReferenceFill) {
  // The fixed seed repeats the same graphs on each run; an extra draw anywhere changes all that
  // follow.
  std::mt19937 random(22);
  int polygons = 0;
  for (int round = 0; round < 12; ++round) {
    const GraphStore store = RandomGraph(random);
    const int origin = 1 + static_cast<int>(random() % store.NodeCount);
    for (const ViewMaker& view : {ViewMaker(ReliefView), ViewMaker(HeatView),
                                  ViewMaker(PartitionView), ViewMaker(PlainPartitionView)}) {
      FillBeside screen;
      view(store, PictureOptions{})->Draw(screen, origin);
      EXPECT_EQ(screen.Differing(), 0) << screen.FirstDifference();
      EXPECT_TRUE(screen.SamePicture()) << "round " << round;
      polygons += screen.Polygons();
    }
  }
  // The reliefs alone draw 3844 triangles a panel.
  EXPECT_GT(polygons, 12 * 3844);
}

}  // namespace
