/*
 * Runs the programs headless with --graph or --origin and checks exit status, standard output,
 * standard error and the log of graphics calls. The fixture puts a copy of city_roads.gra in the
 * graph directory; a test then starts one or two programs through Run and reads back what they
 * wrote. Accepted runs are compared with a typed session or with the first name drawn, refused
 * ones with exact messages. Where two runs are compared, both log to calls.log, so the first log
 * must be read before the second run starts.
 */
#include <fstream>

#include "support/ProgramRun.h"

namespace {

// City names of examples/city_roads.gra, the graph of these runs.
class BatchRun : public ProgramTest {
 protected:
  // copy_file creates no directories, so the base set-up has to come first. With the copy in place
  // the runs can name the graph simply as city_roads.
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                               GraphDir() + "city_roads.gra");
  }
  // The first text drawn, which every block view gives the origin's name.
  std::string FirstText() const {
    for (const std::string& line : LinesOf(ReadWhole(WorkFile("calls.log")))) {
      // In a line such as "OutTextXY 300 20 Le Puy" the blank after x is at 13, so a search from
      // 14 finds the one after y. The rest of the line is the name, its own blank included.
      if (line.starts_with("OutTextXY ")) return line.substr(line.find(' ', 14) + 1);
    }
    // Matches no expected name, so a run that drew no text fails its test.
    return "";
  }
};

class BatchOfEveryProgram : public BatchRun, public testing::WithParamInterface<std::string> {};

// A headless batch run draws what the session that loads the graph and
// presses the origin's key draws, call for call and pixel for pixel, and
// writes both pictures; it reads nothing from standard input.
TEST_P(BatchOfEveryProgram, DrawsWhatTheSessionDrawsAndEnds) {
  const std::string& program = GetParam();
  // Ends inside an open quote, which the call below closes before it adds --graph.
  const std::string files = "--headless --png '" + WorkFile("batch.png") + "' --svg '" +
                            WorkFile("batch.svg") + "' --graphics-log '" + WorkFile("calls.log");
  // If the program ran the start menu instead, the menu's text would break the exact check on Out
  // below.
  const ProgramResult batch = Run(program, "never read", files + "' --graph city_roads --origin 3");
  ASSERT_EQ(batch.Status, 0) << batch.Err;
  EXPECT_EQ(batch.Err, "");
  const std::string closing = program == "treemap_relief" ? " termine pouet \n" : "";
  EXPECT_EQ(batch.Out, "No error\n" + closing);
  // Kept now, because the session below writes its log to the same path.
  const std::string batchLog = ReadWhole(WorkFile("calls.log"));
  EXPECT_TRUE(batchLog.ends_with("CloseGraph\n"));
  // Only checked for having content: the session writes no SVG to compare it with.
  EXPECT_GT(std::filesystem::file_size(WorkFile("batch.svg")), 0u);

  // The m loads city_roads, the c goes on to the picture and the 3 answers the origin prompt, the
  // same node as --origin 3 above.
  const ProgramResult session = Run(program, "mcity_roads\nk\nc3",
                                    "--headless --png '" + WorkFile("session.png") +
                                        "' --graphics-log '" + WorkFile("calls.log") + "'");
  ASSERT_EQ(session.Status, 0) << session.Err;
  EXPECT_EQ(batchLog, ReadWhole(WorkFile("calls.log")));
  EXPECT_EQ(ReadWhole(WorkFile("batch.png")), ReadWhole(WorkFile("session.png")));
}

// The program's name doubles as the test's name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Programs, BatchOfEveryProgram,
                         testing::Values("treemap", "treemap80", "treemap_plain", "treemap_heat",
                                         "treemap_relief", "treemap_probe6", "treemap_probe3"),
                         [](const auto& info) { return info.param; });

struct OriginCase {
  std::string Name;
  std::string Origin;
  std::string Drawn;  // the origin's name, drawn first
};

class BatchOrigin : public BatchRun, public testing::WithParamInterface<OriginCase> {};

TEST_P(BatchOrigin, TakesANumberANameOrTheBeginningOfOne) {
  // The quotes around the origin keep a name with a blank, such as Le Puy, a single argument.
  const ProgramResult result =
      Run("treemap", "",
          "--headless --graph city_roads --graphics-log '" + WorkFile("calls.log") +
              "' --origin '" + GetParam().Origin + "'");
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(FirstText(), GetParam().Drawn);
}

// Gre fits one name and is taken; Cha, which fits two, is among the refusals below.
INSTANTIATE_TEST_SUITE_P(Origins, BatchOrigin,
                         testing::Values(OriginCase{"Number", "5", "Saint-Etienne"},
                                         OriginCase{"BeyondTheDigits", "12", "Le Puy"},
                                         OriginCase{"ExactName", "Lyon", "Lyon"},
                                         OriginCase{"UniquePrefix", "Gre", "Grenoble"},
                                         OriginCase{"NameWithABlank", "Le Puy", "Le Puy"}),
                         [](const auto& info) { return info.param.Name; });

// A graph or an origin that the run cannot use: the status, and stderr
// exactly ("DIR" stands for the graph directory); nothing is drawn.
struct Refusal {
  std::string Name;
  std::string Program;
  std::string Options;
  // For a graph that cannot be loaded, the number in the message's "Runtime error" line, so 2 for
  // 002; an unusable origin gives 2 as well.
  int Status;
  std::string Err;
};

class BatchRefusal : public BatchRun, public testing::WithParamInterface<Refusal> {
 protected:
  // A record of the given size whose count cells say count.
  void WriteRecord(const std::string& name, std::size_t size, std::uint8_t countExponent) {
    std::string record(size, '\0');
    // A 6-byte real: the exponent byte, then the mantissa with its sign bit;
    // 0x86 with a zero mantissa is 32, 0x86 0x48 is 50.
    for (const std::size_t cell : {std::size_t{0}, std::size_t{6}}) {
      // The exponent is biased by 129, so 0x86, or 134, scales by 2^5 = 32. The 0x48 adds 72/128 =
      // 0.5625 to the implied leading 1, and 32 × 1.5625 = 50. An exponent byte of 0 makes the
      // whole real 0, which gives the graph without nodes.
      record[cell] = static_cast<char>(countExponent);
      record[cell + 5] = countExponent == 0x86 ? 0x48 : 0x00;
    }
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the program starts.
    std::ofstream(GraphDir() + name, std::ios::binary) << record;
  }
};

TEST_P(BatchRefusal, SaysWhyAndGivesItsStatus) {
  const Refusal& r = GetParam();
  // This record and the next both claim 50 nodes. 7640 bytes have room for 20, so here the count
  // is damage; 59360 bytes have room for 50, so there it is the program's own limit that refuses
  // the graph.
  WriteRecord("damaged.gra", 7640, 0x86);
  WriteRecord("big.gra", 59360, 0x86);
  WriteRecord("empty.gra", 7640, 0x00);
  std::ofstream(GraphDir() + "roads.csv") << "Lyon,Vienne,31\n";
  std::string options = r.Options;
  if (const std::size_t at = options.find("DIR"); at != std::string::npos) {
    options.replace(at, 3, GraphDir());
  }
  const ProgramResult result =
      Run(r.Program, "", "--headless --graphics-log '" + WorkFile("calls.log") + "' " + options);
  EXPECT_EQ(result.Status, r.Status);
  std::string err = r.Err;
  // A message can name the directory several times, the options at most once, hence a loop only
  // here. The search minds case, so the --dir in a message stays as it is.
  for (std::size_t at = err.find("DIR"); at != std::string::npos; at = err.find("DIR", at + 1)) {
    err.replace(at, 3, GraphDir());
  }
  EXPECT_EQ(result.Err, err);
  // Not even the "No error" line of a completed run may appear.
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(ReadWhole(WorkFile("calls.log")), "");
}

// A bare name is looked up in the graph directory with .gra added, while one with a slash is used
// as given, so MissingGraph and MissingPath show different paths and statuses. DamagedFile runs
// treemap80, the program that the message for big.gra recommends for 50 nodes, so that the file's
// size and not the program's limit is the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRefusal,
    testing::Values(
        Refusal{"NoSuchNode", "treemap_heat", "--graph city_roads --origin Nowhere", 2,
                "treemap_heat: --origin Nowhere names no node of city_roads; give a number from 1 "
                "to 12, a node's name or the beginning of one\n"},
        Refusal{"NumberBeyondTheGraph", "treemap", "--graph city_roads --origin 13", 2,
                "treemap: --origin 13 names no node of city_roads; give a number from 1 to 12, a "
                "node's name or the beginning of one\n"},
        Refusal{"PrefixOfSeveralNames", "treemap", "--graph city_roads --origin Cha", 2,
                "treemap: --origin Cha fits Chambery, Chalon : type more\n"},
        Refusal{"MissingGraph", "treemap", "--graph nowhere --origin 1", 2,
                "The graph file DIRnowhere.gra could not be loaded: No such file or directory.\n"
                "Runtime error 002 at LoadGraph.\n"},
        Refusal{"MissingPath", "treemap", "--graph missing/city_roads.gra", 3,
                "The graph file missing/city_roads.gra could not be loaded: No such file or "
                "directory.\nRuntime error 003 at LoadGraph.\n"},
        Refusal{"DamagedFile", "treemap80", "--graph damaged --origin 1", 100,
                "The graph file DIRdamaged.gra is damaged: it says it has 50 nodes, but a file of "
                "its size holds at most 20.\nRuntime error 100 at LoadGraph.\n"},
        Refusal{"TooBigForTheProgram", "treemap", "--graph big --origin 1", 100,
                "The graph in DIRbig.gra has 50 nodes; this program holds at most 20.\n"
                "Open it with treemap80, or keep 20 of its nodes:\n"
                "  treemap_graph export DIRbig.gra |\n"
                "  treemap_graph import - big-20 --format csv --keep 20 --around NODE \\\n"
                "  --dir DIR\n"
                "Runtime error 100 at LoadGraph.\n"},
        Refusal{"ConverterSource", "treemap_heat", "--graph DIRroads.csv --origin 1", 100,
                "DIRroads.csv is a CSV file, not a graph file; import it first: treemap_graph "
                "import DIRroads.csv roads --dir DIR, then give --graph roads.\n"
                "Runtime error 100 at LoadGraph.\n"},
        Refusal{"NoNodes", "treemap_plain", "--graph empty --origin 1", 100,
                "The graph in DIRempty.gra has no nodes.\nRuntime error 100 at LoadGraph.\n"}),
    [](const auto& info) { return info.param.Name; });

// A graph loaded in the dialogue from a damaged file is refused the same way.
TEST_F(BatchRun, ADamagedFileLoadedInTheDialogueIsRefused) {
  // The same bytes as damaged.gra in the refusals above: a count of 50 in a file with room for 20.
  std::string record(7640, '\0');
  record[0] = record[6] = static_cast<char>(0x86);
  record[5] = record[11] = 0x48;
  std::ofstream(GraphDir() + "damaged.gra", std::ios::binary) << record;
  // The script stops after the name, since the program must end there by itself.
  const ProgramResult result = Run("treemap80", "mdamaged\n");
  EXPECT_EQ(result.Status, 100);
  EXPECT_EQ(result.Err, "The graph file " + GraphDir() +
                            "damaged.gra is damaged: it says it has 50 nodes, but a file of its "
                            "size holds at most 20.\nRuntime error 100 at LoadGraph.\n");
  // The output has to stop at the echoed file name, with no "loaded" line after it.
  EXPECT_TRUE(result.Out.ends_with("name : " + GraphDir() + "damaged.gra\n")) << result.Out;
}

// Without --graph the start menu runs; --origin then stands in for the
// origin key, and a headless run ends once the picture is drawn.
TEST_F(BatchRun, AnOriginWithoutAGraphSkipsOnlyTheOriginPrompt) {
  const std::string log = "--graphics-log '" + WorkFile("calls.log") + "'";
  const ProgramResult typed = Run("treemap", "mcity_roads\nk\nc5", "--headless " + log);
  ASSERT_EQ(typed.Status, 0) << typed.Err;
  const std::string typedLog = ReadWhole(WorkFile("calls.log"));
  // Saint is the beginning of Saint-Etienne, node 5, so both runs draw the same picture. The text
  // after the c would show in the output if it were taken as an origin key.
  const ProgramResult given =
      Run("treemap", "mcity_roads\nk\ncthen a key", "--headless --origin Saint " + log);
  ASSERT_EQ(given.Status, 0) << given.Err;
  EXPECT_EQ(ReadWhole(WorkFile("calls.log")), typedLog);
  const std::string prompt = " Noeud origine : \n5\n";
  // Has to stop the test here: erase throws when given the npos of a failed search.
  ASSERT_NE(typed.Out.find(prompt), std::string::npos) << typed.Out;
  std::string expected = typed.Out;
  // The prompt and its echoed key are the one difference allowed between the two transcripts.
  expected.erase(expected.find(prompt), prompt.size());
  EXPECT_EQ(given.Out, expected);
}

}  // namespace
