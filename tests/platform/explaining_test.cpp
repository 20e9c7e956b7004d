/*
 * Checks four things that help a reader understand a picture: palettes, cut texts, SVG tooltips
 * and the options that ask for them. The palette tests turn each RGB colour into linear light,
 * then into lightness or a contrast ratio, and compare neighbours or pairs. The tooltip tests send
 * drawing calls through the screen classes and search the finished SVG document. The option tests
 * parse whole command lines and compare the exit status, the first line on stderr and the parsed
 * fields.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/SvgPicture.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/Options.h"

namespace {

// Takes one channel, by a shift of 16 for red, 8 for green or 0 for blue, and undoes the sRGB
// curve. Channel value 128 is 0.502 of full scale but only about 0.216 of the light.
double Linear(std::uint32_t rgb, int shift) {
  const double c = ((rgb >> shift) & 0xFF) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L* of a colour's relative luminance.
double LightnessOfLuminance(double y) {
  // The two branches meet at the threshold: for y = 216/24389 the cube root is 6/29, so 116 * 6/29
  // - 16 = 8, and the straight line gives 216/27 = 8 as well.
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

double Lightness(std::uint32_t rgb) {
  return LightnessOfLuminance(0.2126 * Linear(rgb, 16) + 0.7152 * Linear(rgb, 8) +
                              0.0722 * Linear(rgb, 0));
}

// The lightness a reader without green cones sees (Vienot, Brettel and
// Mollon 1999): red and green merge into their weighted mean.
double DeuteranopeLightness(std::uint32_t rgb) {
  // The two weights add up to 1, and the red and green terms of blue below cancel out for equal
  // channels, so a grey keeps its ordinary lightness.
  const double redGreen = 0.29275 * Linear(rgb, 16) + 0.70725 * Linear(rgb, 8);
  const double blue = -0.02234 * Linear(rgb, 16) + 0.02234 * Linear(rgb, 8) + Linear(rgb, 0);
  return LightnessOfLuminance(0.2126 * redGreen + 0.7152 * redGreen + 0.0722 * blue);
}

TEST(Palettes, RiseInLightnessFromBlack) {
  EXPECT_EQ(PaletteOf(PaletteChoice::Ega), PaletteRgb);
  for (const PaletteChoice choice :
       {PaletteChoice::Gray, PaletteChoice::Viridis, PaletteChoice::Cividis}) {
    const PaletteTable& colours = PaletteOf(choice);
    EXPECT_EQ(colours[0], 0u);
    // Each colour must be more than 2 units of L* above the one before it, so a higher index reads
    // as lighter even next to its neighbour. Colour 0 is black with lightness 0, so colour 1 must
    // lie above 2.
    for (std::size_t c = 1; c < colours.size(); ++c) {
      EXPECT_GT(Lightness(colours[c]), Lightness(colours[c - 1]) + 2)
          << "palette " << static_cast<int>(choice) << " colour " << c;
    }
  }
  // The default one does not: green 2 is lighter than red 4.
  EXPECT_GT(Lightness(PaletteRgb[2]), Lightness(PaletteRgb[4]));
}

double Luminance(std::uint32_t rgb) {
  return 0.2126 * Linear(rgb, 16) + 0.7152 * Linear(rgb, 8) + 0.0722 * Linear(rgb, 0);
}

// The contrast ratio of two colours, lighter over darker, each luminance
// raised by the 0.05 of the light a screen reflects.
double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a) + 0.05;
  const double lb = Luminance(b) + 0.05;
  // Larger over smaller makes the order of the arguments irrelevant and the result at least 1.
  // White on black gives 1.05 / 0.05 = 21.
  return std::max(la, lb) / std::min(la, lb);
}

// A palette added to PaletteChoice is tested for text contrast only once it is listed here too.
constexpr PaletteChoice EveryPalette[] = {PaletteChoice::Ega, PaletteChoice::Gray,
                                          PaletteChoice::Viridis, PaletteChoice::Cividis,
                                          PaletteChoice::Distinct};

// A fitted name and a legend row are the highest colour on colour 0.
TEST(Palettes, TextsStandOnTheirBackingBoxAtLeastFourAndAHalfToOne) {
  for (const PaletteChoice choice : EveryPalette) {
    const PaletteTable& colours = PaletteOf(choice);
    EXPECT_GE(Contrast(colours[15], colours[0]), 4.5) << static_cast<int>(choice);
  }
}

// The colours the distinct styles use: Okabe and Ito's, each of its own,
// none near the black background.
TEST(Palettes, TheDistinctColoursOfTheNodesStandApart) {
  const PaletteTable& colours = PaletteOf(PaletteChoice::Distinct);
  EXPECT_EQ(colours[0], 0u);
  EXPECT_EQ(colours[15], 0xFFFFFFu);
  for (std::size_t c = 1; c <= 8; ++c) {
    EXPECT_GE(Contrast(colours[c], colours[0]), 3.0) << c;
    // Comparing only with lower indices meets each pair once.
    for (std::size_t d = 1; d < c; ++d) EXPECT_NE(colours[c], colours[d]) << c << " " << d;
  }
  // Two fixed entries pin the order of the table, which the pairwise checks above would not notice
  // changing.
  EXPECT_EQ(colours[1], 0xE69F00u);  // orange
  EXPECT_EQ(colours[5], 0x0072B2u);  // blue
}

TEST(Palettes, CividisStillRisesWithoutRedAndGreen) {
  const PaletteTable& colours = PaletteOf(PaletteChoice::Cividis);
  for (std::size_t c = 1; c < colours.size(); ++c) {
    // The same margin of 2 as for ordinary sight, now on the simulated lightness.
    EXPECT_GT(DeuteranopeLightness(colours[c]), DeuteranopeLightness(colours[c - 1]) + 2) << c;
  }
}

TEST(CutToColumns, KeepsWhatFitsAndMarksTheCut) {
  struct Case {
    std::string Text;
    int Columns;
    std::string Cut;
  };
  // The mark takes one of the columns: "Grenoble" needs 8, so with 7 it keeps six letters and the
  // tilde. One column leaves only the mark, none leaves nothing.
  const std::vector<Case> cases = {
      {"Grenoble", 8, "Grenoble"},
      {"Grenoble", 7, "Grenob~"},
      {"Grenoble", 1, "~"},
      {"Grenoble", 0, ""},
      {"", 3, ""},
      // A character is one cell, whatever its bytes.
      {"\xc3\x89vian-les-Bains", 4, "\xc3\x89vi~"},
      {"\xc3\x89vian", 5, "\xc3\x89vian"},
      // Bytes that are no UTF-8 count one cell each.
      {"\xe9vian-les", 4, "\xe9vi~"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutToColumns(c.Text, c.Columns), c.Cut) << c.Text;
}

PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// What is drawn for one node forms one titled group; notes are escaped as
// XML text, and neither the log nor the pixels know of them.
TEST(SvgTooltips, GroupWhatIsDrawnForANodeUnderItsNote) {
  FileFailures failures{"test"};
  // The sink lambda holds this string by reference, so it has to be declared before screen and
  // outlive it.
  std::string log;
  auto* framebuffer = new FramebufferGraphics;
  auto svg =
      std::make_unique<SvgPicture>(std::unique_ptr<Screen>(framebuffer), std::nullopt, failures);
  // Taken before the move below, which leaves svg null. The document is read through this pointer
  // while screen is still alive.
  SvgPicture* picture = svg.get();
  CallLog screen(std::move(svg), [&log](std::string_view line) {
    log += line;
    log += '\n';
  });
  const std::array<PolyPoint, 4> square{P(10, 10), P(40, 10), P(40, 40), P(10, 40)};
  // The note mixes XML's special characters with a lone byte \xe9, which is not UTF-8 and must
  // come out as the replacement character, and a valid two-byte letter, which must stay as it is.
  screen.SetDrawnNode({1, "A & <B> \xe9 \xc3\xa9"});
  screen.FillPoly(square);
  screen.OutTextXY(12, 20, "A");
  screen.SetDrawnNode({2, "C"});
  screen.FillEllipse(100, 100, 20, 20);
  // An empty node ends the group, so the text that follows stands outside any title.
  screen.SetDrawnNode({});
  screen.OutTextXY(200, 200, "free");

  EXPECT_EQ(log.find("Drawn"), std::string::npos);
  EXPECT_EQ(log,
            "FillPoly 4 10 10 40 10 40 40 10 40\nOutTextXY 12 20 A\nFillEllipse 100 100 20 20\n"
            "OutTextXY 200 200 free\n");
  const std::string document = picture->Document();
  const std::size_t first = document.find("<g><title>A &amp; &lt;B&gt; \uFFFD \xc3\xa9</title>\n");
  // The pattern starts with the closing tag, so it also proves that the first node's group ends
  // right before the second begins.
  const std::size_t second = document.find("</g>\n<g><title>C</title>\n<ellipse");
  const std::size_t free = document.find("</g>\n<text x=\"200\"");
  // These stop the test on a missing piece, since npos is the largest size_t and would make the
  // order checks below meaningless.
  ASSERT_NE(first, std::string::npos) << document;
  ASSERT_NE(second, std::string::npos) << document;
  ASSERT_NE(free, std::string::npos) << document;
  EXPECT_LT(first, document.find("<polygon"));
  EXPECT_LT(document.find(">A</text>"), second);
  EXPECT_LT(second, free);
}

// Two nodes under the same note stay two groups, as two notes would make
// them, and one node's calls under a repeated note stay one.
TEST(SvgTooltips, ANewNodeStartsAGroupEvenUnderTheSameNote) {
  FileFailures failures{"test"};
  SvgPicture picture(std::make_unique<FramebufferGraphics>(), std::nullopt, failures);
  const std::array<PolyPoint, 4> square{P(10, 10), P(40, 10), P(40, 40), P(10, 40)};
  picture.SetDrawnNode({1, "same"});
  picture.FillPoly(square);
  // Number and note both repeat, so this call must not open a new group.
  picture.SetDrawnNode({1, "same"});
  picture.FillEllipse(100, 100, 20, 20);
  picture.SetDrawnNode({2, "same"});
  picture.FillEllipse(200, 100, 20, 20);
  const std::string document = picture.Document();
  EXPECT_NE(document.find("<g><title>same</title>\n<g stroke"), std::string::npos) << document;
  // The closing tag here ends the polygon's inner stroke group, not the titled one: the ellipse
  // follows with no new title. Its centre 100 is written as 100.5, the middle of the pixel.
  EXPECT_NE(document.find("/></g>\n<ellipse cx=\"100.5\""), std::string::npos) << document;
  // Only the node's number differs from the call before, and that alone has to close the group and
  // repeat the title.
  EXPECT_NE(document.find("</g>\n<g><title>same</title>\n<ellipse cx=\"200.5\""), std::string::npos)
      << document;
}

// Words leaves out the program's name, which the test puts in front. Refusal is the first line on
// stderr with its line end, or empty when the words parse.
struct OptionCase {
  std::vector<std::string> Words;
  std::string Program;
  int Status;  // 0: parsed
  std::string Refusal;
};

TEST(ExplainingOptions, ParseAndGoOnlyToTheProgramsThatDrawThem) {
  // Values come both as a separate word and after an equals sign, so both spellings are covered
  // for accepted and refused options.
  const std::vector<OptionCase> cases = {
      {{"--legend", "--labels", "fit", "--palette=viridis"}, "treemap", 0, ""},
      {{"--key", "--legend"}, "treemap_heat", 0, ""},
      {{"--fit"}, "treemap_relief", 0, ""},
      {{"--palette", "sepia"},
       "treemap",
       2,
       "treemap: --palette takes ega, gray, viridis, cividis or distinct, not sepia\n"},
      {{"--labels", "all"}, "treemap_plain", 2, "treemap_plain: --labels takes fit, not all\n"},
      {{"--labels=fit"},
       "treemap_heat",
       2,
       "treemap_heat: --labels is for treemap, treemap80 and treemap_plain\n"},
      {{"--key"}, "treemap", 2, "treemap: --key is for treemap_heat\n"},
      {{"--fit"}, "treemap_probe6", 2, "treemap_probe6: --fit is for treemap_relief\n"},
  };
  for (const OptionCase& c : cases) {
    std::vector<std::string> words{c.Program};
    words.insert(words.end(), c.Words.begin(), c.Words.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must not grow or change after this.
    for (std::string& word : words) argv.push_back(word.data());
    // Ends the array with a null as main's argv does; the count passed on is words.size(), which
    // leaves it out.
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    // The picture options of the programs, as their traits give them.
    const ProgramUsage usage{
        .Takes = {.Labels = c.Program == "treemap" || c.Program == "treemap_plain",
                  .Key = c.Program == "treemap_heat",
                  .Fit = c.Program == "treemap_relief"},
        .Takers = {"treemap, treemap80 and treemap_plain", "treemap_heat", "treemap_relief"}};
    const ParsedOptions parsed =
        ParseOptions(static_cast<int>(words.size()), argv.data(), c.Program, usage);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parsed.ExitStatus, c.Status) << words[1];
    // Compares just the first line. With nothing on stderr, find gives npos, npos + 1 wraps to 0,
    // and the empty piece matches an empty Refusal.
    EXPECT_EQ(err.substr(0, err.find('\n') + 1), c.Refusal) << words[1];
    if (c.Status != 0) continue;
    // Has to hold before the dereference below.
    ASSERT_TRUE(parsed.Parsed);
    const PictureOptions& picture = parsed.Parsed->Picture;
    // The heat case names --legend as its second word, so the first word alone would miss it.
    EXPECT_EQ(picture.Legend, c.Words[0] == "--legend" || c.Program == "treemap_heat");
    EXPECT_EQ(picture.FitLabels, c.Program == "treemap");
    EXPECT_EQ(picture.Key, c.Program == "treemap_heat");
    EXPECT_EQ(picture.Fit, c.Program == "treemap_relief");
    // Only the treemap case that parses names a palette; the others must keep Ega as the default.
    EXPECT_EQ(parsed.Parsed->Palette,
              c.Program == "treemap" ? PaletteChoice::Viridis : PaletteChoice::Ega);
  }
}

}  // namespace
