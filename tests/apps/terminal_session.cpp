#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "support/ProgramRun.h"
#include "support/TerminalChild.h"

namespace {

// What the program must have written before the keys are typed. The editor
// may draw a prompt of blanks as a cursor move, so prompts are waited for
// up to the text before them.
struct Step {
  std::string Prompt;
  std::string Keys;
};

// Programs run at a terminal, as a person runs them.
class TerminalSession : public ProgramTest {
 protected:
  // Starts the program headless on the test's graph directory, writing its
  // graphics log, with a terminal as its standard input and output.
  std::unique_ptr<TerminalChild> Start(const std::string& program) {
    const std::string path = std::string(TREEMAP_BIN_DIR) + "/" + program;
    const std::string dir = GraphDir();
    const std::string log = WorkFile("log");
    return std::make_unique<TerminalChild>([=] {
      execl(path.c_str(), path.c_str(), "--headless", "--dir", dir.c_str(), "--graphics-log",
            log.c_str(), static_cast<char*>(nullptr));
      return 127;
    });
  }

  // Types each step's keys once its prompt is out, then waits for the end.
  static int Converse(TerminalChild& child, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (!child.WaitFor(step.Prompt)) {
        ADD_FAILURE() << "no \"" << step.Prompt << "\" in:\n" << child.Output();
        return -1;
      }
      child.Type(step.Keys);
    }
    return child.Wait();
  }

  void CopyExample(const std::string& graph) {
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/" + graph + ".gra",
                               GraphDir() + graph + ".gra");
  }
};

const std::string Menu = "(C)ontinue";
const std::string Again = "Please type a number.";
const std::string Hint = "-- press a key --";

// A new graph with a typo in the count and in a weight, a failed save, a
// misspelt graph name and a graph too big for the program: each is said,
// the same question or the menu comes again, and the graph is saved and
// shown from the node named at the origin prompt.
TEST_F(TerminalSession, EveryTypingErrorIsSaidAndTheSessionGoesOn) {
  CopyExample("airports");
  const auto child = Start("treemap");
  const std::string dir = GraphDir();
  const int status =
      Converse(*child, {{Menu, "n"},
                        {"Number of nodes : ", "three\r"},
                        {Again + "\r\nNumber of nodes : ", "3\r"},
                        {" 1th node : ", "Paris\r"},
                        {" 2th node : ", "Parma\r"},
                        {" 3th node : ", "Lyon\r"},
                        {"symetric ? (Y/N)", "n"},
                        // Tab completes the node name.
                        {"Link with Paris   : ", "Ly\t\r"},
                        {"Weight of the link between Paris and Lyon  : ", "heavy\r"},
                        {Again + "\r\n       Weight of the link between Paris and Lyon  : ", "3\r"},
                        {"Link with Paris   : ", "\r"},
                        {"Link with Parma   : ", "Lyon\r"},
                        {"Weight of the link between Parma and Lyon  : ", "1e39\r"},
                        {Again, "-2\r"},
                        {"Weights are 0 or more.\r\n"
                         "       Weight of the link between Parma and Lyon  : ",
                         "1.5\r"},
                        {"Link with Parma   : ", "\r"},
                        {"Link with Lyon   : ", "\r"},
                        {" ? (Y/N)", "y"},
                        {"Name of the graph : \r\n", "nowhere/cities\r"},
                        {"nowhere/cities.gra could not be saved: No such file or directory.", ""},
                        {"Name of the graph : \r\n", "cities\r"},
                        // The key wait says so.
                        {"graph saved as " + dir + "cities.gra\r\n" + Hint, "k"},
                        {Menu, "m"},
                        {"Name of the graph to load : \r\n", "citi\r"},
                        // The name is asked again, with the typed text kept.
                        {"There is no graph citi in " + dir + ".\r\nDid you mean cities?\r\n", ""},
                        {"Name of the graph to load : \r\n", ""},
                        {"citi",
                         "\x7f\x7f\x7f\x7f"
                         "airports\r"},
                        {"has 48 nodes; this program holds at most 20.", ""},
                        {"Name of the graph to load : \r\n", ""},
                        // An empty line gives the load up.
                        {"airports", "\x15\r"},
                        // The typed graph is still there for Continue.
                        {Menu, "c"},
                        {" Noeud origine : ", "\r"},
                        {"Node number or name : ", "Par\r"},
                        {"Par fits Paris, Parma : type more\r\n Noeud origine : ", "\r"},
                        {"Node number or name : ", "lyon\r"},
                        {"No error", "q"}});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << child->Errors();
  child->ExpectModeRestored();
  // The hint is wiped when the key comes.
  EXPECT_NE(child->Output().find(Hint + "\r\x1b[K"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(GraphDir() + "cities.gra"), 7640u);
  // Shown from Lyon, whose name the origin's block carries.
  EXPECT_NE(ReadWhole(WorkFile("log")).find("OutTextXY"), std::string::npos);
  EXPECT_NE(ReadWhole(WorkFile("log")).find(" Lyon\n"), std::string::npos)
      << ReadWhole(WorkFile("log"));

  // The saved graph loads, with the weights typed after the errors.
  const ProgramResult loaded = Run("treemap", "mcities\nkl1\n\nnc1");
  EXPECT_EQ(loaded.Status, 0) << loaded.Err;
  EXPECT_NE(loaded.Out.find("3-   Lyon      =>   3.0000000000E+00\n"), std::string::npos)
      << loaded.Out;
}

// The same keys from a pipe end at the first error, as they always did.
TEST_F(TerminalSession, TheSameKeysFromAPipeEndAtTheFirstError) {
  const ProgramResult result = Run("treemap", "nthree\n3\nParis\nParma\nLyon\nn");
  EXPECT_EQ(result.Status, 106);
  EXPECT_EQ(result.Err, "Runtime error 106 at NewGraph.\n");
}

TEST_F(TerminalSession, TabCompletesASavedGraphsName) {
  CopyExample("city_roads");
  CopyExample("company_email");
  const auto child = Start("treemap_probe3");
  const int status =
      Converse(*child, {{Menu, "m"},
                        {"Name of the graph to load : \r\n", "ci\t\r"},
                        {" Graph " + GraphDir() + "city_roads.gra loaded.\r\n" + Hint, "k"},
                        {"(RETURN) to modify nothing", "\r"},
                        {Menu, "c"},
                        // Node 12 of 12, by its number, then the key that ends the view.
                        {" Noeud origine : ", "\r"},
                        {"Node number or name : ", "12\r"},
                        {"No error", "q"}});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << child->Errors();
  child->ExpectModeRestored();
}

TEST_F(TerminalSession, TheOriginByNameIsCompletedAndQuestionMarkListsTheNodes) {
  CopyExample("city_roads");
  const auto child = Start("treemap");
  const int status = Converse(*child, {{Menu, "m"},
                                       {"Name of the graph to load : \r\n", "city_roads\r"},
                                       {" loaded.", "k"},
                                       {"(RETURN) to modify nothing", "\r"},
                                       {Menu, "c"},
                                       {" Noeud origine : ", "?"},
                                       {"12-   Le Puy\r\n Noeud origine : ", "\r"},
                                       {"Node number or name : ", "Le\t\r"},
                                       {"No error", "q"}});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << child->Errors();
  EXPECT_NE(ReadWhole(WorkFile("log")).find(" Le Puy\n"), std::string::npos);
}

// The key that ends the picture, and all typed with it, stay with the
// program: nothing is left for the shell to read after it.
TEST_F(TerminalSession, NothingTypedDuringThePictureReachesTheShell) {
  CopyExample("city_roads");
  const auto child = Start("treemap");
  const int status = Converse(*child, {{Menu, "m"},
                                       {"Name of the graph to load : \r\n", "city_roads\r"},
                                       {" loaded.", "k"},
                                       {"(RETURN) to modify nothing", "\r"},
                                       {Menu, "c"},
                                       {" Noeud origine : ", "1"},
                                       {"No error", "xclear\r"}});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << child->Errors();
  child->ExpectModeRestored();
  EXPECT_EQ(child->PendingInput(), 0);
}

// From a pipe the waits say nothing and the key that ends the picture is
// left unread, as they always were.
TEST_F(TerminalSession, FromAPipeNoHintIsShown) {
  CopyExample("city_roads");
  const ProgramResult result = Run("treemap", "mcity_roads\nk\n\nc1");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(result.Out.find(" loaded.\nModify the (N)ames"), std::string::npos) << result.Out;
  EXPECT_EQ(result.Out.find(std::string(PressAKeyHint)), std::string::npos) << result.Out;
}

}  // namespace

namespace {

// Names with control bytes, as a graph file may hold them: at a terminal
// they would retitle and clear it.
const std::string Owned = "\x1b]0;owned\x07";
const std::string OwnedShown = "\\x1B]0;owned\\x07";

class NamesAtATerminal : public TerminalSession {
 protected:
  void SetUp() override {
    TerminalSession::SetUp();
    std::ofstream(WorkFile("evil.json"))
        << R"({"directed": true, "nodes": [{"id": "\u001b]0;owned\u0007A"},)"
        << R"( {"id": "\u001b]0;owned\u0007B"}],)"
        << R"( "links": [{"source": "\u001b]0;owned\u0007A", "target": "\u001b]0;owned\u0007B",)"
        << R"( "weight": 4}]})";
    ASSERT_EQ(Run("treemap_graph", "", "import " + WorkFile("evil.json") + " evil").Status, 0);
  }

  // The program at a terminal that is its standard output and error.
  std::unique_ptr<TerminalChild> AtTerminal(const std::string& program,
                                            const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {std::string(TREEMAP_BIN_DIR) + "/" + program, "--dir",
                                          GraphDir()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return std::make_unique<TerminalChild>([arguments] {
      dup2(STDOUT_FILENO, STDERR_FILENO);
      std::vector<char*> argv;
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      return 127;
    });
  }

  static void ExpectEscaped(const std::string& output) {
    EXPECT_NE(output.find(OwnedShown), std::string::npos) << output;
    EXPECT_EQ(output.find(Owned), std::string::npos) << output;
  }
};

// --hover, the origin prompt's list, a refusal on stderr and the converter's
// messages: each name reaches the terminal with its control bytes escaped.
TEST_F(NamesAtATerminal, AreWrittenWithTheirControlBytesEscaped) {
  {
    SCOPED_TRACE("hover");
    auto child = AtTerminal(
        "treemap", {"--headless", "--graph", "evil", "--origin", "1", "--hover", "100,100"});
    const int status = child->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectEscaped(child->Output());
  }
  {
    SCOPED_TRACE("origin prompt");
    auto child = AtTerminal("treemap", {"--headless", "--graph", "evil"});
    ASSERT_TRUE(child->WaitFor("Noeud origine :")) << child->Output();
    child->Type("?");
    ASSERT_TRUE(child->WaitFor("2-   " + OwnedShown + "B")) << child->Output();
    ASSERT_TRUE(child->WaitFor("Noeud origine :")) << child->Output();
    child->Type("1");
    ASSERT_TRUE(child->WaitFor("No error")) << child->Output();
    child->Type("x");
    const int status = child->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectEscaped(child->Output());
  }
  {
    // A beginning that fits both names is refused with them, on stderr.
    SCOPED_TRACE("refused origin");
    auto child = AtTerminal("treemap", {"--headless", "--graph", "evil", "--origin", Owned});
    const int status = child->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    ExpectEscaped(child->Output());
  }
  {
    SCOPED_TRACE("converter");
    auto child = AtTerminal("treemap_graph", {"export", "evil"});
    const int status = child->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectEscaped(child->Output());
  }
}

// From a pipe the names stay as they are, byte for byte.
TEST_F(NamesAtATerminal, GoToAPipeAsTheyAre) {
  const ProgramResult hover =
      Run("treemap", "", "--headless --graph evil --origin 1 --hover 100,100");
  EXPECT_EQ(hover.Status, 0);
  EXPECT_NE(hover.Out.find(Owned + "A"), std::string::npos) << hover.Out;
  const ProgramResult listed = Run("treemap", "?1", "--headless --graph evil");
  EXPECT_NE(listed.Out.find("2-   " + Owned + "B"), std::string::npos) << listed.Out;
  const ProgramResult exported = Run("treemap_graph", "", "export evil");
  EXPECT_NE(exported.Out.find(Owned), std::string::npos) << exported.Out;
}

}  // namespace
