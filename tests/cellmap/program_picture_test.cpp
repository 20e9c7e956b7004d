#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "CellMapFixtures.h"
#include "cellmap/HeatMap.h"
#include "cellmap/ReliefField.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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

class CellMapProgram : public testing::TestWithParam<ProgramCase> {};

TEST_P(CellMapProgram, WholeRunDrawsTheViewOfTheTypedGraph) {
  const ProgramCase& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / (std::string("treemap-cellmap-") + c.Program);
  fs::remove_all(dir);
  fs::create_directories(dir / "graphs");
  std::ofstream(dir / "script", std::ios::binary) << WorkedSession;
  const std::string command = std::string(TREEMAP_BIN_DIR) + "/" + c.Program + " --dir " +
                              (dir / "graphs").string() + "/ --headless --graphics-log " +
                              (dir / "log").string() + " < " + (dir / "script").string() + " > " +
                              (dir / "out").string() + " 2> " + (dir / "err").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir / "err");

  LogScreen screen;
  c.Draw(WorkedExample(), screen, 1);
  EXPECT_EQ(ReadFile(dir / "log"), "InitGraph 0\n" + screen.Log() + "CloseGraph\n");
  const std::string out = ReadFile(dir / "out");
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), c.LastLine);
  if (!HasFailure()) fs::remove_all(dir);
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
      return std::string(info.param.Program);
    });

}  // namespace
