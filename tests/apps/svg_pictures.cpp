/*
 * Compares the two picture formats a program writes. One headless run on a copied example graph
 * produces a PNG, an SVG and a log of the graphics calls; the SVG is then rendered to a second
 * PNG, and the two are compared pixel by pixel with the help of the log.
 */
#include "support/ProgramRun.h"
#include "support/SvgRendering.h"

namespace {

struct SvgCase {
  std::string Program;
  std::string Graph;
  // The share of equal pixels asked of the comparison, from 0 to 1; treemap_relief is given a
  // lower one than the rest.
  double LeastShare;
  friend void PrintTo(const SvgCase& c, std::ostream* out) { *out << c.Program << " " << c.Graph; }
};

class SvgOfARun : public ProgramTest, public testing::WithParamInterface<SvgCase> {};

// The SVG of a headless run, rendered by a real SVG renderer, shows the
// PNG of the same run outside the texts.
TEST_P(SvgOfARun, RendersLikeThePngOfTheSameRun) {
  const SvgCase& c = GetParam();
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/" + c.Graph + ".gra",
                             GraphDir() + c.Graph + ".gra");
  const std::string png = WorkFile("picture.png");
  const std::string svg = WorkFile("picture.svg");
  const std::string log = WorkFile("calls.log");
  // All three files come from a single run, so a difference between the pictures cannot come from
  // two runs behaving differently.
  const ProgramResult result =
      Run(c.Program, "m" + c.Graph + "\nk\nc1",
          "--headless --png '" + png + "' --svg='" + svg + "' --graphics-log '" + log + "'");
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(XmlProblem(svg), "");

  const std::string rendered = WorkFile("rendered.png");
  // An empty string means success; without a rendered file there would be nothing to compare.
  ASSERT_EQ(RenderSvg(svg, rendered), "");
  const Agreement agreement =
      ExpectPicturesAgree(ReadPng(rendered), ReadPng(png), ReadWhole(log), c.LeastShare);
  RecordProperty("EqualPixels", std::to_string(agreement.Equal));
  RecordProperty("ComparedPixels", std::to_string(agreement.Compared));
}

// Tests are named by program alone, so a program can appear only once here: GoogleTest rejects
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Programs, SvgOfARun,
                         testing::Values(SvgCase{"treemap", "city_roads", 0.99},
                                         SvgCase{"treemap80", "airports", 0.99},
                                         SvgCase{"treemap_plain", "city_roads", 0.99},
                                         SvgCase{"treemap_heat", "city_roads", 0.99},
                                         SvgCase{"treemap_relief", "city_roads", 0.95},
                                         SvgCase{"treemap_probe6", "city_roads", 0.99},
                                         SvgCase{"treemap_probe3", "city_roads", 0.99}),
                         [](const auto& info) { return info.param.Program; });

}  // namespace
