#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ProgramRun.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// A titled group of the SVG and the pixel of the screen chosen to hover.
struct TitledGroup {
  std::string Title;
  int X = -1;
  int Y = -1;
};

std::string Unescaped(std::string text) {
  for (const auto& [from, to] : std::array<std::pair<std::string, std::string>, 3>{
           {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}}) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

std::string AttributeOf(const std::string& element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t start = element.find(key);
  if (start == std::string::npos) return {};
  const std::size_t from = start + key.size();
  return element.substr(from, element.find('"', from) - from);
}

std::vector<double> NumbersIn(const std::string& text) {
  std::vector<double> numbers;
  const char* at = text.c_str();
  while (*at != '\0') {
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    if (end == at) {
      ++at;
      continue;
    }
    numbers.push_back(value);
    at = end;
  }
  return numbers;
}

// Which group painted each pixel last, worked out from the SVG's own
// shapes, read as a renderer reads them: the pixels whose centres they
// cover. Rectangles and the relief's runs of pixels are exact; an ellipse or
// another polygon is exact only away from its edge, so a pixel of one counts
// only when its eight neighbours belong to the same group too. Texts paint
// nothing here: every one of them lies over the shape it names.
class Ownership {
 public:
  Ownership() : owner_(static_cast<std::size_t>(Width * Height), -1), exact_(owner_.size()) {}

  void Element(const std::string& line, int group) {
    if (line.starts_with("<rect") && !AttributeOf(line, "x").empty()) {
      const int x = std::stoi(AttributeOf(line, "x"));
      const int y = std::stoi(AttributeOf(line, "y"));
      Box(x, y, x + std::stoi(AttributeOf(line, "width")) - 1,
          y + std::stoi(AttributeOf(line, "height")) - 1, group, true);
    } else if (line.find("<polygon") != std::string::npos) {
      Polygon(NumbersIn(AttributeOf(line.substr(line.find("<polygon")), "points")), group);
    } else if (line.starts_with("<ellipse")) {
      const double cx = std::stod(AttributeOf(line, "cx"));
      const double cy = std::stod(AttributeOf(line, "cy"));
      const double rx = std::stod(AttributeOf(line, "rx")) + 0.4;
      const double ry = std::stod(AttributeOf(line, "ry")) + 0.4;
      for (int y = static_cast<int>(cy - ry) - 1; y <= cy + ry + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= cx + rx + 1; ++x) {
          const double dx = (x + 0.5 - cx) / rx;
          const double dy = (y + 0.5 - cy) / ry;
          if (dx * dx + dy * dy <= 1) Set(x, y, group, false);
        }
      }
    } else if (line.starts_with("<path") &&
               line.find("stroke-linecap=\"butt\"") != std::string::npos) {
      Runs(AttributeOf(line, "d"), group);
    }
  }

  // The first pixel, row by row, that the group is sure to show.
  bool Shown(int group, int& shownX, int& shownY) const {
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (Owner(x, y) != group) continue;
        bool sure = true;
        for (int dy = -1; dy <= 1 && !exact_[Index(x, y)]; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) sure = sure && Owner(x + dx, y + dy) == group;
        }
        if (sure) {
          shownX = x;
          shownY = y;
          return true;
        }
      }
    }
    return false;
  }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * Width + x); }
  int Owner(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return -1;
    return owner_[Index(x, y)];
  }
  void Set(int x, int y, int group, bool exact) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    owner_[Index(x, y)] = group;
    exact_[Index(x, y)] = exact;
  }
  void Box(int x0, int y0, int x1, int y1, int group, bool exact) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Set(x, y, group, exact);
    }
  }
  // Corners at the centres of pixels: an upright rectangle covers the
  // pixels between them, both included; any other polygon the pixels whose
  // centres lie inside it.
  void Polygon(const std::vector<double>& points, int group) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
      xs.push_back(points[i] - 0.5);
      ys.push_back(points[i + 1] - 0.5);
    }
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
    bool upright = xs.size() == 4;
    for (std::size_t i = 0; i < xs.size() && upright; ++i) {
      const std::size_t next = (i + 1) % xs.size();
      upright = xs[i] == xs[next] || ys[i] == ys[next];
    }
    if (upright) {
      Box(static_cast<int>(*left), static_cast<int>(*top), static_cast<int>(*right),
          static_cast<int>(*bottom), group, true);
      return;
    }
    for (int y = static_cast<int>(*top); y <= *bottom; ++y) {
      for (int x = static_cast<int>(*left); x <= *right; ++x) {
        bool inside = false;
        for (std::size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
          if ((ys[i] > y) != (ys[j] > y) &&
              x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]) {
            inside = !inside;
          }
        }
        if (inside) Set(x, y, group, false);
      }
    }
  }
  // "M54 94.5h1m1 0h2...": runs of pixels along rows.
  void Runs(const std::string& d, int group) {
    double x = 0;
    double y = 0;
    for (std::size_t at = 0; at < d.size();) {
      const char command = d[at++];
      char* end = nullptr;
      const double a = std::strtod(d.c_str() + at, &end);
      at = static_cast<std::size_t>(end - d.c_str());
      if (command == 'h') {
        for (int i = 0; i < static_cast<int>(a); ++i) {
          Set(static_cast<int>(x) + i, static_cast<int>(y), group, true);
        }
        x += a;
        continue;
      }
      const double b = std::strtod(d.c_str() + at, &end);
      at = static_cast<std::size_t>(end - d.c_str());
      if (command == 'M') {
        x = a;
        y = b;
      } else {
        x += a;
        y += b;
      }
    }
  }

  std::vector<int> owner_;
  std::vector<bool> exact_;
};

// The titled groups of the document, each with a pixel it shows.
std::vector<TitledGroup> TitledGroups(const std::string& svg, std::size_t& unshown) {
  std::vector<TitledGroup> groups;
  Ownership pixels;
  int group = -1;
  for (const std::string& line : LinesOf(svg)) {
    if (line.starts_with("<g><title>")) {
      const std::size_t from = std::string("<g><title>").size();
      groups.push_back({Unescaped(line.substr(from, line.find("</title>") - from))});
      group = static_cast<int>(groups.size()) - 1;
    } else if (line == "</g>") {
      group = -1;
    } else {
      pixels.Element(line, group);
    }
  }
  unshown = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!pixels.Shown(static_cast<int>(i), groups[i].X, groups[i].Y)) ++unshown;
  }
  return groups;
}

struct TitleCase {
  const char* Program;
  const char* Options;
};

class SvgTitles : public ProgramTest, public testing::WithParamInterface<TitleCase> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                               GraphDir() + "city_roads.gra");
  }
};

// Every block, cell, panel, disc and legend row of the SVG is titled with
// what the bar says at a pixel the picture shows it in.
TEST_P(SvgTitles, EachTitleIsWhatTheBarSaysInsideItsShape) {
  const TitleCase& c = GetParam();
  const std::string common =
      std::string("--headless --graph city_roads --origin Lyon ") + c.Options + " ";
  const ProgramResult drawn = Run(c.Program, "", common + "--svg '" + WorkFile("p.svg") + "'");
  ASSERT_EQ(drawn.Status, 0) << drawn.Err;
  std::size_t unshown = 0;
  const std::vector<TitledGroup> groups = TitledGroups(ReadWhole(WorkFile("p.svg")), unshown);
  std::string points;
  std::vector<const TitledGroup*> hovered;
  for (const TitledGroup& group : groups) {
    if (group.X < 0) continue;
    points += " --hover " + std::to_string(group.X) + "," + std::to_string(group.Y);
    hovered.push_back(&group);
  }
  // Some of the shapes are wholly covered by later ones, or too small to be
  // sure of a pixel: most are not.
  ASSERT_GT(hovered.size(), 3 * unshown) << unshown << " of " << groups.size() << " unshown";
  RecordProperty("Checked",
                 std::to_string(hovered.size()) + " of " + std::to_string(groups.size()));
  const ProgramResult bar = Run(c.Program, "", common + points);
  ASSERT_EQ(bar.Status, 0) << bar.Err;
  const std::vector<std::string> lines = LinesOf(bar.Out);
  ASSERT_GE(lines.size(), hovered.size());
  const std::size_t first = lines.size() - hovered.size();
  for (std::size_t i = 0; i < hovered.size(); ++i) {
    EXPECT_EQ(hovered[i]->Title, lines[first + i])
        << "at " << hovered[i]->X << "," << hovered[i]->Y;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, SvgTitles,
                         testing::Values(TitleCase{"treemap", "--legend"},
                                         TitleCase{"treemap_plain", "--legend --returns dim"},
                                         TitleCase{"treemap_heat", "--key"},
                                         TitleCase{"treemap_relief", ""},
                                         TitleCase{"treemap_relief", "--fit"},
                                         TitleCase{"treemap_probe6", "--legend"},
                                         TitleCase{"treemap_probe3", ""}),
                         [](const testing::TestParamInfo<TitleCase>& info) {
                           std::string name = info.param.Program;
                           for (const char* at = info.param.Options; *at != '\0'; ++at) {
                             if (std::isalpha(static_cast<unsigned char>(*at))) name += *at;
                           }
                           return name;
                         });

}  // namespace
