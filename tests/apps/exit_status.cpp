/*
 * Runs the programs with scripted console input and checks the exit status, stdout and stderr that
 * a caller sees. Three tables feed parameterised tests, where a row becomes one test named after
 * its first field; single tests cover what needs a setup of its own. Files that a case needs go
 * into the folders of ProgramTest before its one call of Run. In the cases here 0 is a normal end,
 * 1 a picture, log or graphics start that failed, 2 a graph or directory that cannot be used, and
 * 100 or 106 a run-time error on the typed input.
 */
#include <fstream>

#include "Sessions.h"
#include "support/ProgramRun.h"

namespace {

class ProgramFrame : public ProgramTest {};

struct Ending {
  std::string Name;
  std::string Script;
  int Status;
  // Only the beginning of stderr is given, so a row may leave out the procedure that an error
  // stops in, as the EndOfInput rows do.
  std::string Err;
};

class ProgramEnding : public ProgramTest, public testing::WithParamInterface<Ending> {};

TEST_P(ProgramEnding, GivesItsExitStatusAndReport) {
  const ProgramResult result = Run("treemap", GetParam().Script);
  EXPECT_EQ(result.Status, GetParam().Status) << result.Out << result.Err;
  // An empty Err matches whatever stderr holds, so the Normal row checks the status alone.
  EXPECT_TRUE(result.Err.starts_with(GetParam().Err)) << result.Err;
}

// EndOfInputAtTheOrigin is the Normal script without its last 1, so the input ends just where the
// origin is asked for. The 1e39 of WeightTooLarge is a well-formed number, but beyond the largest
// single-precision value of about 3.4e38; it has to give the same 106 as a word does.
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

// A run whose own files fail, or whose graph directory is missing. "WORK/"
// stands for the test's folder; stderr must be exactly the one line.
struct Failure {
  std::string Name;
  std::string Options;
  std::string Environment;  // TREEMAP_DIR in place of --dir when set
  int Status;
  std::string Err;
  bool DialogueRuns;  // false: refused before the console is used
};

class ProgramFailure : public ProgramTest, public testing::WithParamInterface<Failure> {
 protected:
  // Joining an empty name to dir_ adds the closing slash, so "WORK/missing" becomes the folder's
  // path followed by "/missing".
  std::string InWork(const std::string& text) const {
    std::string result = text;
    // The search starts from the front again after each replacement, so the loop ends only if the
    // folder's own path does not contain "WORK/".
    for (std::size_t at; (at = result.find("WORK/")) != std::string::npos;) {
      result.replace(at, 5, (dir_ / "").string());
    }
    return result;
  }
};

TEST_P(ProgramFailure, SaysSoInOneLineAndGivesItsStatus) {
  const Failure& f = GetParam();
  // Has to be set before Run: a --dir on the command line would hide the TREEMAP_DIR that the row
  // is about.
  givesDir_ = f.Environment.empty();
  const std::string prefix =
      f.Environment.empty() ? "" : "env TREEMAP_DIR=" + InWork(f.Environment);
  const ProgramResult result = Run("treemap", "n1\nA\nn\nnc1", InWork(f.Options), prefix);
  EXPECT_EQ(result.Status, f.Status) << result.Out << result.Err;
  // The expected line goes through InWork as the options did, so both name the same real path and
  // can be compared whole.
  EXPECT_EQ(result.Err, InWork(f.Err));
  if (f.DialogueRuns) {
    EXPECT_TRUE(result.Out.starts_with(MenuText(GraphDir()))) << result.Out;
    EXPECT_TRUE(result.Out.ends_with("\nNo error\n")) << result.Out;
  } else {
    EXPECT_EQ(result.Out, "");
  }
}

// An output file that cannot be made gives 1, a directory that cannot be used gives 2. The graph
// directory is reported with a slash added and with where it came from, the --save-dir just as it
// was typed. The two WORK/input rows rely on a plain file of that name in the test's folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFailure,
    testing::Values(
        Failure{"PngInAMissingFolder", "--headless --png WORK/missing/picture.png", "", 1,
                "treemap: the picture could not be written to WORK/missing/picture.png: No such "
                "file or directory\n",
                false},
        Failure{"SvgInAMissingFolder", "--headless --svg WORK/missing/picture.svg", "", 1,
                "treemap: the picture could not be written to WORK/missing/picture.svg: No such "
                "file or directory\n",
                false},
        Failure{"LogInAMissingFolder", "--headless --graphics-log WORK/missing/calls.log", "", 1,
                "treemap: the graphics log could not be written to WORK/missing/calls.log: No "
                "such file or directory\n",
                false},
        Failure{"MissingDir", "--headless --dir WORK/missing", "", 2,
                "treemap: the graph directory WORK/missing/ (from --dir) does not exist\n", false},
        Failure{"DirThatIsAFile", "--headless --dir WORK/input", "", 2,
                "treemap: the graph directory WORK/input/ (from --dir) is not a directory\n",
                false},
        Failure{"SaveDirThatIsAFile", "--headless --save-dir WORK/input", "", 2,
                "treemap: the --save-dir WORK/input is not a directory\n", false},
        Failure{"MissingTreemapDir", "--headless", "WORK/missing", 2,
                "treemap: the graph directory WORK/missing/ (from TREEMAP_DIR) does not exist\n",
                false}),
    [](const auto& info) { return info.param.Name; });

// A disk that takes no more than 4 KB of any file (the shell's limit, in
// 512-byte blocks), as a full disk does: stdout's transcript fits, the
// picture and the log of city_roads do not.
struct FullDisk {
  std::string Name;
  // Also decides whether the expected message speaks of the graphics log or of the picture.
  std::string Option;
  std::string File;
};

class ProgramOnAFullDisk : public ProgramTest, public testing::WithParamInterface<FullDisk> {};

TEST_P(ProgramOnAFullDisk, EndsWithStatus1AndTheReason) {
  const FullDisk& d = GetParam();
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                             GraphDir() + "city_roads.gra");
  const std::string file = WorkFile(d.File);
  // The stream is a temporary, closed at the end of this statement, so the old text is on the disk
  // before the program starts.
  std::ofstream(file) << "the old file\n";
  // Eight blocks of 512 bytes make the 4096-byte limit. Going over it raises SIGXFSZ, which would
  // kill the program; the trap has the shell ignore the signal, the program inherits that, and its
  // write fails with "File too large" instead.
  const ProgramResult result =
      Run("treemap_plain", "mcity_roads\n \nc1", "--headless " + d.Option + " " + file,
          "ulimit -f 8; trap '' XFSZ;");
  EXPECT_EQ(result.Status, 1) << result.Err;
  EXPECT_EQ(result.Err, "treemap_plain: the " +
                            std::string(d.Option == "--graphics-log" ? "graphics log" : "picture") +
                            " could not be written to " + file + ": File too large\n");
  // The drawing itself ended well, so the status of 1 comes from the file alone.
  EXPECT_TRUE(result.Out.ends_with("\nNo error\n")) << result.Out;
  // Nothing cut short is left, a log no more than a picture: the old file
  // stays as it was.
  EXPECT_EQ(ReadWhole(file), "the old file\n");
  // A name that starts with a dot is a temporary the program writes before it renames it into
  // place.
  for (const auto& entry : std::filesystem::directory_iterator(WorkFile(""))) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramOnAFullDisk,
                         testing::Values(FullDisk{"Png", "--png", "picture.png"},
                                         FullDisk{"Svg", "--svg", "picture.svg"},
                                         FullDisk{"Log", "--graphics-log", "calls.log"}),
                         [](const auto& info) { return info.param.Name; });

// The 48 nodes of airports.gra exceed the 20 that treemap holds. Stdout has to stop right after
// the file's name, so the rest of the script is not acted on, and the advice on stderr comes
// before the run-time error line.
TEST_F(ProgramFrame, FromAPipeAGraphTooBigForTheProgramIsRunTimeError100) {
  std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/airports.gra",
                             GraphDir() + "airports.gra");
  const ProgramResult result = Run("treemap", "mairports\nk\nc1");
  EXPECT_EQ(result.Status, 100) << result.Err;
  EXPECT_TRUE(result.Out.ends_with("name : " + GraphDir() + "airports.gra\n")) << result.Out;
  EXPECT_EQ(result.Err, "The graph in " + GraphDir() +
                            "airports.gra has 48 nodes; this program holds at most 20.\n"
                            "Open it with treemap80, or keep 20 of its nodes:\n"
                            "  treemap_graph export " +
                            GraphDir() +
                            "airports.gra |\n  treemap_graph import - airports-20 --format csv "
                            "--keep 20 --around NODE \\\n  --dir " +
                            GraphDir() + "\nRuntime error 100 at LoadGraph.\n");
}

TEST_F(ProgramFrame, WithoutADisplayOrHeadlessTheGraphicsStartFailsWithStatus1) {
  // With both variables unset there is no display to find. In a build with AddressSanitizer a leak
  // report would change the exit status and stderr, so the leak check is switched off.
  const ProgramResult result = Run("treemap", "n1\nA\nn\nnc1", "",
                                   "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(result.Status, 1) << result.Out << result.Err;
  const std::vector<std::string> lines = LinesOf(result.Out);
  // Stops the test here if there are fewer lines, since the unsigned size() - 2 would wrap round.
  ASSERT_GE(lines.size(), 2u);
  // The typed origin is echoed on the line before the message, so the failure comes after the
  // dialogue is complete.
  EXPECT_EQ(lines[lines.size() - 2], "1");
  EXPECT_NE(lines.back(), "No error");
  EXPECT_NE(lines.back().find("--headless"), std::string::npos) << lines.back();
}

// Outside any desktop session (no display, no runtime directory, no
// session bus), the failed start says why on stdout, where the console's
// texts go, and the display libraries add nothing on stderr.
TEST_F(ProgramFrame, WithoutASessionTheFailedStartIsSaidOnStdoutAlone) {
  const ProgramResult result =
      Run("treemap", "n1\nA\nn\nnc1", "",
          "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS "
          "ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(result.Status, 1);
  // Compared whole, unlike the test above, which leaves stderr open.
  EXPECT_EQ(result.Err, "");
  const std::vector<std::string> lines = LinesOf(result.Out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("Graphics hardware not detected")) << lines.back();
}

TEST_F(ProgramFrame, ContinueIsRefusedUntilAGraphIsReady) {
  // Both c's come before any graph, and each brings the menu back, so it shows three times before
  // the n is taken. The c after the dialogue is accepted, which the status of 0 shows.
  const ProgramResult result = Run("treemap_heat", "ccn1\nA\nn\nnc1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  const std::string menu = MenuText(GraphDir());
  EXPECT_TRUE(result.Out.starts_with(menu + "c\n" + menu + "c\n" + menu + "n\nNumber of nodes"))
      << result.Out;
}

}  // namespace
