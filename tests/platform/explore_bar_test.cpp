#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/window/BarFont.h"
#include "platform/window/ExploreBar.h"

// The bar below the explore window's picture: its 16-pixel font, how a text
// is fitted to its line, the trail of origins, and the pixels drawn.

namespace {

// A glyph line of the hex font: width 8 or 16, every row the same byte(s).
std::string HexLine(const std::string& codePoint, int width, const std::string& row) {
  std::string line = codePoint + ":";
  for (int i = 0; i < 16; ++i) line += row;
  EXPECT_EQ(line.size(), codePoint.size() + 1 + static_cast<std::size_t>(width * 16 / 4));
  return line;
}

// A font of three glyphs: 'x' a full column, U+4E2D wide, U+00FC absent.
BarFont SmallFont() {
  return ParseHexFont(HexLine("0078", 8, "FF") + "\n" + HexLine("4E2D", 16, "8001") + "\n");
}

}  // namespace

TEST(BarFont, ParsesGoodLinesAndLeavesOutTheRest) {
  const std::string good8 = HexLine("0041", 8, "18");
  const std::string good16 = HexLine("4E2D", 16, "0180");
  const std::string text = good16 + "\n" +                    // out of order
                           good8 + "\r\n" +                   // a line end of two bytes
                           HexLine("0041", 8, "FF") + "\n" +  // a second 'A': the first counts
                           "0042:0011\n" +                    // short
                           "0043:" + std::string(31, '0') + "G\n" +   // not hex
                           "0044:" + std::string(48, '0') + "\n" +    // neither 32 nor 64
                           ":" + std::string(32, '0') + "\n" +        // no code point
                           "110000:" + std::string(32, '0') + "\n" +  // beyond Unicode
                           "0045" + std::string(32, '0') + "\n" +     // no colon
                           "\n" + HexLine("0046", 8, "01");           // no final line end
  const BarFont font = ParseHexFont(text);
  ASSERT_EQ(font.Entries.size(), 3u);
  const std::optional<BarGlyph> a = FindGlyph(font, U'A');
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Width, 8);
  EXPECT_EQ(a->Rows[0], 0x18);
  EXPECT_EQ(a->Rows[15], 0x18);
  const std::optional<BarGlyph> wide = FindGlyph(font, U'\u4E2D');
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Width, 16);
  EXPECT_EQ(wide->Rows[0], 0x01);
  EXPECT_EQ(wide->Rows[31], 0x80);
  EXPECT_TRUE(FindGlyph(font, U'F'));
  for (const char32_t missing : {U'B', U'C', U'D', U'E', U'\0'}) {
    EXPECT_FALSE(FindGlyph(font, missing)) << static_cast<int>(missing);
  }
  EXPECT_TRUE(LoadHexFont("/nonexistent/font.hex").Entries.empty());
}

// The system's font covers what the bar draws: Latin, Greek, Cyrillic and
// the path separator in one column, CJK and Hangul in two.
TEST(BarFont, TheSystemFontCoversThePlane) {
  const BarFont font = LoadHexFont(BarFontFile);
  ASSERT_GT(font.Entries.size(), 50000u) << BarFontFile << " (Debian: unifont)";
  for (const char32_t narrow : {U'A', U'\u00FC', U'\u0398', U'\u0416', U'\u203A', U'\u2026'}) {
    const std::optional<BarGlyph> glyph = FindGlyph(font, narrow);
    ASSERT_TRUE(glyph) << static_cast<int>(narrow);
    EXPECT_EQ(glyph->Width, 8) << static_cast<int>(narrow);
  }
  for (const char32_t wide : {U'\u4E2D', U'\uD55C'}) {
    const std::optional<BarGlyph> glyph = FindGlyph(font, wide);
    ASSERT_TRUE(glyph) << static_cast<int>(wide);
    EXPECT_EQ(glyph->Width, 16) << static_cast<int>(wide);
  }
}

TEST(ExploreBar, AWideCharacterTakesTwoColumns) {
  const BarFont font = SmallFont();
  EXPECT_EQ(BarTextColumns("x\u4E2D\u00FC", font), 4);
  EXPECT_EQ(BarTextColumns("x\u4E2D\u00FC", {}), 3);
  // A text that is not UTF-8 takes a column a byte.
  EXPECT_EQ(BarTextColumns("\xFF\xFEx", font), 3);
  // Forty wide characters do not fit the line that holds forty narrow ones.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "\u4E2D";
  EXPECT_NE(FitBarLine(wide, font), wide);
  EXPECT_EQ(FitBarLine(std::string(BarLineColumns, 'x'), font), std::string(BarLineColumns, 'x'));
}

// A text too long for its line gives up the middle of its path, then what
// follows its last break between items, never a piece of a name or number.
TEST(ExploreBar, ALongTextKeepsThePathsEndsThenBreaksBetweenItems) {
  const std::string shares = "   58 = 36.5 % of Chambery's 159, 3.2 % of Lyon's 396";
  struct Case {
    std::string Text;
    std::string Shown;
  } cases[] = {
      {"Lyon \u203a Vienne" + shares, "Lyon \u203a Vienne" + shares},
      {"Lyon \u203a Chambery \u203a Valence \u203a Grenoble" + shares,
       "Lyon \u203a \u2026 \u203a Grenoble" + shares},
      {"Lyon \u203a Saint-Etienne \u203a Clermont-Ferrand \u203a Grenoble \u203a Valence",
       "Lyon \u203a Saint-Etienne \u203a Clermont-Ferrand \u203a Grenoble \u203a Valence"},
      // Only the first and the last items left, the shares give way at a
      // comma's blank.
      {std::string(30, 'a') + " \u203a " + std::string(10, 'b') + " \u203a " + std::string(5, 'c') +
           shares,
       std::string(30, 'a') + " \u203a \u2026 \u203a " + std::string(5, 'c') +
           "   58 = 36.5 % of Chambery's 159, ~"},
      // No blank at all: cut where the line ends.
      {std::string(100, 'x'), std::string(BarLineColumns - 2, 'x') + "~"},
      {"origin: " + std::string(90, 'y'), "origin: ~"},
  };
  for (const Case& c : cases) {
    const std::string shown = FitBarLine(c.Text, {});
    EXPECT_EQ(shown, c.Shown) << c.Text;
    EXPECT_LE(BarTextColumns(shown, {}), BarLineColumns) << c.Text;
  }
}

TEST(ExploreBar, ALongTrailKeepsItsEndAndTheCurrentOrigin) {
  EXPECT_EQ(FitTrail({}, 0, {}), "");
  EXPECT_EQ(FitTrail({"Lyon"}, 0, {}), "[Lyon]");
  EXPECT_EQ(FitTrail({"Lyon", "Vienne", "Valence"}, 1, {}), "Lyon \u203a [Vienne] \u203a Valence");
  std::vector<std::string> long_;
  for (int i = 0; i < 30; ++i) long_.push_back("Town" + std::to_string(i));
  const std::string end = FitTrail(long_, 29, {});
  EXPECT_TRUE(end.starts_with("\u2026 \u203a Town")) << end;
  EXPECT_TRUE(end.ends_with("Town28 \u203a [Town29]")) << end;
  EXPECT_LE(BarTextColumns(end, {}), BarLineColumns);
  // Back at the first origin, the trail's beginning shows.
  const std::string first = FitTrail(long_, 0, {});
  EXPECT_TRUE(first.starts_with("[Town0] \u203a Town1")) << first;
  EXPECT_TRUE(first.ends_with(" \u203a \u2026")) << first;
  const std::string middle = FitTrail(long_, 15, {});
  EXPECT_NE(middle.find("[Town15]"), std::string::npos) << middle;
  EXPECT_LE(BarTextColumns(middle, {}), BarLineColumns);
}

// The font's glyphs, 16 rows high, and a wide one over two columns; a
// character the font lacks in the picture's glyph, each row twice.
TEST(ExploreBar, TheBarDrawsTheFontsGlyphsAndThePicturesForTheRest) {
  Framebuffer picture;
  std::vector<std::uint8_t> shown;
  ExploreLayer layer;
  layer.Bar = "x\u4E2D\u00FC";
  ComposeExploreFrame(picture, layer, SmallFont(), shown);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(ScreenWidth * (ScreenHeight + BarHeight)));
  const auto at = [&shown](int x, int y) { return shown[static_cast<std::size_t>(y * 640 + x)]; };
  const int top = ScreenHeight + 2;
  for (int row = 0; row < 16; ++row) {
    for (int x = 4; x < 12; ++x) EXPECT_EQ(at(x, top + row), BarInk) << x << "," << row;
    // The wide glyph's two ends, its middle empty.
    EXPECT_EQ(at(12, top + row), BarInk);
    EXPECT_EQ(at(27, top + row), BarInk);
    EXPECT_EQ(at(20, top + row), BarBackground);
  }
  const std::array<std::uint8_t, GlyphSize>& small = CharacterGlyph(U'\u00FC');
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (small[static_cast<std::size_t>(row / 2)] & (0x80 >> column)) != 0;
      EXPECT_EQ(at(28 + column, top + row), set ? BarInk : BarBackground) << column << "," << row;
    }
  }
  // Nothing on the trail's line without a trail.
  for (int x = 0; x < ScreenWidth; ++x) EXPECT_EQ(at(x, top + 20), BarBackground);
}

// A disc's outline is a circle of the highlight's ink: the same in all
// eight octants, through the four points a radius from the centre, and cut
// off at the screen's edge.
TEST(ExploreBar, ACircleOutlineIsWholeAndSymmetric) {
  Framebuffer picture;
  std::vector<std::uint8_t> shown;
  ExploreLayer layer;
  layer.Highlight = {Outline::Circle, 100, 120, 23, 23};
  layer.Also = {{Outline::Circle, 3, 476, 9, 9}};
  ComposeExploreFrame(picture, layer, SmallFont(), shown);
  const auto inked = [&shown](int x, int y) {
    return shown[static_cast<std::size_t>(y * 640 + x)] == HighlightInk;
  };
  int ink = 0;
  for (int dy = -23; dy <= 23; ++dy) {
    for (int dx = -23; dx <= 23; ++dx) {
      const bool here = inked(100 + dx, 120 + dy);
      ink += here ? 1 : 0;
      EXPECT_EQ(inked(100 - dx, 120 + dy), here) << dx << "," << dy;
      EXPECT_EQ(inked(100 + dx, 120 - dy), here) << dx << "," << dy;
      EXPECT_EQ(inked(100 + dy, 120 + dx), here) << dx << "," << dy;
    }
  }
  for (const auto& [x, y] : {std::pair{123, 120}, {77, 120}, {100, 143}, {100, 97}}) {
    EXPECT_TRUE(inked(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(inked(100, 120));
  EXPECT_GT(ink, 100);
  // The part of the second circle on the screen.
  EXPECT_TRUE(inked(12, 476));
  EXPECT_TRUE(inked(3, 467));
  EXPECT_FALSE(inked(3, 476));
}
