/*
 * Drives RunSequence from the first menu to the end with scripted keys, then compares the console
 * transcript, the screen's log and what was drawn. FrameConsole puts marks for key reads and key
 * tests into the transcript. NotingView copies the origin, the node count and whether the rows
 * were ordered into a ViewCall when it draws, so a test can read them after the view is gone.
 * SavedGraphs adds a temporary folder for the tests that save and load graphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "grapheditor/program/RunSequence.h"
#include "platform/system/RunTimeError.h"
#include "support/DialogueScript.h"
#include "support/RecordingScreen.h"

namespace {

// Marks key reads "[k]" and key tests "[?]" in the transcript.
class FrameConsole : public MarkedConsole {
 public:
  using MarkedConsole::MarkedConsole;
  // The mark is written before the base class answers, so a test shows in the transcript whatever
  // its result.
  bool KeyPressed() override {
    Write("[?]");
    return MarkedConsole::KeyPressed();
  }
};

// A screen without a display.
class NoDisplay : public RecordingScreen {
 public:
  // Starting only notes the failure; the caller learns of it by asking GraphResult.
  void InitGraph(int&, int&, std::string_view) override { failed_ = true; }
  // std::exchange clears the flag as it reads it, so the failure is reported once as -2 and a
  // second call gives 0.
  int GraphResult() override { return std::exchange(failed_, false) ? -2 : 0; }
  std::string GraphErrorMsg(int code) override {
    return code == 0 ? "No error" : "Graphics hardware not detected";
  }

 private:
  bool failed_ = false;
};

// Origin stays -1 until a view is drawn, which lets a test tell that nothing was drawn.
struct ViewCall {
  int Origin = -1;
  int NodeCount = 0;
  bool Ordered = false;
};

// The ordering puts a node, never 0, at every position of the graph's rows.
ViewCall CallOf(const GraphStore& store, int origin) {
  // Order is tested before it is read, as a store may have none. Position (1, 1) stands for the
  // whole ordering.
  return {origin, store.NodeCount, store.Order && (*store.Order)(1, 1) != 0};
}

// A view that notes how it was drawn; following the pointer, it stands for
// the probe programs' view.
class NotingView : public View {
 public:
  // The store and the call are held by reference, so both must outlive the view.
  NotingView(const GraphStore& store, ViewCall& call, bool follows)
      : store_(store), call_(call), follows_(follows) {}
  void Draw(Graphics& screen, int origin) override {
    call_ = CallOf(store_, origin);
    screen.ClearViewPort();
  }
  Hover At(int, int) const override { return {}; }
  bool FollowsPointer() const override { return follows_; }

 private:
  const GraphStore& store_;
  ViewCall& call_;
  bool follows_;
};

ProgramTraits TraitsFor(std::string_view name, ViewCall& call, bool follows = false) {
  ProgramTraits traits{.Name = name};
  // The call is captured by reference, so the traits must not make a view once the ViewCall is
  // gone.
  traits.MakeView = [&call, follows](const GraphStore& store, const PictureOptions&) {
    return std::make_unique<NotingView>(store, call, follows);
  };
  return traits;
}

// The menu as the transcript shows it, up to its key read. It fits only runs given /graphs/ as
// their directory.
const std::string Menu = "(N)ew graph\n(M)odify or load a graph in /graphs/\n(C)ontinue\n[k]";

// A new graph of the given nodes without arcs, not saved.
std::string NewGraphScript(int nodes) {
  // Two nodes give the lines n2, N1 and N2, then n, two empty lines and x. The first n picks the
  // new graph from the menu, and the x declines to save, as a key other than Y or y does.
  std::string script = NumberedName("n", nodes) + "\n";
  for (int i = 1; i <= nodes; ++i) script += NumberedName("N", i) + "\n";
  script += "n";
  for (int i = 1; i <= nodes; ++i) script += "\n";
  return script + "x";
}

TEST(RunSequence, ContinueFirstOnlyRedrawsTheMenuThenTheFrameRunsInOrder) {
  ViewCall call;
  // Appended, not concatenated: an optimised g++ sees a false overlap in
  // "c" + NewGraphScript(2).
  std::string script = "c";
  script += NewGraphScript(2);
  FrameConsole console(script + "c2");
  RecordingScreen screen;
  EXPECT_EQ(RunSequence(TraitsFor("treemap", call), console, screen, "/graphs/"), 0);
  const std::string& out = console.Output();
  // The 4 counts the two echoed keys, c and n, each with its line end.
  EXPECT_EQ(out.substr(0, 2 * Menu.size() + 4), Menu + "c\n" + Menu + "n\n");
  EXPECT_NE(out.find("Link with N2   : \n Save in /graphs/ ? (Y/N)\n[k]" + Menu +
                     "c\n Noeud origine : \n[k]2\nNo error\n[?]"),
            std::string::npos)
      << out;
  // The run ends on a key test with no read after it, so the key that ends the picture is left
  // unread.
  EXPECT_EQ(out.substr(out.size() - 3), "[?]");
  EXPECT_EQ(call.Origin, 2);
  EXPECT_EQ(call.NodeCount, 2);
  EXPECT_TRUE(call.Ordered);
  EXPECT_EQ(screen.Log(), "InitGraph 0\nStartMouse\nClearViewPort\nCloseGraph\n");
}

// The traits that set a program's frame apart. Plain flags rather than
// ProgramTraits, whose view an optimised g++ takes for uninitialised when
// it is copied into the test's parameters.
struct FrameTraits {
  std::string_view Name;
  bool KeepsOrder = true;
  bool StartsMouse = true;
  std::string_view ClosingLine = {};
};

struct ProgramFrame {
  FrameTraits Traits;
  // Handed to the view, which returns it from FollowsPointer.
  bool Probing;
  std::string Log;
  std::string Ending;
};

// Runs the same one-node script for each program, so that differences in the log and the ending
// come from the traits alone.
class RunSequenceOfProgram : public testing::TestWithParam<ProgramFrame> {};

TEST_P(RunSequenceOfProgram, StartsMouseWaitsAndEndsAsTheProgramDoes) {
  ViewCall call;
  ProgramTraits traits = TraitsFor(GetParam().Traits.Name, call, GetParam().Probing);
  traits.KeepsOrder = GetParam().Traits.KeepsOrder;
  traits.StartsMouse = GetParam().Traits.StartsMouse;
  traits.ClosingLine = GetParam().Traits.ClosingLine;
  FrameConsole console(NewGraphScript(1) + "c1");
  RecordingScreen screen;
  EXPECT_EQ(RunSequence(traits, console, screen, "/graphs/"), 0);
  EXPECT_EQ(screen.Log(), GetParam().Log);
  const std::string& out = console.Output();
  // Compares only from the graphics start on; the dialogue before it is left to other tests.
  EXPECT_EQ(out.substr(out.find("No error\n")), GetParam().Ending);
  // KeepsOrder set to false must reach the view as a store whose rows were not ordered.
  EXPECT_EQ(call.Ordered, traits.KeepsOrder);
}

const std::string WithMouse = "InitGraph 0\nStartMouse\nClearViewPort\nCloseGraph\n";
const std::string WithoutMouse = "InitGraph 0\nClearViewPort\nCloseGraph\n";

// The closing line comes after the last key test and brings its own line end. The probing case,
// whose view follows the pointer, still logs the same screen calls as the plain treemap.
INSTANTIATE_TEST_SUITE_P(
    Programs, RunSequenceOfProgram,
    testing::Values(
        ProgramFrame{{.Name = "treemap"}, false, WithMouse, "No error\n[?]"},
        ProgramFrame{
            {.Name = "treemap_heat", .StartsMouse = false}, false, WithoutMouse, "No error\n[?]"},
        ProgramFrame{{.Name = "treemap_relief", .StartsMouse = false, .ClosingLine = "The end."},
                     false,
                     WithoutMouse,
                     "No error\n[?]The end.\n"},
        ProgramFrame{
            {.Name = "treemap_probe6", .KeepsOrder = false}, true, WithMouse, "No error\n[?]"}),
    [](const auto& info) { return std::string(info.param.Traits.Name); });

// The origin is a single key, so with 12 nodes a 1 is taken at once as node 1 and the highest
// choice offered is 9. With 7 nodes the keys a087 give three refusals, for a, 0 and 8, before 7 is
// taken.
TEST(RunSequence, OriginTakesOnlyTheDigitOfANodeUpToNine) {
  struct Case {
    int Nodes;
    std::string Keys;
    int Origin;
    int Refusals;
    std::string Highest;
  };
  for (const Case& c : std::vector<Case>{{7, "7", 7, 0, "7"},
                                         {7, "a087", 7, 3, "7"},
                                         {12, "1", 1, 0, "9"},
                                         {12, "9", 9, 0, "9"},
                                         {3, "45a3", 3, 3, "3"}}) {
    ViewCall call;
    FrameConsole console(NewGraphScript(c.Nodes) + "c" + c.Keys);
    RecordingScreen screen;
    EXPECT_EQ(RunSequence(TraitsFor("treemap", call), console, screen, "/graphs/"), 0);
    EXPECT_EQ(call.Origin, c.Origin) << c.Keys;
    const std::string refusal = "\nChoose a node from 1 to " + c.Highest + ".\n";
    EXPECT_EQ(CountOf(console.Output(), refusal), c.Refusals) << c.Keys;
    // Each refusal asks the question again, so it appears once more than there are refusals.
    EXPECT_EQ(CountOf(console.Output(), " Noeud origine : \n"), c.Refusals + 1) << c.Keys;
  }
}

TEST(RunSequence, ContinueWithAGraphOfNoNodesWaitsAndShowsTheMenuAgain) {
  ViewCall call;
  // The keys n0, RETURN, n and x make a graph of no nodes and decline to save it. Then c brings
  // the message, and the next x is the key it waits for.
  FrameConsole console("n0\nnxcx" + NewGraphScript(1) + "c1");
  RecordingScreen screen;
  EXPECT_EQ(RunSequence(TraitsFor("treemap", call), console, screen, "/graphs/"), 0);
  EXPECT_NE(console.Output().find("[k]c\nThe graph has no nodes.\n[k]" + Menu + "n\n"),
            std::string::npos)
      << console.Output();
  EXPECT_EQ(call.NodeCount, 1);
}

TEST(RunSequence, FailedGraphicsStartWritesTheMessageAndEndsWithStatus1) {
  ViewCall call;
  FrameConsole console(NewGraphScript(1) + "c1");
  NoDisplay screen;
  EXPECT_EQ(RunSequence(TraitsFor("treemap", call), console, screen, "/graphs/"), 1);
  const std::string& out = console.Output();
  EXPECT_TRUE(out.ends_with("[k]1\nGraphics hardware not detected\n")) << out;
  // The view was never drawn, and graphics that did not start are not closed either.
  EXPECT_EQ(call.Origin, -1);
  EXPECT_EQ(screen.Log().find("CloseGraph"), std::string::npos);
}

class SavedGraphs : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's in place, so it needs a writable buffer, and
    // pattern names the new folder afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "runsequence-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    graphDir_ = dir_.string() + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::string graphDir_;
};

TEST_F(SavedGraphs, SaveOnlyOnYesThenModifyAsksToSaveUnlessNothingIsModified) {
  ViewCall call;
  const std::string script =
      // A new graph, not saved on a key other than Y or y, then one saved as g.
      "n1\nA\nn\nq"
      "n1\nA\nn\nYg\nk"
      // Loaded and left with RETURN: no question; loaded, renamed and saved as h.
      "mg\nk\n"
      "mg\nkn1\nRenamed\n\nyh\nk"
      "c1";
  FrameConsole console(script);
  RecordingScreen screen;
  EXPECT_EQ(RunSequence(TraitsFor("treemap", call), console, screen, graphDir_), 0);
  const std::string& out = console.Output();
  // Asked once for each of the two new graphs, though only the second answer saves.
  EXPECT_EQ(CountOf(out, " Save in " + graphDir_ + " ? (Y/N)\n"), 2);
  // One save is the new graph g and the other the renamed copy h; the graph answered with q adds
  // none.
  EXPECT_EQ(CountOf(out, "graph saved as "), 2);
  // The graph is loaded twice, but the question comes only after the renaming, not after RETURN
  // alone.
  EXPECT_EQ(CountOf(out, " Save modifications in " + graphDir_ + " ? (Y/N)\n"), 1);
  EXPECT_NE(out.find("(RETURN) to modify nothing\n[k]\r\n" + std::string("(N)ew graph")),
            std::string::npos);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    files.push_back(entry.path().filename().string());
  }
  // A directory iterator gives entries in no fixed order, so the names are sorted before they are
  // compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"g.gra", "h.gra"}));
  EXPECT_EQ(call.NodeCount, 1);
}

TEST_F(SavedGraphs, AtATerminalAFailedLoadShowsTheMenuAgainAndKeepsTheGraph) {
  ViewCall call;
  // Before any graph, Continue (in either case) says so and waits for a
  // key; after a new one, it takes that. Another key only shows the menu
  // again, before a graph and after.
  FrameConsole console("mnothere\n\nzCx" + NewGraphScript(1) + "mnothere\n\nzc1",
                       ScriptedAs::Terminal);
  RecordingScreen screen;
  EXPECT_EQ(RunSequence(TraitsFor("treemap", call), console, screen, graphDir_), 0);
  // Built here because the menu names the directory, which is a temporary one in this test.
  const std::string menu =
      "(N)ew graph\n(M)odify or load a graph in " + graphDir_ + "\n(C)ontinue\n[k]";
  // After the refusal the program asks for another name, and the empty line in the script goes
  // from there back to the menu.
  const std::string refusal =
      "There is no graph nothere in " + graphDir_ + ".\n\nName of the graph to load : \n      ";
  const std::string& out = console.Output();
  EXPECT_NE(
      out.find(refusal + menu + "z\n" + menu +
               "C\nNo graph loaded: make one with N, or load one with M.\n[k]" + menu + "n\n"),
      std::string::npos)
      << out;
  // After the second failed load, Continue goes straight to the question of the origin, which
  // shows that the graph made before it is still there.
  EXPECT_NE(out.find(refusal + menu + "z\n" + menu + "c\n Noeud origine : \n"), std::string::npos)
      << out;
  EXPECT_EQ(call.NodeCount, 1);
  EXPECT_EQ(call.Origin, 1);
}

TEST_F(SavedGraphs, MissingFileIsRunTimeError2) {
  ViewCall call;
  // Without ScriptedAs::Terminal a missing file ends the run with an exception, where the test
  // above was asked for another name.
  FrameConsole console("mnothere\n");
  RecordingScreen screen;
  try {
    RunSequence(TraitsFor("treemap", call), console, screen, graphDir_);
    // Reached only when RunSequence returns normally, so a run that does not throw cannot pass.
    FAIL() << "no run-time error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Code, FileNotFound);
  }
}

}  // namespace
