#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/Rasteriser.h"
#include "probe/ProbeView.h"
#include "support/CityRoads.h"
#include "support/RecordingScreen.h"

namespace {

struct LoggedDisc {
  int X, Y, R;
};

std::vector<LoggedDisc> LoggedDiscs(const std::vector<std::string>& lines) {
  std::vector<LoggedDisc> discs;
  for (const std::string& line : lines) {
    if (!line.starts_with("FillEllipse ")) continue;
    std::istringstream in(line.substr(12));
    LoggedDisc disc{};
    int ry = 0;
    in >> disc.X >> disc.Y >> disc.R >> ry;
    discs.push_back(disc);
  }
  return discs;
}

// Each logged disc painted alone by the rasteriser: the disc the hit test
// names at a point is the last one whose pixels hold the point.
TEST(ProbeHits, TheDiscUnderAPointIsTheLastLoggedDiscPaintedThere) {
  const auto store = CityRoads(false);
  const SquareTotals totals = ComputeSquareTotals(*store);
  RecordingScreen screen;
  const ProbePicture picture = DrawProbeRecord(*store, screen, totals, Lyon, Probe3);
  const std::vector<LoggedDisc> logged = LoggedDiscs(screen.LogLines());
  ASSERT_EQ(logged.size(), picture.Discs.size());
  std::vector<Framebuffer> alone(logged.size());
  for (std::size_t i = 0; i < logged.size(); ++i) {
    FillEllipseShape(alone[i], logged[i].X, logged[i].Y, logged[i].R, logged[i].R, {SolidFill, 1},
                     1);
  }
  for (int y = 0; y < 460; y += 4) {
    for (int x = 0; x < 460; x += 4) {
      std::optional<std::size_t> last;
      for (std::size_t i = 0; i < logged.size(); ++i) {
        if (alone[i].At(x, y) != 0) last = i;
      }
      ASSERT_EQ(DiscAt(picture, x, y), last) << x << "," << y;
    }
  }
}

// The bar follows the panel's path, with each arc's weight and its
// sector's share; the outline is the drawn disc under the point.
TEST(ProbeHover, CityRoadsFromLyon) {
  const auto store = CityRoads(false);
  const SquareTotals totals = ComputeSquareTotals(*store);
  RecordingScreen screen;
  const ProbePicture picture = DrawProbeRecord(*store, screen, totals, Lyon, Probe3);
  const Hover centre = ProbeHover(*store, totals, picture, 3, 225, 225);
  EXPECT_EQ(
      centre.Text,
      "Lyon \u203a Vienne 95 (31.3 %) \u203a Lyon 95 (72.0 %) \u203a Saint-Etienne 88 (26.9 %)");
  EXPECT_EQ(centre.Target, IndexOfName(*store, "Vienne"));
  ASSERT_EQ(centre.Highlight.Kind, Outline::Circle);
  EXPECT_TRUE(EllipseCovers(centre.Highlight.X0, centre.Highlight.Y0, centre.Highlight.X1,
                            centre.Highlight.X1, 225, 225));
  const Hover north = ProbeHover(*store, totals, picture, 3, 300, 60);
  EXPECT_EQ(north.Text, "Lyon › Grenoble 70 (17.0 %) › Chambery 58 (34.2 %) › Geneve 20 (5.6 %)");
  ASSERT_EQ(north.Highlight.Kind, Outline::Circle);
  EXPECT_LT(north.Highlight.X1, 225) << "a disc inside the origin's";

  // Off every disc, the probe still points its way; no outline.
  const Hover corner = ProbeHover(*store, totals, picture, 3, 639, 479);
  EXPECT_EQ(corner.Text,
            "Lyon \u203a Vienne 95 (31.3 %) \u203a Lyon 95 (72.0 %) \u203a Vienne 95 (31.3 %)");
  EXPECT_EQ(corner.Highlight.Kind, Outline::None);
}

}  // namespace
