#include "Sessions.h"
#include "support/ProgramRun.h"

namespace {

class ProgramFrame : public ProgramTest {};

struct Ending {
  std::string Name;
  std::string Script;
  int Status;
  std::string Err;
};

class ProgramEnding : public ProgramTest, public testing::WithParamInterface<Ending> {};

TEST_P(ProgramEnding, GivesItsExitStatusAndReport) {
  const ProgramResult result = Run("treemap", GetParam().Script);
  EXPECT_EQ(result.Status, GetParam().Status) << result.Out << result.Err;
  EXPECT_TRUE(result.Err.starts_with(GetParam().Err)) << result.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramEnding,
    testing::Values(Ending{"Normal", "n1\nA\nn\nnc1", 0, ""},
                    Ending{"MissingFile", "mnothere\n", 2, "Runtime error 002 at LoadGraph.\n"},
                    Ending{"CountNotANumber", "nthree\n", 106, "Runtime error 106 at NewGraph.\n"},
                    Ending{"WeightNotANumber", "n2\nA\nB\nnB\nheavy\n", 106,
                           "Runtime error 106 at EnterArcs.\n"},
                    Ending{"WeightTooLarge", "n2\nA\nB\nnB\n1e39\n", 106,
                           "Runtime error 106 at EnterArcs.\n"},
                    Ending{"EndOfInputInTheDialogue", "n3\nA\n", 100, "Runtime error 100 at "},
                    Ending{"EndOfInputAtTheMenu", "", 100, "Runtime error 100 at "},
                    Ending{"EndOfInputAtTheOrigin", "n1\nA\nn\nnc", 100, "Runtime error 100 at "}),
    [](const auto& info) { return info.param.Name; });

TEST_F(ProgramFrame, AGraphDirectoryThatDoesNotExistIsRunTimeError3OnSaving) {
  const ProgramResult result =
      Run("treemap", "n1\nA\nn\nyg\nk", "--headless --dir '" + GraphDir() + "missing'");
  EXPECT_EQ(result.Status, 3) << result.Err;
  EXPECT_TRUE(result.Err.starts_with("Runtime error 003 at ")) << result.Err;
}

TEST_F(ProgramFrame, FromAPipeAGraphTooBigForTheProgramIsRunTimeError100) {
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/airports.gra",
                             GraphDir() + "airports.gra");
  const ProgramResult result = Run("treemap", "mairports\nk\nc1");
  EXPECT_EQ(result.Status, 100) << result.Err;
  EXPECT_TRUE(result.Out.ends_with("airports.gra has 48 nodes; this program holds at most 20.\n"))
      << result.Out;
  EXPECT_EQ(result.Err, "Runtime error 100 at LoadGraph.\n");
}

TEST_F(ProgramFrame, WithoutADisplayOrHeadlessTheGraphicsStartFailsWithStatus1) {
  const ProgramResult result = Run("treemap", "n1\nA\nn\nnc1", "",
                                   "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(result.Status, 1) << result.Out << result.Err;
  const std::vector<std::string> lines = LinesOf(result.Out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "1");
  EXPECT_NE(lines.back(), "No error");
  EXPECT_NE(lines.back().find("--headless"), std::string::npos) << lines.back();
}

TEST_F(ProgramFrame, ContinueIsRefusedUntilAGraphIsReady) {
  const ProgramResult result = Run("treemap_heat", "ccn1\nA\nn\nnc1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  const std::string menu = MenuText(GraphDir());
  EXPECT_TRUE(result.Out.starts_with(menu + "c\n" + menu + "c\n" + menu + "n\nNumber of nodes"))
      << result.Out;
}

}  // namespace
