#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The bar follows the panel's path, with each arc's weight, and the last
// sector's share of its parent's and of the whole disc; the outline is the
// drawn disc under the point.
TEST(ProbeHover, CityRoadsFromLyon) {
  const auto store = CityRoads(false);
  const SquareTotals totals = ComputeSquareTotals(*store);
  RecordingScreen screen;
  const ProbePicture picture = DrawProbeRecord(*store, screen, totals, Lyon, Probe3);
  // The bar names the disc drawn there, the origin's own at its centre; a
  // click takes the first node of the path the panel lists, which goes by
  // the pointer's direction alone.
  const Hover centre = ProbeHover(*store, totals, picture, 3, 225, 225);
  EXPECT_EQ(centre.Text, "Lyon itself: 396 out over 6 arcs, the disc their sectors share");
  EXPECT_EQ(centre.Target, IndexOfName(*store, "Vienne"));
  ASSERT_EQ(centre.Highlight.Kind, Outline::Circle);
  EXPECT_TRUE(EllipseCovers(centre.Highlight.X0, centre.Highlight.Y0, centre.Highlight.X1,
                            centre.Highlight.X1, 225, 225));
  const Hover north = ProbeHover(*store, totals, picture, 3, 300, 60);
  // 26.7 % x 34.2 % of the disc.
  EXPECT_EQ(north.Text,
            "Lyon › Grenoble 70 › Chambery 58   34.2 % of Grenoble's sector, 5.8 % of the disc");
  ASSERT_EQ(north.Highlight.Kind, Outline::Circle);
  EXPECT_LT(north.Highlight.X1, 225) << "a disc inside the origin's";

  // Off every disc the bar names no path: it says what it says over
  // nothing, with no outline.
  const Hover corner = ProbeHover(*store, totals, picture, 3, 639, 479);
  EXPECT_TRUE(corner.Text.starts_with("Lyon: 396 out over 6 arcs   Backspace: back"))
      << corner.Text;
  EXPECT_EQ(corner.Target, 0);
  EXPECT_EQ(corner.Highlight.Kind, Outline::None);
}

}  // namespace

namespace {

// A gives B 3 and C 1; B gives C 1 and D 3. The probe's sectors share a
// disc by the squares of the weights: B takes 9/10 of A's disc, D 9/10 of
// B's sector, so 81/100 of the whole disc. A path ends where a level
// repeats its parent.
TEST(ProbeShares, ASectorsShareIsOfTheDiscByTheSquaresAndTheProductAlongThePath) {
  GraphStore store(20, true);
  store.NodeCount = 4;
  const char* names[] = {"", "A", "B", "C", "D"};
  for (int n = 1; n <= 4; ++n) store.Names[static_cast<std::size_t>(n)].Assign(names[n]);
  store.Weights(1, 2) = 3;
  store.Weights(1, 3) = 1;
  store.Weights(2, 3) = 1;
  store.Weights(2, 4) = 3;
  const SquareTotals totals = ComputeSquareTotals(store);
  const struct {
    ProbePath Path;
    const char* Text;
  } cases[] = {
      {{0, 2, 2}, "A \u203a B 3   90.0 % of the disc"},
      {{0, 3, 3}, "A \u203a C 1   10.0 % of the disc"},
      {{0, 2, 4}, "A \u203a B 3 \u203a D 3   90.0 % of B's sector, 81.0 % of the disc"},
      {{0, 2, 3}, "A \u203a B 3 \u203a C 1   10.0 % of B's sector, 9.0 % of the disc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProbePathText(store, totals, c.Path, 1, 2), c.Text);
  }
}

}  // namespace

namespace {

// The arrows' discs are every drawn disc but the origin's, each under the
// disc it lies in: one level up, its path a beginning of the disc's own,
// and its circle around it. The bar says of a disc what the pointer's path
// that ends there says, and RETURN takes the disc's own node.
TEST(ProbePieces, EachDiscLiesInItsParentAndSaysItsPath) {
  const auto store = CityRoads(false);
  const SquareTotals totals = ComputeSquareTotals(*store);
  RecordingScreen screen;
  const ProbePicture picture = DrawProbeRecord(*store, screen, totals, Lyon, Probe3);
  const std::vector<Piece> pieces = ProbePieces(*store, totals, picture, 3);
  ASSERT_EQ(pieces.size() + 1, picture.Discs.size());
  int firstLevel = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const DrawnDisc& disc = picture.Discs[i + 1];
    const Piece& piece = pieces[i];
    EXPECT_EQ(piece.Shown.Target, disc.Path[static_cast<std::size_t>(disc.Level)]);
    EXPECT_EQ(piece.Shown.Highlight,
              (Outline{Outline::Circle, disc.X, disc.Y, disc.Radius, disc.Radius}));
    if (piece.Parent < 0) {
      EXPECT_EQ(disc.Level, 1) << i;
      ++firstLevel;
      continue;
    }
    ASSERT_LT(piece.Parent, static_cast<int>(i));
    const DrawnDisc& parent = picture.Discs[static_cast<std::size_t>(piece.Parent) + 1];
    EXPECT_EQ(parent.Level + 1, disc.Level) << i;
    for (int level = 1; level <= parent.Level; ++level) {
      EXPECT_EQ(parent.Path[static_cast<std::size_t>(level)],
                disc.Path[static_cast<std::size_t>(level)])
          << i;
    }
    const double apart = std::hypot(disc.X - parent.X, disc.Y - parent.Y);
    EXPECT_LE(apart + disc.Radius, parent.Radius + 2.5) << i;
  }
  // Lyon's six roads.
  EXPECT_EQ(firstLevel, 6);
  // North of the centre, the bar says what the piece of the disc drawn
  // there says.
  const Hover north = ProbeHover(*store, totals, picture, 3, 300, 60);
  const std::optional<std::size_t> under = DiscAt(picture, 300, 60);
  ASSERT_TRUE(under.has_value() && *under > 0);
  EXPECT_EQ(pieces[*under - 1].Shown.Text, north.Text);
  EXPECT_EQ(pieces[*under - 1].Shown.Highlight, north.Highlight);
}

}  // namespace
