/*
 * Draws a graph with each program, opens the resulting SVG in a headless Chromium and compares its
 * screenshot with the PNG of the same run. The browser is looked up on PATH, and without it the
 * tests are skipped, not failed. The program must have succeeded before the browser starts, since
 * the browser reads the SVG file that run wrote.
 */
#include <unistd.h>

#include <cstdlib>

#include "support/ProgramRun.h"
#include "support/SvgRendering.h"

namespace {

// The browser on PATH, empty when there is none.
std::string Chromium() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  // Each pass cuts one folder off the front: from "/usr/bin:/bin" it takes "/usr/bin" and drops
  // nine characters, the colon included. The last folder has no colon, so all that is left is
  // dropped and the loop ends. An empty entry means the current folder, and the first match wins.
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    const std::string candidate = (dir.empty() ? "." : dir) + "/chromium";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

struct BrowserCase {
  std::string Program;
  std::string Graph;
  std::string Options;
  double LeastShare;
  // GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a
  // failed test.
  friend void PrintTo(const BrowserCase& c, std::ostream* out) {
    *out << c.Program << " " << c.Options;
  }
};

class SvgInABrowser : public ProgramTest, public testing::WithParamInterface<BrowserCase> {};

// A real browser shows the SVG as the PNG outside the texts: the
// screenshot of a headless browser at 640 x 480, taken with a profile of
// its own and without reaching out to the network.
TEST_P(SvgInABrowser, ShowsThePngOfTheSameRun) {
  const std::string chromium = Chromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not on PATH: the browser check is skipped";
  const BrowserCase& c = GetParam();
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/" + c.Graph + ".gra",
                             GraphDir() + c.Graph + ".gra");
  const std::string png = WorkFile("picture.png");
  const std::string svg = WorkFile("picture.svg");
  const std::string log = WorkFile("calls.log");
  const ProgramResult result =
      Run(c.Program, "",
          "--headless --graph " + c.Graph + " --origin 1 " + c.Options + " --png '" + png +
              "' --svg '" + svg + "' --graphics-log '" + log + "'");
  ASSERT_EQ(result.Status, 0) << result.Err;

  const std::string shot = WorkFile("browser.png");
  const std::string profile = WorkFile("profile");
  std::filesystem::create_directories(profile);
  // The browser's sandbox refuses to start as root.
  const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
  const std::string command =
      "'" + chromium +
      "' --headless --disable-gpu --no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --hide-scrollbars --user-data-dir='" +
      profile + "'" + sandbox + " --window-size=640,480 --screenshot='" + shot + "' 'file://" +
      svg + "' > '" + WorkFile("browser.out") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadWhole(WorkFile("browser.out"));
  const Agreement agreement =
      ExpectPicturesAgree(ReadPng(shot), ReadPng(png), ReadWhole(log), c.LeastShare);
  // Both counts go into the test report, where they show how far a run is from its LeastShare.
  RecordProperty("EqualPixels", std::to_string(agreement.Equal));
  RecordProperty("ComparedPixels", std::to_string(agreement.Compared));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SvgInABrowser,
    testing::Values(BrowserCase{"treemap", "city_roads", "", 0.99},
                    BrowserCase{"treemap80", "airports", "", 0.99},
                    BrowserCase{"treemap_plain", "city_roads", "", 0.99},
                    BrowserCase{"treemap_heat", "city_roads", "", 0.99},
                    BrowserCase{"treemap_relief", "city_roads", "", 0.90},
                    BrowserCase{"treemap_probe6", "city_roads", "", 0.90},
                    BrowserCase{"treemap_probe3", "city_roads", "", 0.90},
                    BrowserCase{"treemap", "city_roads", "--legend --labels fit", 0.99},
                    BrowserCase{"treemap_heat", "city_roads", "--key --palette cividis", 0.99}),
    [](const auto& info) {
      // Test names must be unique and cannot hold the blanks and dashes of the options. The suffix
      // separates the two cases of treemap and of treemap_heat; a third case for either would need
      // another name.
      return info.param.Program + (info.param.Options.empty() ? "" : "_explained");
    });

}  // namespace
