#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/SvgPicture.h"
#include "platform/system/Utf8.h"
#include "platform/window/Screen.h"
#include "support/ProgramRun.h"
#include "support/SvgRendering.h"

namespace {

PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

// A headless screen with its SVG kept beside it, in a folder of the test's
// own for the files the renderer reads and writes.
class SvgBeside : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "svg-picture-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    frame_ = new FramebufferGraphics;
    svg_ = std::make_unique<SvgPicture>(std::unique_ptr<Screen>(frame_), std::nullopt, failures_);
    int driver = Detect, mode = 0;
    svg_->InitGraph(driver, mode, " ");
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  // The pixels where the rendered SVG differs from the framebuffer, as
  // "x,y framebuffer rendered" words; the renderer's complaint when it
  // cannot render.
  std::vector<std::string> Differences() {
    const std::string svgFile = (dir_ / "picture.svg").string();
    const std::string rendered = (dir_ / "rendered.png").string();
    std::ofstream(svgFile, std::ios::binary) << svg_->Document();
    const std::string problem = XmlProblem(svgFile);
    if (!problem.empty()) return {problem};
    const std::string error = RenderSvg(svgFile, rendered);
    if (!error.empty()) return {error};
    const RgbPicture seen = ReadPng(rendered);
    if (!seen.Error.empty()) return {seen.Error};
    std::vector<std::string> differences;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
      const std::uint32_t expected = PaletteRgb[frame_->Pixels().Pixels[i]];
      if (seen.Pixels[i] == expected) continue;
      char word[64];
      std::snprintf(word, sizeof word, "%d,%d %06x %06x", i % ScreenWidth, i / ScreenWidth,
                    static_cast<unsigned>(expected), static_cast<unsigned>(seen.Pixels[i]));
      differences.push_back(word);
    }
    return differences;
  }

  int LitPixels() const {
    const auto& pixels = frame_->Pixels().Pixels;
    return static_cast<int>(pixels.size() - std::count(pixels.begin(), pixels.end(), 0));
  }

  std::filesystem::path dir_;
  FileFailures failures_{"treemap"};
  FramebufferGraphics* frame_ = nullptr;
  std::unique_ptr<SvgPicture> svg_;
};

std::string FirstFew(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size() && i < 20; ++i) text += words[i] + "\n";
  return text;
}

// The polygons of the views and the shapes a polygon's corners can take,
// drawn by a real SVG renderer: pixel for pixel the framebuffer's.
TEST_F(SvgBeside, PolygonsRenderAsTheFramebufferDrawsThem) {
  // Rectangles in every pattern, not aligned to the 8-pixel tiles, so a
  // tile placed anywhere but at the screen's origin shows.
  for (int pattern = 0; pattern < 12; ++pattern) {
    svg_->SetColor(pattern + 3);
    svg_->SetFillStyle(pattern, pattern + 2);
    const int x = 3 + 50 * pattern, y = 5 + pattern % 3;
    const std::array<PolyPoint, 4> block{P(x, y), P(x + 41, y), P(x + 41, y + 37), P(x, y + 37)};
    svg_->FillPoly(block);
  }
  svg_->SetColor(15);
  svg_->SetFillStyle(SolidFill, 0);
  // A relief's thin, tall triangle: its long edges run less than a pixel
  // apart for a hundred rows.
  const std::array<PolyPoint, 3> sliver{P(308, 66), P(310, 214), P(307, 214)};
  svg_->FillPoly(sliver);
  svg_->SetFillStyle(HatchFill, 12);
  // Edges of many slopes, some passing half way between two pixels.
  const std::array<PolyPoint, 3> slanted{P(120, 70), P(180, 95), P(131, 140)};
  svg_->FillPoly(slanted);
  const std::array<PolyPoint, 4> kite{P(200, 100), P(240, 80), P(230, 140), P(190, 150)};
  svg_->FillPoly(kite);
  // Slopes of a half pass half way between two pixels at every other
  // step; the framebuffer's line then takes the pixel towards its end, so
  // the two ways round differ.
  const std::array<PolyPoint, 3> halves{P(340, 60), P(380, 80), P(340, 100)};
  svg_->FillPoly(halves);
  const std::array<PolyPoint, 3> halvesBack{P(400, 100), P(440, 80), P(400, 60)};
  svg_->FillPoly(halvesBack);
  const std::array<PolyPoint, 3> steepHalves{P(460, 60), P(480, 100), P(500, 60)};
  svg_->FillPoly(steepHalves);
  const std::array<PolyPoint, 3> steepHalvesBack{P(560, 60), P(540, 100), P(520, 60)};
  svg_->FillPoly(steepHalvesBack);
  // Shapes without an inside: their outline alone.
  const std::array<PolyPoint, 4> row{P(250, 70), P(290, 70), P(270, 70), P(260, 70)};
  svg_->FillPoly(row);
  const std::array<PolyPoint, 3> column{P(300, 70), P(300, 90), P(300, 80)};
  svg_->FillPoly(column);
  const std::array<PolyPoint, 3> dot{P(320, 70), P(320, 70), P(320, 70)};
  svg_->FillPoly(dot);
  // Partly off the screen.
  const std::array<PolyPoint, 4> corner{P(600, 440), P(700, 440), P(700, 500), P(600, 500)};
  svg_->FillPoly(corner);
  const std::vector<std::string> differences = Differences();
  EXPECT_TRUE(differences.empty()) << differences.size() << " pixels differ:\n"
                                   << FirstFew(differences);
}

// A relief: rows of small triangles filled in the background colour, each
// hiding the outlines behind it, over a block drawn before them and under
// and over a block drawn between two of their runs. Only the visible pixels are
// written, one path per colour, and they render as the framebuffer's. Without
// the first block the background colour of the second run still hides the
// block drawn before it.
TEST_F(SvgBeside, AReliefsTrianglesAreWrittenAsTheirVisiblePixels) {
  const auto mesh = [this](int top, int color) {
    for (int w = 30; w >= 1; --w) {
      for (int a = 1; a <= 40; ++a) {
        const int lift = (a * w * 7) % 11;
        const PolyPoint back{static_cast<std::int16_t>(100 + 7 * a + 3 * w),
                             static_cast<std::int16_t>(top + 250 - 5 * w - lift)};
        const PolyPoint front{static_cast<std::int16_t>(back.X + 7), back.Y};
        const PolyPoint below{static_cast<std::int16_t>(back.X - 3),
                              static_cast<std::int16_t>(back.Y + 5 + lift % 3)};
        const std::array<PolyPoint, 3> first{back, front, below};
        svg_->SetColor(color);
        svg_->SetFillStyle(SolidFill, 0);
        svg_->FillPoly(first);
      }
    }
  };
  for (const bool blockFirst : {true, false}) {
    SCOPED_TRACE(blockFirst ? "a block first" : "the relief first");
    svg_->ClearViewPort();
    if (blockFirst) {
      svg_->SetFillStyle(LineFill, 4);
      const std::array<PolyPoint, 4> block{P(200, 150), P(420, 150), P(420, 260), P(200, 260)};
      svg_->FillPoly(block);
    }
    mesh(0, 3);
    svg_->SetColor(15);
    svg_->SetFillStyle(HatchFill, 13);
    const std::array<PolyPoint, 4> between{P(150, 180), P(330, 180), P(330, 230), P(150, 230)};
    svg_->FillPoly(between);
    mesh(40, 10);
    // The blocks alone are polygons.
    const std::string document = svg_->Document();
    EXPECT_EQ(Count(document, "<polygon"), blockFirst ? 2u : 1u);
    EXPECT_LE(svg_->ElementCount(), 20u);
    const std::vector<std::string> differences = Differences();
    EXPECT_TRUE(differences.empty()) << differences.size() << " pixels differ:\n"
                                     << FirstFew(differences);
  }
}

// A disc's outline is a pixel wide along the rows and columns and thinner
// on its diagonals, which one stroke width cannot follow everywhere.
TEST_F(SvgBeside, EllipsesRenderAlmostAsTheFramebufferDrawsThem) {
  // Solid, so that every pixel an ellipse covers is lit.
  svg_->SetColor(14);
  svg_->SetFillStyle(SolidFill, 9);
  for (int r = 1; r <= 12; ++r) svg_->FillEllipse(20 + 40 * r, 30, r, r);
  svg_->FillEllipse(100, 150, 60, 60);
  svg_->FillEllipse(300, 150, 90, 40);
  svg_->FillEllipse(-32000, 300, 32100, 30);
  const std::vector<std::string> differences = Differences();
  EXPECT_LE(differences.size(), LitPixels() / 100u)
      << differences.size() << " of " << LitPixels() << " pixels differ:\n"
      << FirstFew(differences);

  // Flat ellipses are all outline: exactly one row or column.
  svg_->ClearViewPort();
  svg_->FillEllipse(400, 250, 0, 20);
  svg_->FillEllipse(450, 250, 20, 0);
  svg_->FillEllipse(500, 250, 0, 0);
  const std::vector<std::string> flat = Differences();
  EXPECT_TRUE(flat.empty()) << FirstFew(flat);
}

TEST_F(SvgBeside, KeepsThePictureSinceTheLastClearViewPort) {
  const std::array<PolyPoint, 3> first{P(10, 10), P(50, 10), P(10, 50)};
  svg_->FillPoly(first);
  svg_->ClearViewPort();
  svg_->SetFillStyle(LineFill, 2);
  svg_->FillEllipse(100, 100, 20, 20);
  std::string document = svg_->Document();
  EXPECT_EQ(Count(document, "<polygon"), 0u);
  EXPECT_EQ(Count(document, "<ellipse"), 1u);
  EXPECT_EQ(Count(document, "<pattern"), 1u);

  // A new start is a blank screen in the default colours.
  int driver = Detect, mode = 0;
  svg_->InitGraph(driver, mode, " ");
  svg_->FillPoly(first);
  document = svg_->Document();
  EXPECT_EQ(Count(document, "<ellipse"), 0u);
  EXPECT_EQ(Count(document, "<pattern"), 0u);
  EXPECT_NE(document.find("fill=\"#ffffff\" stroke=\"none\""), std::string::npos);
}

TEST_F(SvgBeside, APatternIsDefinedOnceAndUsedByItsId) {
  const std::array<PolyPoint, 3> a{P(10, 10), P(50, 10), P(10, 50)};
  const std::array<PolyPoint, 3> b{P(60, 10), P(90, 10), P(60, 50)};
  svg_->SetFillStyle(LineFill, 2);
  svg_->FillPoly(a);
  svg_->FillPoly(b);
  svg_->FillEllipse(200, 200, 30, 30);
  svg_->SetFillStyle(LineFill, 3);
  svg_->FillPoly(a);
  svg_->SetFillStyle(42, 4);  // no such pattern: solid, as on the framebuffer
  svg_->FillPoly(b);
  const std::string document = svg_->Document();
  EXPECT_EQ(Count(document, "<pattern"), 2u);
  EXPECT_EQ(Count(document, "<pattern id=\"LineFill-2\" patternUnits=\"userSpaceOnUse\""), 1u);
  EXPECT_EQ(Count(document, "fill=\"url(#LineFill-2)\""), 3u);
  EXPECT_EQ(Count(document, "fill=\"url(#LineFill-3)\""), 1u);
  EXPECT_EQ(Count(document, "fill=\"#aa0000\" stroke=\"none\""), 1u);
}

// The probe programs redraw their panel at every pointer move: the
// picture keeps one copy of what is drawn again, the last.
TEST_F(SvgBeside, AShapeDrawnAgainIsKeptOnceWhereItWasDrawnLast) {
  const std::array<PolyPoint, 4> panel{P(490, 65), P(600, 65), P(600, 190), P(490, 230)};
  for (int move = 0; move < 1000; ++move) {
    svg_->SetColor(0);
    svg_->SetFillStyle(SolidFill, 0);
    svg_->FillPoly(panel);
    svg_->SetColor(15);
    svg_->OutTextXY(500, 70, move % 2 ? "Lyon" : "Vienne");
  }
  EXPECT_EQ(svg_->ElementCount(), 3u);
  const std::string document = svg_->Document();
  const std::size_t vienne = document.find(">Vienne<");
  const std::size_t drawnPanel = document.find("<polygon");
  const std::size_t lyon = document.find(">Lyon<");
  EXPECT_LT(vienne, drawnPanel);
  EXPECT_LT(drawnPanel, lyon);
  EXPECT_NE(lyon, std::string::npos);
}

TEST_F(SvgBeside, TextsAreEscapedAndEveryByteKeepsItsCell) {
  svg_->SetColor(14);
  svg_->OutTextXY(8, 8, " <a & b> \"q\" 'x'");
  svg_->OutTextXY(8, 24, std::string("\x00\x01\t\n\x7f\x80\xe9\xff", 8) + "end");
  svg_->OutTextXY(8, 40, std::string(300, 'w'));
  const std::string document = svg_->Document();
  // In the colour set, as every text.
  EXPECT_NE(document.find(" fill=\"#ffff55\" xml:space=\"preserve\"> &lt;a &amp; b&gt; \"q\" "
                          "'x'</text>"),
            std::string::npos);
  EXPECT_EQ(Count(document, "&#x25A1;"), 8u);
  EXPECT_NE(document.find("&#x25A1;end</text>"), std::string::npos);
  EXPECT_EQ(Count(document, std::string(255, 'w') + "</text>"), 1u);
  EXPECT_EQ(Count(document, std::string(256, 'w')), 0u);
  // Well formed, and rendered without complaint.
  EXPECT_EQ(FirstFew(Differences()).find("rsvg"), std::string::npos);
}

TEST_F(SvgBeside, UtfEightTextsKeepTheirCharactersOneCellEach) {
  // Ελλάδα, Київ, Genève: written as they are, in valid XML.
  svg_->OutTextXY(8, 8, "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1");
  svg_->OutTextXY(8, 24, "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2 Gen\xC3\xA8ve");
  // A C1 control character is a box, as the framebuffer draws it.
  svg_->OutTextXY(8, 40,
                  "a\xC2\x85"
                  "b");
  // 254 bytes of ASCII and a two-byte character: the cut at 255 bytes
  // leaves the character out whole.
  svg_->OutTextXY(8, 56, std::string(254, 'w') + "\xC3\xA8");
  const std::string document = svg_->Document();
  EXPECT_NE(document.find(">\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1</text>"),
            std::string::npos);
  EXPECT_NE(document.find(">\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2 Gen\xC3\xA8ve</text>"),
            std::string::npos);
  EXPECT_NE(document.find(">a&#x25A1;b</text>"), std::string::npos);
  EXPECT_NE(document.find(std::string(254, 'w') + "</text>"), std::string::npos);
  EXPECT_TRUE(IsValidUtf8(document));
  EXPECT_EQ(FirstFew(Differences()).find("rsvg"), std::string::npos);
}

// The renderer's check above allows a few stray pixels, and a text moved
// by one row stays within them; the baseline is pinned here.
TEST_F(SvgBeside, ATextsBaselineIsSevenRowsBelowItsTop) {
  svg_->OutTextXY(180, 335, "Lyon");
  EXPECT_NE(svg_->Document().find("<text x=\"180\" y=\"342\""), std::string::npos);
}

TEST_F(SvgBeside, WhatFallsOffTheScreenLeavesNoElement) {
  const std::array<PolyPoint, 3> left{P(-300, 10), P(-1, 10), P(-1, 400)};
  svg_->FillPoly(left);
  const std::array<PolyPoint, 2> line{P(10, 10), P(100, 100)};
  svg_->FillPoly(line);
  svg_->FillEllipse(100, -31, 30, 30);
  svg_->FillEllipse(700, 100, 59, 5);
  svg_->OutTextXY(10, -8, "above");
  svg_->OutTextXY(-40, 10, "left!");
  svg_->OutTextXY(640, 10, "right");
  svg_->OutTextXY(10, 480, "below");
  svg_->OutTextXY(10, 10, "");
  EXPECT_EQ(svg_->ElementCount(), 0u);
  svg_->OutTextXY(-39, 10, "left!");
  svg_->FillEllipse(100, -30, 30, 30);
  EXPECT_EQ(svg_->ElementCount(), 2u);
}

TEST_F(SvgBeside, TheFileIsWrittenWhenGraphicsCloseAndAFailureIsReported) {
  Options options;
  options.Headless = true;
  options.SvgFile = (dir_ / "picture.svg").string();
  options.GraphicsLog = (dir_ / "calls.log").string();
  FileFailures failures{"treemap"};
  auto screen = MakeScreen(options, "treemap", failures);
  int driver = Detect, mode = 0;
  screen->InitGraph(driver, mode, " ");
  screen->SetFillStyle(WideDotFill, 5);
  screen->FillEllipse(320, 240, 100, 100);
  EXPECT_FALSE(std::filesystem::exists(options.SvgFile));
  screen->CloseGraph();
  EXPECT_EQ(XmlProblem(options.SvgFile), "");
  const std::string document = ReadWhole(options.SvgFile);
  EXPECT_TRUE(document.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_EQ(Count(document, "<ellipse cx=\"320.5\" cy=\"240.5\""), 1u);
  // The log is whole once the screen goes.
  screen.reset();
  EXPECT_NE(ReadWhole(options.GraphicsLog).find("FillEllipse 320 240 100 100\n"),
            std::string::npos);

  // A file that cannot be made is refused when the screen is made, before
  // the run has drawn anything.
  options.SvgFile = (dir_ / "missing" / "picture.svg").string();
  options.GraphicsLog.clear();
  testing::internal::CaptureStderr();
  screen = MakeScreen(options, "treemap", failures);
  EXPECT_EQ(screen, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "treemap: the picture could not be written to " + options.SvgFile +
                ": No such file or directory\n");
  EXPECT_EQ(failures.Failed.size(), 1u);
}

}  // namespace
