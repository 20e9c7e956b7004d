/*
 * Checks how the programs read their command lines: exit status, the words on both output streams,
 * which picture options each program accepts, and what happens when help or version text cannot be
 * written. The first test runs treemap over a table of cases, the second tries each picture option
 * on each drawing program against a table of who takes it. The last goes through a shell of its
 * own, because it has to send standard output to a device that refuses writes.
 */
#include "support/ProgramRun.h"

namespace {

struct CommandLine {
  std::string Name;
  std::string Options;
  std::string Script;
  int Status;
  std::string Out;  // how stdout starts; "DIR" stands for the graph directory
  std::string Err;  // how stderr starts
  // GoogleTest finds this by argument lookup and shows the options when it prints a case, rather
  // than the struct's raw bytes.
  friend void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.Options; }
};

class ProgramCommandLine : public ProgramTest, public testing::WithParamInterface<CommandLine> {};

TEST_P(ProgramCommandLine, GivesItsStatusAndWords) {
  const CommandLine& c = GetParam();
  const ProgramResult result = Run("treemap", c.Script, c.Options);
  EXPECT_EQ(result.Status, c.Status) << result.Out << result.Err;
  // DIR is replaced only when it is the whole expected text, and the newline that ends the printed
  // path is added here.
  const std::string out = c.Out == "DIR" ? GraphDir() + "\n" : c.Out;
  EXPECT_TRUE(result.Out.starts_with(out)) << result.Out;
  EXPECT_TRUE(result.Err.starts_with(c.Err)) << result.Err;
  // Every string starts with the empty one, so an empty expectation would pass anything above;
  // here and below it is made to mean no output at all.
  if (c.Err.empty()) {
    EXPECT_EQ(result.Err, "");
  }
  if (c.Out.empty()) {
    EXPECT_EQ(result.Out, "");
  }
}

// Must stay above Help, which is built from it: constants in one file are initialised in the order
// they are defined.
const std::string Usage = "Usage: treemap [OPTIONS]\n";
const std::string Help =
    "Draws a weighted directed graph as nested blocks, seen from one node.\n" + Usage;

// The script n1, A, n, blank line, n, c1 makes a graph of one node A without arcs, declines to
// save it and draws it from node 1. StrayArgument gets the same script, so its empty output shows
// that the dialogue never began. ShortHelp shows that -h wins over the unknown option after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCommandLine,
    testing::Values(CommandLine{"ShortVersion", "-V", "", 0, "treemap 1.0.0\n", ""},
                    CommandLine{"ShortHelp", "-h --bogus", "", 0, Help, ""},
                    CommandLine{"GraphDirectory", "--print-graph-dir", "", 0, "DIR", ""},
                    CommandLine{
                        "StrayArgument", "--headless city_roads.gra", "n1\nA\nn\nnc1", 2, "",
                        "treemap: this program takes no file arguments; use --graph\n" + Usage},
                    CommandLine{"UnknownOption", "--headlessly", "", 2, "",
                                "treemap: unknown option --headlessly\n" + Usage},
                    CommandLine{"JoinedValuesAndTheEndOfOptions", "--scale=3 --headless --",
                                "n1\nA\nn\nnc1", 0, "(N)ew graph\n", ""}),
    [](const auto& info) { return info.param.Name; });

// Each program takes the picture options its picture draws, and its help
// lists those and no other; the others refuse them, naming who takes them.
TEST_F(ProgramTest, EachProgramTakesAndListsOnlyItsOwnPictureOptions) {
  struct Takes {
    const char* Program;
    bool Labels, Key, Fit;
  };
  const Takes programs[] = {
      {"treemap", true, false, false},         {"treemap80", true, false, false},
      {"treemap_plain", true, false, false},   {"treemap_heat", false, true, false},
      {"treemap_relief", false, true, true},   {"treemap_probe6", false, false, false},
      {"treemap_probe3", false, false, false},
  };
  struct Option {
    const char* Given;
    // Begins with the line break and indent of an entry, so a mention of the option within a
    // sentence of the help does not count.
    const char* Listed;
    // Picks the column of the table above that says whether a program takes this option.
    bool Takes::*Taken;
    const char* Refusal;
  };
  const Option options[] = {
      {"--labels=fit", "\n  --labels fit ", &Takes::Labels,
       "--labels is for treemap, treemap80 and treemap_plain\n"},
      {"--key", "\n  --key ", &Takes::Key, "--key is for treemap_heat and treemap_relief\n"},
      {"--fit", "\n  --fit ", &Takes::Fit, "--fit is for treemap_relief\n"},
  };
  for (const Takes& program : programs) {
    SCOPED_TRACE(program.Program);
    const ProgramResult help = Run(program.Program, "", "--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Draws ")) << help.Out;
    EXPECT_NE(help.Out.find("\nUsage: " + std::string(program.Program) + " [OPTIONS]\n"),
              std::string::npos);
    EXPECT_NE(help.Out.find("\n\nMore in the manual: man treemap\nReport faults to "),
              std::string::npos);
    std::istringstream lines(help.Out);
    // Keeps each help line within an 80-column terminal.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    for (const Option& option : options) {
      SCOPED_TRACE(option.Given);
      // For treemap_relief and --fit this reads Fit, which is true: the help must list the option
      // and the run must end with 0.
      const bool taken = program.*option.Taken;
      EXPECT_EQ(help.Out.find(option.Listed) != std::string::npos, taken);
      // With --print-graph-dir an accepted option ends the run at once, without a dialogue or a
      // picture.
      const ProgramResult run =
          Run(program.Program, "", std::string(option.Given) + " --print-graph-dir");
      EXPECT_EQ(run.Status, taken ? 0 : 2);
      if (!taken) {
        EXPECT_TRUE(
            run.Err.starts_with(std::string(program.Program) + ": " + option.Refusal + "Usage: "))
            << run.Err;
      }
    }
  }
}

// --help and --version of every program, the converter too, say so when
// what they print cannot be written, rather than end as if it had been.
TEST_F(ProgramTest, HelpAndVersionReportAFailedWriteWithStatus1) {
  // A Linux device on which each write fails for lack of space; systems without it skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* program :
       {"treemap", "treemap80", "treemap_plain", "treemap_heat", "treemap_relief", "treemap_probe6",
        "treemap_probe3", "treemap_graph"}) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(program) + " " + option);
      const std::string err = WorkFile("err");
      // Appended, not concatenated: an optimised g++ sees a false overlap in
      // the concatenation.
      std::string command = "'";
      command += TREEMAP_BIN_DIR;
      command += "/";
      command += program;
      command += "' ";
      command += option;
      command += " >/dev/full 2>'" + err + "'";
      // system gives a wait status, not the exit code, so it is unpacked below, and a program
      // ended by a signal fails the check too.
      const int raw = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
      // Compared whole, so a usage text or a second message would fail; the closing words are the
      // system's own for a full device.
      EXPECT_EQ(ReadWhole(err), std::string(program) +
                                    ": cannot write to standard output: No space left on device\n");
    }
  }
}

}  // namespace
