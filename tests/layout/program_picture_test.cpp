#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LayoutFixtures.h"
#include "NaivePicture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The worked example's graph typed at the console, saved, then drawn from
// origin 1; the last key ends the picture.
const char* const WorkedSession =
    "n3\nAlpha\nBravo\nCy\nn"
    "Bravo\n2\nCy\n1\n\n"
    "Cy\n1\n\n"
    "Alpha\n1\n\n"
    "yworked\nk"
    "c1k";

struct ProgramCase {
  const char* Program;
  int MaxNodes;
  bool Plain;
};

class ProgramPicture : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramPicture, CallLogOfTheWholeRunIsThePicture) {
  const ProgramCase& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / (std::string("treemap-layout-") + c.Program);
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

  const GraphStore store = WorkedExample(c.MaxNodes);
  EXPECT_EQ(ReadFile(dir / "log"),
            "InitGraph 0\nStartMouse\n" + NaivePicture(store, c.Plain).Draw(1) + "CloseGraph\n");
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramPicture,
                         testing::Values(ProgramCase{"treemap", 20, false},
                                         ProgramCase{"treemap80", 80, false},
                                         ProgramCase{"treemap_plain", 20, true}),
                         [](const testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.Program);
                         });

}  // namespace
