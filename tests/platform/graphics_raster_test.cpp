/*
 * Checks, pixel by pixel, what the rasteriser and the font paint into a Framebuffer. Many tests
 * paint a shape and compare it with a picture or pixel set worked out here by a plainer method,
 * such as ReferenceLine, or with a property that must hold, such as symmetry. Coordinates at the
 * ends of their range check clipping and overflow. The last tests compare PolygonCovers and
 * EllipseCovers with the painted pixels, and text at the screen's edges with the rows of its
 * glyphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/FillPatterns.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/Rasteriser.h"
#include "support/PictureCheck.h"

namespace {

// Narrows to the 16 bits of a PolyPoint, so a value outside -32768 to 32767 would wrap; the calls
// here stay inside.
PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// Goes round the corners in order, so the sides do not cross. Both given corners belong to the
// shape: Rect(0, 0, 450, 450) is 451 pixels wide once painted.
std::array<PolyPoint, 4> Rect(int x0, int y0, int x1, int y1) {
  return {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
}

bool OnScreen(long long x, long long y) {
  return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
}

int CountColour(const Framebuffer& frame, int colour) {
  return static_cast<int>(std::count(frame.Pixels.begin(), frame.Pixels.end(), colour));
}

// The pixels of a line by the plain midpoint rule, every step visited.
std::set<std::pair<int, int>> ReferenceLine(PolyPoint a, PolyPoint b) {
  // Steps along the longer axis and rounds the shorter one to the nearest pixel, halves away from
  // a. From (0,0) to (4,2) there are 4 steps with minor 2: offset is (4 + 4) / 8 = 1 at i = 1,
  // then 1, 2 and 2, which gives (1,1), (2,1), (3,2), (4,2). Drawn from the other end the line has
  // (3,1) and not (3,2), so the order of the points matters.
  std::set<std::pair<int, int>> pixels;
  const long long dx = b.X - a.X, dy = b.Y - a.Y;
  const long long steps = std::max(std::llabs(dx), std::llabs(dy));
  const bool steep = std::llabs(dy) > std::llabs(dx);
  const long long minor = steep ? std::llabs(dx) : std::llabs(dy);
  const int majorDir = (steep ? dy : dx) < 0 ? -1 : 1;
  const int minorDir = (steep ? dx : dy) < 0 ? -1 : 1;
  for (long long i = 0; i <= steps; ++i) {
    // When both ends are the same point, steps is 0; the check for it avoids a division by zero
    // and leaves one pixel.
    const long long offset = steps == 0 ? 0 : (2 * i * minor + steps) / (2 * steps);
    const long long x = steep ? a.X + minorDir * offset : a.X + majorDir * i;
    const long long y = steep ? a.Y + majorDir * i : a.Y + minorDir * offset;
    if (OnScreen(x, y)) pixels.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return pixels;
}

std::set<std::pair<int, int>> PixelsOf(const Framebuffer& frame, int colour) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (frame.At(x, y) == colour) pixels.insert({x, y});
  return pixels;
}

}  // namespace

TEST(GraphicsRaster, RectanglesCoverExactlyTheirCornerToCornerPixels) {
  struct Case {
    int x0, y0, x1, y1;
  };
  const Case cases[] = {{0, 0, 450, 450},     {10, 20, 11, 21},   {5, 5, 5, 5},     {3, 7, 3, 40},
                        {600, 400, 700, 500}, {-20, -30, 10, 12}, {100, 50, 20, 10}};
  for (const Case& c : cases) {
    Framebuffer frame;
    FillPolygon(frame, Rect(c.x0, c.y0, c.x1, c.y1), {SolidFill, 3}, 5);
    const int left = std::min(c.x0, c.x1), right = std::max(c.x0, c.x1);
    const int top = std::min(c.y0, c.y1), bottom = std::max(c.y0, c.y1);
    Framebuffer expected;
    for (int y = std::max(0, top); y <= std::min(ScreenHeight - 1, bottom); ++y) {
      for (int x = std::max(0, left); x <= std::min(ScreenWidth - 1, right); ++x) {
        // Compared with the unclipped corners: the block from 600 to 700 has its right side off
        // the screen, so column 639 is fill and not border.
        const bool border = x == left || x == right || y == top || y == bottom;
        expected.Row(y)[x] = border ? 5 : 3;
      }
    }
    EXPECT_TRUE(SamePicture(frame, expected,
                            "rectangle-" + std::to_string(c.x0) + "-" + std::to_string(c.y0) + "-" +
                                std::to_string(c.x1) + "-" + std::to_string(c.y1)));
  }
}

TEST(GraphicsRaster, NeighbouringBlocksTileWithoutGapsOrOverlapBeyondTheirEdge) {
  Framebuffer frame;
  FillPolygon(frame, Rect(0, 0, 225, 450), {SolidFill, 2}, 2);
  FillPolygon(frame, Rect(225, 0, 450, 300), {SolidFill, 4}, 4);
  FillPolygon(frame, Rect(225, 300, 450, 450), {SolidFill, 6}, 6);
  // Corners count as inside, so 0 to 450 is 451 pixels. The blocks share their edge pixels and the
  // later one keeps them, which is why (225,10) is 4 and (300,300) is 6.
  EXPECT_EQ(CountColour(frame, 0), ScreenWidth * ScreenHeight - 451 * 451);
  EXPECT_EQ(frame.At(225, 10), 4);
  EXPECT_EQ(frame.At(224, 10), 2);
  EXPECT_EQ(frame.At(300, 300), 6);
  EXPECT_EQ(frame.At(300, 299), 4);
}

TEST(GraphicsRaster, EachPatternShowsItsBitsAlignedToTheScreen) {
  // The block starts off the 8-pixel grid, so a pattern aligned to the block
  // instead of the screen would show here.
  for (int pattern = EmptyFill; pattern <= CloseDotFill; ++pattern) {
    Framebuffer frame;
    // Filled with a colour that neither fill nor outline uses, so an unset bit painted as
    // background 0 differs from a pixel that was not touched.
    frame.Pixels.fill(7);
    FillPolygon(frame, Rect(13, 29, 61, 70), {pattern, 4}, 9);
    for (int y = 30; y < 70; ++y) {
      for (int x = 14; x < 61; ++x) {
        // The highest bit is the leftmost pixel: x = 14 gives 14 % 8 = 6 and the mask 0x80 >> 6 =
        // 0x02, and y = 30 takes row 6 of the pattern.
        const bool set = FillPatternBits[pattern][y % 8] & (0x80 >> (x % 8));
        ASSERT_EQ(frame.At(x, y), set ? 4 : 0) << "pattern " << pattern << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(frame.At(13, 29), 9);
    EXPECT_EQ(frame.At(61, 70), 9);
    EXPECT_EQ(frame.At(12, 50), 7);
  }
}

TEST(GraphicsRaster, PatternsDifferAndLookLikeTheirNames) {
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b) EXPECT_NE(FillPatternBits[a], FillPatternBits[b]) << a << b;
  // Wraps round the 8 x 8 tile, also below zero, since % keeps the sign in C++: y = -1 gives -1 +
  // 8 = 7. So the slash checks reach across the tile's edges as the repeated pattern does.
  const auto bit = [](int pattern, int x, int y) {
    return (FillPatternBits[pattern][((y % 8) + 8) % 8] >> (7 - ((x % 8) + 8) % 8)) & 1;
  };
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Slashes run up to the right, backslashes down to the right.
      for (int pattern : {LtSlashFill, SlashFill}) {
        if (bit(pattern, x, y)) {
          EXPECT_TRUE(bit(pattern, x + 1, y - 1)) << pattern;
        }
      }
      for (int pattern : {LtBkSlashFill, BkSlashFill}) {
        if (bit(pattern, x, y)) {
          EXPECT_TRUE(bit(pattern, x + 1, y + 1)) << pattern;
        }
      }
      // Lines are horizontal.
      EXPECT_EQ(bit(LineFill, x, y), bit(LineFill, 0, y));
    }
  }
}

TEST(GraphicsRaster, EmptyFillPaintsBackgroundInsideAndKeepsTheOutlineColour) {
  Framebuffer frame;
  frame.Pixels.fill(6);
  FillPolygon(frame, Rect(100, 100, 200, 150), {EmptyFill, 11}, 12);
  for (int y = 100; y <= 150; ++y) {
    for (int x = 100; x <= 200; ++x) {
      const bool border = x == 100 || x == 200 || y == 100 || y == 150;
      ASSERT_EQ(frame.At(x, y), border ? 12 : 0) << x << "," << y;
    }
  }
  // The 101 by 51 pixels of the block, both corners included, are the only ones changed.
  EXPECT_EQ(CountColour(frame, 6), ScreenWidth * ScreenHeight - 101 * 51);
}

TEST(GraphicsRaster, TriangleOutlineIsItsThreeLinesAndTheInsideLiesWithinThem) {
  Framebuffer outline;
  const std::array<PolyPoint, 3> tri = {P(20, 30), P(200, 60), P(90, 250)};
  // Each side is drawn from tri[i] to the next point, since a line drawn from its other end can
  // round halves to other pixels.
  for (int i = 0; i < 3; ++i) DrawLine(outline, tri[i], tri[(i + 1) % 3], 9);
  Framebuffer filled;
  FillPolygon(filled, tri, {SolidFill, 3}, 9);
  EXPECT_EQ(PixelsOf(filled, 9), PixelsOf(outline, 9));
  // Every row of the triangle is one run: inside between outline pixels.
  for (int y = 31; y < 250; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < ScreenWidth; ++x) {
      if (filled.At(x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    ASSERT_GE(first, 0) << y;
    for (int x = first; x <= last; ++x) ASSERT_NE(filled.At(x, y), 0) << x << "," << y;
    EXPECT_EQ(filled.At(first, y), 9);
    EXPECT_EQ(filled.At(last, y), 9);
  }
}

TEST(GraphicsRaster, EvenOddRuleLeavesTheHoleOfASelfCrossingStar) {
  Framebuffer frame;
  const std::array<PolyPoint, 5> star = {P(100, 10), P(160, 190), P(10, 80), P(190, 80),
                                         P(40, 190)};
  FillPolygon(frame, star, {SolidFill, 3}, 9);
  // A line to the right from here crosses two sides, at about x = 133 and x = 149, and an even
  // count is outside. From (100,40) it crosses one, at x = 110, which is inside.
  EXPECT_EQ(frame.At(100, 110), 0);  // the pentagon in the middle
  EXPECT_EQ(frame.At(100, 40), 3);   // a point of the star
}

TEST(GraphicsRaster, ClippedLinesKeepThePixelsOfTheWholeLine) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> far(-32768, 32767);
  std::uniform_int_distribution<int> near(-200, 840);
  for (int i = 0; i < 300; ++i) {
    // Every third line takes its first end from the whole 16-bit range, the others from around the
    // screen. For even i the x of b stays near, which mixes far and near ends in one line.
    auto& pick = (i % 3 == 0) ? far : near;
    const PolyPoint a = P(pick(random), pick(random));
    const PolyPoint b = P(i % 2 ? pick(random) : near(random), pick(random));
    Framebuffer frame;
    DrawLine(frame, a, b, 1);
    // A clipped line must still step from its true start; cutting it at the edge and starting
    // again there would change the rounding.
    ASSERT_EQ(PixelsOf(frame, 1), ReferenceLine(a, b))
        << a.X << "," << a.Y << " to " << b.X << "," << b.Y;
  }
}

TEST(GraphicsRaster, ExtremeSixteenBitCoordinatesAreClipped) {
  Framebuffer frame;
  // The sides are 65535 long, more than a signed 16-bit number holds, and the square of that
  // passes a signed 32-bit one. The whole outline lies off the screen, so each pixel is fill.
  FillPolygon(frame, Rect(-32768, -32768, 32767, 32767), {SolidFill, 3}, 5);
  EXPECT_EQ(CountColour(frame, 3), ScreenWidth * ScreenHeight);

  Framebuffer far;
  FillPolygon(far, Rect(20000, 20000, 32767, 32767), {SolidFill, 3}, 5);
  const std::array<PolyPoint, 3> left = {P(-32768, -32768), P(-1, 100), P(-32768, 32767)};
  FillPolygon(far, left, {SolidFill, 3}, 5);
  // The rightmost point is at -32768 + 32767 = -1, one pixel left of the screen, like the tip of
  // the triangle above.
  FillEllipseShape(far, -32768, 32767, 32767, 32767, {SolidFill, 3}, 5);
  EXPECT_EQ(CountColour(far, 0), ScreenWidth * ScreenHeight);

  Framebuffer sliver;
  // A thin wedge whose ends are far off both sides. At x = 0, half way along, it spans about rows
  // 5 to 15, and no part of it lies below row 20.
  const std::array<PolyPoint, 3> crossing = {P(-32768, 0), P(32767, 10), P(-32768, 20)};
  FillPolygon(sliver, crossing, {SolidFill, 3}, 5);
  EXPECT_GT(CountColour(sliver, 3), 0);
  for (int x = 0; x < ScreenWidth; ++x) EXPECT_EQ(sliver.At(x, 21), 0);
}

TEST(GraphicsRaster, EqualRadiiEllipseIsSymmetricAndCoversItsCentre) {
  for (int radius : {0, 1, 2, 7, 50, 112}) {
    Framebuffer frame;
    const int cx = 300, cy = 240;
    FillEllipseShape(frame, cx, cy, radius, radius, {SolidFill, 3}, 5);
    EXPECT_NE(frame.At(cx, cy), 0) << radius;
    EXPECT_NE(frame.At(cx + radius, cy), 0) << radius;
    EXPECT_EQ(frame.At(cx + radius + 1, cy), 0) << radius;
    EXPECT_EQ(frame.At(cx, cy - radius - 1), 0) << radius;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const int here = frame.At(cx + dx, cy + dy);
        // Compares each pixel with its opposite through the centre, then with x and y swapped,
        // then with its left-right mirror. The swap holds only because both radii are equal.
        ASSERT_EQ(here, frame.At(cx - dx, cy - dy)) << radius << ": " << dx << "," << dy;
        ASSERT_EQ(here, frame.At(cx + dy, cy + dx)) << radius << ": " << dx << "," << dy;
        ASSERT_EQ(here, frame.At(cx - dx, cy + dy)) << radius << ": " << dx << "," << dy;
      }
    }
  }
}

TEST(GraphicsRaster, EllipseOutlineIsItsBoundaryAndTheInsideTakesTheFill) {
  Framebuffer frame;
  // EmptyFill paints the inside 0, so the lambda below finds outline pixels. An outline pixel with
  // outline on all four sides would mean a line thicker than needed.
  FillEllipseShape(frame, 200, 200, 60, 30, {EmptyFill, 3}, 5);
  for (int y = 160; y <= 240; ++y) {
    for (int x = 130; x <= 270; ++x) {
      const auto in = [&](int px, int py) { return frame.At(px, py) != 0 || (px == x && py == y); };
      if (frame.At(x, y) == 5) {
        EXPECT_FALSE(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(frame.At(200, 200), 0);
  EXPECT_EQ(frame.At(260, 200), 5);
  EXPECT_EQ(frame.At(200, 170), 5);
  EXPECT_EQ(frame.At(261, 200), 0);
}

TEST(GraphicsRaster, LargeEllipsesAreClippedToTheScreen) {
  Framebuffer all;
  FillEllipseShape(all, 320, 240, 32767, 32767, {SolidFill, 3}, 5);
  EXPECT_EQ(CountColour(all, 3), ScreenWidth * ScreenHeight);

  // Only the bottom tip of a huge circle reaches rows 0 to 10.
  Framebuffer tip;
  // The centre is at y = -19990, so the lowest point is -19990 + 20000 = 10.
  FillEllipseShape(tip, 320, -20000 + 10, 20000, 20000, {SolidFill, 3}, 5);
  for (int y = 11; y < ScreenHeight; ++y) ASSERT_EQ(tip.Row(y)[320], 0);
  EXPECT_EQ(tip.At(320, 10), 5);
  // The mirror of x about 320 is 640 - x. Column 0 would need column 640, which is off the screen,
  // so the loop starts at 1.
  for (int x = 1; x < ScreenWidth; ++x) ASSERT_EQ(tip.At(x, 0), tip.At(640 - x, 0)) << x;
}

TEST(GraphicsRaster, TextStartsAtItsTopLeftPointEightPixelsPerCharacter) {
  Framebuffer frame;
  frame.Pixels.fill(2);
  DrawText(frame, 100, 50, "HH", 15);
  int inked = 0;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const int p = frame.At(x, y);
      ASSERT_TRUE(p == 2 || p == 15);
      if (p == 15) {
        ++inked;
        EXPECT_TRUE(x >= 100 && x < 116 && y >= 50 && y < 58) << x << "," << y;
        // The second H stands 8 pixels right of the first, so an inked pixel has its partner 8 to
        // the right or, in the second letter, 8 to the left.
        EXPECT_EQ(frame.At(x + 8 * (x < 108 ? 1 : -1), y), 15) << "both glyphs alike";
      }
    }
  }
  EXPECT_GT(inked, 0);
  // "H" touches the top row of its cell: the point is the text's top left.
  bool topRow = false;
  for (int x = 100; x < 108; ++x) topRow = topRow || frame.At(x, 50) == 15;
  EXPECT_TRUE(topRow);
}

TEST(GraphicsRaster, TextOffTheEdgesIsClippedAndEveryByteIsSafe) {
  Framebuffer frame;
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  DrawText(frame, -3, -3, all, 14);
  DrawText(frame, 636, 477, "WW", 14);
  DrawText(frame, -32768, 32767, all, 14);
  // Here the position would pass the largest int, 2147483647, after about 80 of the 255 characters
  // at 8 pixels each, so this checks the arithmetic as well as the clipping.
  DrawText(frame, 2147483000, 10, all, 14);
  DrawText(frame, 10, std::numeric_limits<int>::min(), all, 14);
  DrawText(frame, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), all, 14);
  EXPECT_GT(CountColour(frame, 14), 0);

  Framebuffer clipped;
  // The A fills x = -8 to -1 and vanishes, and the B lands at 0.
  DrawText(clipped, -8, 0, "AB", 1);
  Framebuffer plain;
  DrawText(plain, 0, 0, "B", 1);
  EXPECT_TRUE(SamePicture(clipped, plain, "text-clipped-left"));
}

// The cells of a drawn text, one 8 x 8 bitmap each, read back from the
// screen.
std::vector<std::array<std::uint8_t, 8>> DrawnCells(std::string_view text, int cells) {
  Framebuffer frame;
  DrawText(frame, 16, 16, text, 15);
  std::vector<std::array<std::uint8_t, 8>> drawn(static_cast<std::size_t>(cells));
  for (int cell = 0; cell < cells; ++cell) {
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if (frame.At(16 + 8 * cell + c, 16 + r) == 15) {
          // Sets bits in the layout of Glyph, leftmost pixel in the highest bit, so the cells can
          // be compared with it directly.
          drawn[static_cast<std::size_t>(cell)][static_cast<std::size_t>(r)] |= 0x80 >> c;
        }
      }
    }
  }
  // Nothing beyond the cells.
  for (int x = 16 + 8 * cells; x < ScreenWidth; ++x) {
    for (int y = 0; y < ScreenHeight; ++y) EXPECT_EQ(frame.At(x, y), 0) << x << "," << y;
  }
  return drawn;
}

TEST(GraphicsRaster, UtfEightTextIsDrawnOneCellPerCharacterWithItsLetter) {
  // "Genève": six cells, the è its own letter between the ASCII ones.
  const auto geneve = DrawnCells("Gen\xC3\xA8ve", 6);
  const std::string ascii = "Gen_ve";
  for (std::size_t i = 0; i < 6; ++i) {
    if (i == 3) continue;
    EXPECT_EQ(geneve[i], Glyph(static_cast<unsigned char>(ascii[i]))) << i;
  }
  EXPECT_EQ(geneve[3], CharacterGlyph(0xE8));
  EXPECT_NE(geneve[3], Glyph(0x80)) << "the box";
  EXPECT_NE(geneve[3], Glyph('e'));
  // The è is an e with a grave accent above it: its top row is inked and
  // its bottom half has ink, as an e's has.
  EXPECT_NE(geneve[3][0], 0);
  EXPECT_NE(geneve[3][4] | geneve[3][5], 0);

  // The same bytes that are not UTF-8 (Latin-1) are one box per byte.
  const auto latin1 = DrawnCells("Gen\xE8ve", 6);
  EXPECT_EQ(latin1[3], Glyph(0x80));
  // The text starts with a whole è but ends in half a character. That one bad byte makes the
  // entire text count as bytes, so it gives three boxes and not an è and a box.
  const auto broken = DrawnCells("\xC3\xA8\xC3", 3);
  for (const auto& cell : broken) EXPECT_EQ(cell, Glyph(0x80));

  // A letter of each script, and a character the font lacks as the box.
  for (const char32_t letter : {U'\u00C9', U'\u0141', U'\u03A9', U'\u0416', U'\u2013'}) {
    EXPECT_NE(CharacterGlyph(letter), Glyph(0x80)) << static_cast<unsigned>(letter);
  }
  EXPECT_EQ(CharacterGlyph(U'\u4E2D'), Glyph(0x80));
  EXPECT_EQ(DrawnCells("\xE4\xB8\xAD", 1)[0], Glyph(0x80));
}

TEST(GraphicsRaster, AUtfEightTextLongerThan255BytesIsCutBeforeACharacter) {
  // 128 two-byte letters: cut at 255 bytes the last would be split, and
  // the text would no longer be UTF-8.
  std::string letters;
  for (int i = 0; i < 128; ++i) letters += "\xC3\xA9";
  FramebufferGraphics screen;
  screen.SetColor(15);
  screen.OutTextXY(0, 0, letters);
  Framebuffer expected;
  // 254 bytes are 127 whole letters; the 255th byte would be the first half of the 128th. With
  // that half kept, the text would be drawn as boxes.
  DrawText(expected, 0, 0, letters.substr(0, 254), 15);
  EXPECT_TRUE(SamePicture(screen.Pixels(), expected, "utf8-cut"));
}

TEST(GraphicsRaster, PrintableGlyphsAreDistinctAndBlankIsEmpty) {
  std::set<std::array<std::uint8_t, 8>> seen;
  for (int b = 0x21; b <= 0x7E; ++b) {
    EXPECT_TRUE(seen.insert(Glyph(static_cast<unsigned char>(b))).second) << char(b);
  }
  EXPECT_EQ(Glyph(' '), (std::array<std::uint8_t, 8>{}));
  // The box stands only for the bytes outside printable ASCII: from the
  // blank to the tilde every byte has its letter.
  const auto& box = Glyph(0x7F);
  EXPECT_EQ(Glyph(0x1F), box);
  EXPECT_EQ(Glyph(0x80), box);
  EXPECT_EQ(seen.count(box), 0u) << "a printable byte shows as the box";
  // The tilde is a wave in the upper half of its cell.
  const auto& tilde = Glyph('~');
  EXPECT_NE(tilde, box);
  EXPECT_EQ(tilde[5] | tilde[6] | tilde[7], 0);
}

// The one-pixel coverage tests that the hit tests use paint exactly the
// pixels the rasteriser paints, for polygons and ellipses of every shape,
// reaching off the screen too.
TEST(Coverage, PolygonAndEllipseCoverWhatTheRasteriserPaints) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> x(-100, 740);
  std::uniform_int_distribution<int> y(-100, 580);
  std::uniform_int_distribution<int> radius(0, 300);
  for (int round = 0; round < 20; ++round) {
    std::array<PolyPoint, 4> points{};
    for (PolyPoint& p : points) {
      p = {static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))};
    }
    // Takes triangles and four-sided shapes in turn. The corners are random, so a four-sided one
    // may cross itself.
    const std::size_t count = round % 2 == 0 ? 3 : 4;
    const std::span<const PolyPoint> polygon(points.data(), count);
    Framebuffer painted;
    // Fill and outline are both nonzero, so a pixel that is not 0 was painted, outline included.
    FillPolygon(painted, polygon, {SolidFill, 1}, 2);
    Framebuffer disc;
    const int cx = x(random), cy = y(random), rx = radius(random), ry = radius(random);
    FillEllipseShape(disc, cx, cy, rx, ry, {SolidFill, 1}, 2);
    for (int py = 0; py < ScreenHeight; ++py) {
      for (int px = 0; px < ScreenWidth; ++px) {
        ASSERT_EQ(PolygonCovers(polygon, px, py), painted.At(px, py) != 0)
            << "round " << round << " at " << px << "," << py;
        ASSERT_EQ(EllipseCovers(cx, cy, rx, ry, px, py), disc.At(px, py) != 0)
            << "round " << round << " at " << px << "," << py;
      }
    }
  }
}

// A text with one row on the screen, at its top or its bottom edge: that
// row is the glyphs' own row, and nothing else is drawn.
TEST(TextAtTheEdge, OneVisibleRowIsTheGlyphsRow) {
  // Every printable byte, and a box for a character the font lacks.
  std::vector<std::pair<std::string, const std::array<std::uint8_t, GlyphSize>*>> texts;
  for (int c = 0x20; c < 0x7F; ++c) {
    texts.push_back({std::string(1, static_cast<char>(c)), &Glyph(static_cast<unsigned char>(c))});
  }
  texts.push_back({"\xE4\xB8\x80", &CharacterGlyph(0x4E00)});
  struct Edge {
    int Y;
    int ScreenRow;
    int GlyphRow;
  };
  // GlyphSize is 8: text at y = -7 shows only its row 7, on screen row 0, and text at y = 479 only
  // its row 0.
  for (const Edge edge :
       {Edge{-(GlyphSize - 1), 0, GlyphSize - 1}, Edge{ScreenHeight - 1, ScreenHeight - 1, 0}}) {
    int lit = 0;
    for (const auto& [text, glyph] : texts) {
      SCOPED_TRACE(text + " at " + std::to_string(edge.Y));
      Framebuffer frame;
      DrawText(frame, 8, edge.Y, text, 7);
      long expectedCount = 0;
      for (int c = 0; c < GlyphSize; ++c) {
        const bool on = ((*glyph)[static_cast<std::size_t>(edge.GlyphRow)] & (0x80 >> c)) != 0;
        EXPECT_EQ(frame.Row(edge.ScreenRow)[8 + c], on ? 7 : 0) << c;
        expectedCount += on;
      }
      // Counts the whole frame; with the row already compared, an equal count means nothing was
      // painted elsewhere.
      EXPECT_EQ(std::count(frame.Pixels.begin(), frame.Pixels.end(), 7), expectedCount);
      lit += static_cast<int>(expectedCount);
    }
    // The row compared holds pixels at both edges.
    EXPECT_GT(lit, 0) << edge.Y;
  }
}
