#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CellMapFixtures.h"
#include "cellmap/HeatMap.h"
#include "cellmap/ReliefDrawing.h"
#include "cellmap/ReliefField.h"
#include "support/ProgramRun.h"

namespace {

// The worked example's graph typed at the console and drawn from origin 1;
// the last key ends the picture.
const char* const WorkedSession =
    "n3\nA\nB\nC\nn"
    "B\n2\nC\n1\n\n"
    "C\n1\n\n"
    "A\n1\n\n"
    "n"
    "c1k";

struct ProgramCase {
  const char* Program;
  std::function<void(const GraphStore&, Graphics&, int)> Draw;
  const char* LastLine;
};

class CellMapProgram : public ProgramTest, public testing::WithParamInterface<ProgramCase> {};

TEST_P(CellMapProgram, WholeRunDrawsTheViewOfTheTypedGraph) {
  const ProgramCase& c = GetParam();
  const ProgramResult result =
      Run(c.Program, WorkedSession, "--headless --graphics-log '" + WorkFile("log") + "'");
  EXPECT_EQ(result.Status, 0) << result.Err;

  RecordingScreen screen;
  c.Draw(WorkedExample(), screen, 1);
  // The recording covers the view alone, so the program's opening and closing of the screen are
  // added around it.
  EXPECT_EQ(ReadWhole(WorkFile("log")), "InitGraph 0\n" + screen.Log() + "CloseGraph\n");
  const std::string& out = result.Out;
  // The search starts before the final newline and so finds the end of the line before: "a\nNo
  // error\n" gives "No error\n".
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), c.LastLine);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CellMapProgram,
    testing::Values(ProgramCase{"treemap_heat",
                                [](const GraphStore& store, Graphics& screen, int origin) {
                                  DrawHeatView(store, screen, origin);
                                },
                                "No error\n"},
                    ProgramCase{"treemap_relief",
                                [](const GraphStore& store, Graphics& screen, int origin) {
                                  DrawReliefView(store, screen, origin);
                                },
                                " termine pouet \n"}),
    [](const testing::TestParamInfo<ProgramCase>& info) {
      // The program's name becomes part of the test's name, so it must be unique and hold only
      // letters, digits and underscores.
      return std::string(info.param.Program);
    });

}  // namespace

namespace {

struct LoggedPolygon {
  std::vector<std::pair<int, int>> Points;
};

// The --fit grid for other panel counts than the examples': each panel's
// mesh lies in the cell that its name is written under, and the black box
// behind the name is exactly one pixel larger than the text.
class FittedReliefGrid : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(FittedReliefGrid, EachMeshLiesInTheCellOfItsNameOnABoxOneLarger) {
  const int nodes = GetParam();
  // A chain from P1, and P1's arc to every node, so that every node shows.
  std::string csv = "source,target,weight\n";
  for (int i = 2; i <= nodes; ++i) {
    // Appended piece by piece: an optimised g++ sees a false overlap in
    // the concatenation.
    csv += 'P';
    csv += std::to_string(i - 1);
    csv += ",P";
    csv += std::to_string(i);
    csv += ',';
    csv += std::to_string(i);
    csv += '\n';
    if (i > 2) {
      csv += "P1,P";
      csv += std::to_string(i);
      csv += ",1\n";
    }
  }
  std::ofstream(WorkFile("g.csv")) << csv;
  ASSERT_EQ(Run("treemap_graph", "", "import '" + WorkFile("g.csv") + "' g").Status, 0);
  const ProgramResult result =
      Run("treemap_relief", "",
          "--headless --fit --graph g --origin 1 --graphics-log '" + WorkFile("log") + "'");
  ASSERT_EQ(result.Status, 0) << result.Err;

  const int panels = nodes + 1;
  const auto cellOf = [&](int x, int y) {
    for (int k = 1; k <= panels; ++k) {
      const PanelCell cell = FittedPanel(k, panels);
      if (x >= cell.Left && x < cell.Left + cell.Width && y >= cell.Top &&
          y < cell.Top + cell.Height + PanelNameRows) {
        return k;
      }
    }
    return 0;
  };
  std::istringstream log(ReadWhole(WorkFile("log")));
  std::vector<LoggedPolygon> polygons;
  std::vector<int> meshCells;
  int named = 0;
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    std::string call;
    words >> call;
    if (call == "FillPoly") {
      int count = 0;
      words >> count;
      LoggedPolygon polygon;
      for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        words >> x >> y;
        polygon.Points.push_back({x, y});
      }
      polygons.push_back(polygon);
      continue;
    }
    if (call != "OutTextXY") continue;
    int x = 0, y = 0;
    words >> x >> y;
    std::string text;
    std::getline(words, text);
    text.erase(0, 1);
    ++named;
    const int k = named;
    SCOPED_TRACE("panel " + std::to_string(k));
    const PanelCell cell = FittedPanel(k, panels);
    std::string name = "sum";
    if (k < panels) {
      name = "P";
      name += std::to_string(k);
    }
    EXPECT_EQ(text, name);
    EXPECT_EQ(x, cell.Left + 2);
    EXPECT_EQ(y, cell.Top + cell.Height + 1);
    // The box drawn just before the name.
    ASSERT_FALSE(polygons.empty());
    const int right = x + 8 * static_cast<int>(text.size());
    const std::vector<std::pair<int, int>> box = {
        {x - 1, y - 1}, {right, y - 1}, {right, y + 8}, {x - 1, y + 8}};
    EXPECT_EQ(polygons.back().Points, box);
    polygons.pop_back();
    // Every polygon before the first name is a mesh's, each in one cell.
    if (k == 1) {
      for (const LoggedPolygon& polygon : polygons) {
        const int first = cellOf(polygon.Points[0].first, polygon.Points[0].second);
        for (const auto& [px, py] : polygon.Points) ASSERT_EQ(cellOf(px, py), first);
        meshCells.push_back(first);
      }
      polygons.clear();
    }
  }
  EXPECT_EQ(named, panels);
  // The meshes are drawn panel after panel, each in its own cell.
  ASSERT_FALSE(meshCells.empty());
  EXPECT_TRUE(std::is_sorted(meshCells.begin(), meshCells.end()));
  EXPECT_EQ(meshCells.front(), 1);
  EXPECT_EQ(meshCells.back(), panels);
  EXPECT_EQ(std::set<int>(meshCells.begin(), meshCells.end()).size(),
            static_cast<std::size_t>(panels));
}

INSTANTIATE_TEST_SUITE_P(Counts, FittedReliefGrid, testing::Values(3, 8, 15));

}  // namespace
