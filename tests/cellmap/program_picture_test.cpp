/*
 * Runs each drawing program as a whole on a typed session and checks its graphics log against the
 * same view drawn inside the test. The worked example's graph is thus built twice, once by the
 * program's dialogue and once by the fixture, and both must lead to identical drawing calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CellMapFixtures.h"
#include "cellmap/HeatMap.h"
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
