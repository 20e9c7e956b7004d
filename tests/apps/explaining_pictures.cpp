#include <regex>

#include "support/ProgramRun.h"
#include "support/SvgRendering.h"

namespace {

// Runs of the programs on examples/city_roads.gra from Lyon, with the
// options that explain a picture.
class ExplainingRun : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                               GraphDir() + "city_roads.gra");
  }
  // A batch run writing NAME.png, NAME.svg and NAME.log.
  ProgramResult Draw(const std::string& program, const std::string& options,
                     const std::string& name) {
    return Run(program, "",
               "--headless --graph city_roads --origin Lyon " + options + " --png '" +
                   WorkFile(name + ".png") + "' --svg '" + WorkFile(name + ".svg") +
                   "' --graphics-log '" + WorkFile(name + ".log") + "'");
  }
  RgbPicture Picture(const std::string& name) const { return ReadPng(WorkFile(name + ".png")); }
  std::string Log(const std::string& name) const { return ReadWhole(WorkFile(name + ".log")); }
};

class LegendOfEveryProgram : public ExplainingRun,
                             public testing::WithParamInterface<std::string> {};

// The legend takes only space that the picture leaves free: the square (or
// disc) is the same pixel for pixel, and the legend's rows are there.
TEST_P(LegendOfEveryProgram, LeavesThePicturesSquareAsItIs) {
  const std::string& program = GetParam();
  ASSERT_EQ(Draw(program, "", "plain").Status, 0);
  const ProgramResult legend = Draw(program, "--legend", "legend");
  ASSERT_EQ(legend.Status, 0) << legend.Err;
  const RgbPicture without = Picture("plain");
  const RgbPicture with = Picture("legend");
  ASSERT_EQ(without.Error + with.Error, "");
  long differing = 0;
  for (int y = 0; y <= 450; ++y) {
    for (int x = 0; x <= 450; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * ScreenWidth + x);
      if (without.Pixels[i] != with.Pixels[i]) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_NE(Log("legend").find("OutTextXY 476 "), std::string::npos);
  EXPECT_NE(Log("legend").find(" 1: Lyon\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, LegendOfEveryProgram,
                         testing::Values("treemap", "treemap_plain", "treemap_probe6",
                                         "treemap_probe3"),
                         [](const auto& info) { return info.param; });

// Saint-Etienne's first-level block is too narrow for its name by the
// specified rules; fitted, it is named, cut with '~'.
TEST_F(ExplainingRun, FittedLabelsNameSaintEtiennesFirstLevelBlock) {
  ASSERT_EQ(Draw("treemap", "", "plain").Status, 0);
  ASSERT_EQ(Draw("treemap", "--labels fit", "fit").Status, 0);
  EXPECT_EQ(Log("plain").find("Saint-Etien"), std::string::npos);
  // The block of level 1 runs from x 108 to 208 in the top half.
  EXPECT_NE(Log("fit").find("FillPoly 4 108 0 208 0 208 225 108 225\n"), std::string::npos);
  EXPECT_TRUE(std::regex_search(Log("fit"), std::regex("\nOutTextXY 1[1-9][0-9] 1[0-9][0-9] "
                                                       "Saint-Etien~\n")))
      << Log("fit");
}

// A palette changes the colours the numbers are shown in, in the PNG and
// the SVG, and nothing that is drawn.
TEST_F(ExplainingRun, APaletteChangesTheColoursAndNotTheDrawing) {
  ASSERT_EQ(Draw("treemap_heat", "", "ega").Status, 0);
  ASSERT_EQ(Draw("treemap_heat", "--palette cividis", "cividis").Status, 0);
  EXPECT_EQ(Log("ega"), Log("cividis"));
  const RgbPicture ega = Picture("ega");
  const RgbPicture cividis = Picture("cividis");
  ASSERT_EQ(ega.Error + cividis.Error, "");
  // The square of the highest value is colour 15: white, then yellow.
  std::size_t white = 0;
  for (std::size_t i = 0; i < ega.Pixels.size(); ++i) {
    if (ega.Pixels[i] == 0xFFFFFF) white = i;
  }
  ASSERT_NE(white, 0u);
  EXPECT_EQ(cividis.Pixels[white], 0xFFEA46u);
  const std::string svg = ReadWhole(WorkFile("cividis.svg"));
  EXPECT_NE(svg.find("#ffea46"), std::string::npos);
  EXPECT_EQ(svg.find("#ffffff"), std::string::npos);

  const ProgramResult unknown = Draw("treemap_heat", "--palette sepia", "none");
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("--palette takes ega, gray, viridis, cividis or distinct, not sepia"),
            std::string::npos);
}

// Every node's relief and the sum fit their panels, 4 x 4 for 12 nodes,
// all on the screen and each named.
TEST_F(ExplainingRun, FittedReliefsStayOnTheScreen) {
  const ProgramResult result = Draw("treemap_relief", "--fit", "fit");
  ASSERT_EQ(result.Status, 0) << result.Err;
  int polygons = 0;
  int names = 0;
  for (const std::string& line : LinesOf(Log("fit"))) {
    if (line.starts_with("OutTextXY ")) ++names;
    if (!line.starts_with("FillPoly ")) continue;
    ++polygons;
    std::istringstream fields(line.substr(9));
    int count = 0;
    fields >> count;
    for (int i = 0; i < count; ++i) {
      int x = -1, y = -1;
      fields >> x >> y;
      ASSERT_TRUE(x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) << line;
    }
  }
  EXPECT_EQ(polygons, 13 * 1922 + 13);
  EXPECT_EQ(names, 13);
  EXPECT_NE(Log("fit").find(" sum\n"), std::string::npos);
}

// The SVG names what each shape stands for, and draws the same picture:
// a renderer shows the PNG outside the texts, with every option.
struct OptionCase {
  std::string Program;
  std::string Options;
  std::string Title;  // the beginning of one of the tooltips
  double LeastShare;
  friend void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.Program << " " << c.Options;
  }
};

class TooltipsOfARun : public ExplainingRun, public testing::WithParamInterface<OptionCase> {};

TEST_P(TooltipsOfARun, NameThePathAndStillRenderLikeThePng) {
  const OptionCase& c = GetParam();
  const ProgramResult result = Draw(c.Program, c.Options, "picture");
  ASSERT_EQ(result.Status, 0) << result.Err;
  const std::string svg = WorkFile("picture.svg");
  EXPECT_EQ(XmlProblem(svg), "");
  EXPECT_NE(ReadWhole(svg).find("<g><title>" + c.Title), std::string::npos);

  ASSERT_EQ(RenderSvg(svg, WorkFile("rendered.png")), "");
  ExpectPicturesAgree(ReadPng(WorkFile("rendered.png")), Picture("picture"), Log("picture"),
                      c.LeastShare);
  RecordProperty("SvgBytes", std::to_string(std::filesystem::file_size(svg)));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TooltipsOfARun,
    testing::Values(
        OptionCase{"treemap", "--legend --labels fit",
                   "Lyon \u203a Saint-Etienne   88 = 22.2 % of Lyon's 396</title>", 0.99},
        OptionCase{"treemap_plain", "--labels fit --palette gray",
                   "Lyon \u203a Vienne   95 = 24.0 % of Lyon's 396</title>", 0.99},
        OptionCase{"treemap_heat", "--key --palette viridis",
                   "cell 13, 20: 0.0126062 nodes per cell", 0.99},
        OptionCase{"treemap_relief", "--fit --legend", "panel 13: sum of the squared reliefs",
                   0.95},
        OptionCase{
            "treemap_probe6", "--legend",
            "Lyon \u203a Vienne 95 \u203a Lyon 95   72.0 % of Vienne's sector, 22.6 % of the "
            "disc</title>",
            0.99}),
    [](const auto& info) { return info.param.Program; });

}  // namespace
