#include <gtest/gtest.h>

#include "grapheditor/editor/ModifyDialogues.h"
#include "platform/system/RunTimeError.h"
#include "support/DialogueScript.h"

namespace {

// Nodes count from 1 in the order given, so Parma is node 2. The arc Paris to Parma has no
// counterpart in the other direction, which lets the tests see mirroring, and Paris carries a
// loop, which the arc lists must leave out.
GraphStore ThreeCities() {
  GraphStore store = StoreWithNodes({"Paris", "Parma", "Lyon"});
  store.Weights(1, 2) = 5;
  store.Weights(1, 1) = 8;
  return store;
}

constexpr std::string_view CityList = "1-   Paris\n2-   Parma\n3-   Lyon\n";

// The x is echoed and brings the whole menu back. The newline then arrives as the RETURN key,
// echoed as "\r", and ends the menu with false.
TEST(ModifyMenu, ReturnModifiesNothingAndOtherKeysAskAgain) {
  GraphStore store = ThreeCities();
  MarkedConsole console("x\n");
  EXPECT_FALSE(ModifyMenu(store, console, Wording::Treemap));
  const std::string menu =
      "Modify the (N)ames of the nodes or the (L)inks between nodes ?\n"
      "(RETURN) to modify nothing\n[k]";
  EXPECT_EQ(console.Output(), menu + "x\n" + menu + "\r\n");
}

// The result is true once a dialogue was entered, even though both scripts leave it at the first
// question with an empty line and change nothing. Both cases of the letter are used: a small n and
// a capital L.
TEST(ModifyMenu, NamesAndLinksRunTheirDialogues) {
  GraphStore store = ThreeCities();
  MemoryConsole rename("n\n");
  EXPECT_TRUE(ModifyMenu(store, rename, Wording::Treemap));
  EXPECT_NE(rename.Output().find("Current names :\n"), std::string::npos);
  MemoryConsole arcs("L\n");
  EXPECT_TRUE(ModifyMenu(store, arcs, Wording::Probe));
  EXPECT_NE(
      arcs.Output().find("Modify the (N)ames of the nodes or the (L)inks among the nodes ?\n"),
      std::string::npos);
  EXPECT_NE(arcs.Output().find("Choose a node to modify :\n"), std::string::npos);
}

TEST(RenameNodes, RenamesListsAgainAndKeepsANameOnAnEmptyAnswer) {
  GraphStore store = ThreeCities();
  // Node 2 becomes Milano, 0 asks for the list again, node 3 gets an empty name and so stays Lyon,
  // and the last empty line quits. An empty line therefore cancels at the name prompt but leaves
  // the dialogue at the number prompt.
  MemoryConsole console("2\nMilano\n0\n3\n\n\n");
  RenameNodes(store, console, Wording::Treemap);
  const std::string prompt = "Number of the node to modify (RETURN to quit, 0 to see again) :\n";
  // The suffix "th" is fixed text, so "2th" and "3th" are expected. After a cancelled rename the
  // list is shown again, just as after a real one.
  EXPECT_EQ(console.Output(),
            "Current names :\n" + std::string(CityList) + prompt +
                "\n Current name of the 2th node :Parma\nNew name (RETURN to cancel): "
                "Current names :\n1-   Paris\n2-   Milano\n3-   Lyon\n" +
                prompt + "Current names :\n1-   Paris\n2-   Milano\n3-   Lyon\n" + prompt +
                "\n Current name of the 3th node :Lyon\nNew name (RETURN to cancel): "
                "Current names :\n1-   Paris\n2-   Milano\n3-   Lyon\n" +
                prompt);
  EXPECT_EQ(store.Names[2].Text(), "Milano");
  EXPECT_EQ(store.Names[3].Text(), "Lyon");
}

// This program says "see once again" here, yet in ModifyArcs below the same wording expects plain
// "see again". The two prompts cannot share one string.
TEST(RenameNodes, Treemap80AsksToSeeOnceAgain) {
  GraphStore store = ThreeCities();
  MemoryConsole console("\n");
  RenameNodes(store, console, Wording::Treemap80);
  EXPECT_NE(console.Output().find(
                "Number of the node to modify (RETURN to quit, 0 to see once again) :\n"),
            std::string::npos);
}

// Typed is the answer to the number prompt and Line is the full reply expected, without its
// newline.
struct OutsideNumber {
  std::string Name;
  std::string Typed;
  std::string Line;
};

class RenameOutside : public testing::TestWithParam<OutsideNumber> {};

TEST_P(RenameOutside, WritesNoNodeAndShowsTheListAgain) {
  GraphStore store = ThreeCities();
  // The second newline is the empty answer that quits after the list has come back.
  MemoryConsole console(GetParam().Typed + "\n\n");
  RenameNodes(store, console, Wording::Treemap);
  const std::string prompt = "Number of the node to modify (RETURN to quit, 0 to see again) :\n";
  const std::string list = "Current names :\n" + std::string(CityList) + prompt;
  EXPECT_EQ(console.Output(), list + GetParam().Line + "\n" + list);
}

// A proper integer is named as typed, so 4 and -1 appear in the reply. Text that does not parse as
// a whole is reported as node 0: "2x" is not taken as 2, and neither "+-1" nor the eleven nines
// pass as a number. A typed 0 differs from these, since it lists again without a message.
INSTANTIATE_TEST_SUITE_P(Numbers, RenameOutside,
                         testing::Values(OutsideNumber{"AboveTheCount", "4", "No node 4."},
                                         OutsideNumber{"Negative", "-1", "No node -1."},
                                         OutsideNumber{"AName", "Lyon", "No node 0."},
                                         OutsideNumber{"TrailingLetter", "2x", "No node 0."},
                                         OutsideNumber{"TwoSigns", "+-1", "No node 0."},
                                         OutsideNumber{"TooLong", "99999999999", "No node 0."}),
                         [](const auto& info) { return info.param.Name; });

TEST(ModifyArcs, ListsChangesAndMirrorsOnlyWhenAsked) {
  GraphStore store = ThreeCities();
  // Node 2 is chosen, then link 3 gets 7 with the key n, and link 1 gets 4 with the key Y. The
  // newline after Y is the empty answer at the link prompt, which leaves the whole dialogue rather
  // than going back to the choice of node.
  MarkedConsole console("2\n3\n7\nn1\n4\nY\n");
  ModifyArcs(store, console, Wording::Treemap);
  const std::string choose = "Choose the node to modify :\n" + std::string(CityList) +
                             "Number of the node to modify (RETURN to quit, 0 to see again) :\n";
  const std::string linkPrompt =
      "Enter the number of the link to modify\n"
      " (RETURN to quit, N to deal with another node, 0 to check the arcs)\n";
  // Parma's first list is empty because the stored arc runs from Paris to Parma, and arcs of
  // weight 0 are not listed. They can still be chosen by number, which is how both arcs here come
  // into being.
  EXPECT_EQ(console.Output(),
            choose + "Here are the nodes linked with Parma and the weight of these arcs\n" +
                linkPrompt +
                "\nArc from Parma to Lyon\n current value :  0.0000000000E+00\nNew value :  "
                "Make symetric ? (Y/N)\n[k]"
                "Here are the nodes linked with Parma and the weight of these arcs\n"
                "3-   Lyon      =>   7.0000000000E+00\n" +
                linkPrompt +
                "\nArc from Parma to Paris\n current value :  0.0000000000E+00\nNew value :  "
                "Make symetric ? (Y/N)\n[k]"
                "Here are the nodes linked with Parma and the weight of these arcs\n"
                "1-   Paris      =>   4.0000000000E+00\n"
                "3-   Lyon      =>   7.0000000000E+00\n" +
                linkPrompt);
  // The n leaves Lyon to Parma at 0, while the Y also writes Paris to Parma and replaces its 5
  // with 4.
  EXPECT_EQ(store.Weights(2, 3), 7.0);
  EXPECT_EQ(store.Weights(3, 2), 0.0);
  EXPECT_EQ(store.Weights(2, 1), 4.0);
  EXPECT_EQ(store.Weights(1, 2), 4.0);
}

TEST(ModifyArcs, ZeroOrTheChoosingTextListsAgainAndNChoosesAnotherNode) {
  GraphStore store = ThreeCities();
  // Choosing node 1 lists its arcs, and both 0 and a second 1 list them again, giving three arc
  // lists. N then asks for another node and 0 repeats that question, giving three node questions
  // before the empty line quits.
  MemoryConsole console("1\n0\n1\nN\n0\n\n");
  ModifyArcs(store, console, Wording::Treemap);
  const std::string& out = console.Output();
  // Node 1's loop is never listed, its arc to Parma three times.
  EXPECT_EQ(CountOf(out, "2-   Parma      =>   5.0000000000E+00\n"), 3);
  EXPECT_EQ(CountOf(out, "1-   Paris      =>"), 0);
  EXPECT_EQ(CountOf(out, "Choose the node to modify :\n"), 3);
  // Typing the chosen node's own number must not open its loop for a change, although the loop has
  // weight 8.
  EXPECT_EQ(CountOf(out, "Arc from"), 0);
}

TEST(ModifyArcs, NodeOrArcOutsideTheGraphWritesNoNode) {
  GraphStore store = ThreeCities();
  // 7 is refused at the node question and 9 at the link question. Each refusal brings back the
  // list of its own level, so after 9 the chosen node is still Paris.
  MemoryConsole console("7\n1\n9\n\n");
  ModifyArcs(store, console, Wording::Treemap);
  const std::string& out = console.Output();
  EXPECT_NE(out.find("to see again) :\nNo node 7.\nChoose the node to modify :\n"),
            std::string::npos);
  EXPECT_NE(out.find("0 to check the arcs)\nNo node 9.\nHere are the nodes linked with Paris"),
            std::string::npos);
  EXPECT_EQ(CountOf(out, "Arc from"), 0);
}

// Unlike a bad node number, a bad weight from a pipe ends the dialogue with an error. The old
// weight must survive it, so nothing may be stored before the text has been read as a number.
TEST(ModifyArcs, NewValueThatIsNotANumberIsRunTimeError106) {
  GraphStore store = ThreeCities();
  MemoryConsole console("1\n2\nheavy\n");
  try {
    ModifyArcs(store, console, Wording::Treemap);
    FAIL() << "no run-time error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Code, NotANumber);
  }
  EXPECT_EQ(store.Weights(1, 2), 5.0);
}

TEST(ModifyArcs, AtATerminalTextsThatAreNoNumberAreAnsweredAndAskedAgain) {
  GraphStore store = ThreeCities();
  // The three questions that want a number each get a word first and a good answer next. The n
  // declines mirroring, and the final newline quits.
  MemoryConsole console("Paris\n1\nParma\n2\nheavy\n6\nn\n", ScriptedAs::Terminal);
  ModifyArcs(store, console, Wording::Treemap);
  const std::string nodePrompt =
      "Number of the node to modify (RETURN to quit, 0 to see again) :\n";
  const std::string linkPrompt =
      "Enter the number of the link to modify\n"
      " (RETURN to quit, N to deal with another node, 0 to check the arcs)\n";
  const std::string again = "Please type a number.\n";
  const std::string& out = console.Output();
  // The reply is followed directly by the prompt: the list of nodes or arcs is not printed a
  // second time, unlike after "No node 7."
  EXPECT_NE(out.find(nodePrompt + again + nodePrompt + "Here are"), std::string::npos) << out;
  EXPECT_NE(out.find(linkPrompt + again + linkPrompt + "\nArc from Paris to Parma"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("New value :  " + again + "New value :  Make symetric"), std::string::npos)
      << out;
  EXPECT_EQ(store.Weights(1, 2), 6.0);
}

TEST(ModifyArcs, ANegativeWeightIsAskedAgainAtATerminalAndTakenFromAPipe) {
  for (const ScriptedAs as : {ScriptedAs::Terminal, ScriptedAs::Pipe}) {
    GraphStore store = ThreeCities();
    // The extra "6\n" is there just for the terminal, where -6 is refused and the question comes
    // again. From a pipe -6 is stored, and a leftover 6 would be read as the answer to the
    // symmetric question.
    MemoryConsole console("1\n2\n-6\n" + std::string(as == ScriptedAs::Pipe ? "" : "6\n") + "n\n",
                          as);
    ModifyArcs(store, console, Wording::Treemap);
    const bool terminal = as == ScriptedAs::Terminal;
    EXPECT_EQ(store.Weights(1, 2), terminal ? 6.0 : -6.0);
    EXPECT_EQ(CountOf(console.Output(), "New value :  Weights are 0 or more.\nNew value :  "),
              terminal ? 1 : 0)
        << console.Output();
  }
}

TEST(RenameNodes, AtATerminalANameInPlaceOfTheNumberIsAnsweredAndAskedAgain) {
  GraphStore store = ThreeCities();
  MemoryConsole console("Lyon\n3\nLugdunum\n\n", ScriptedAs::Terminal);
  RenameNodes(store, console, Wording::Treemap);
  const std::string prompt = "Number of the node to modify (RETURN to quit, 0 to see again) :\n";
  EXPECT_NE(console.Output().find(prompt + "Please type a number.\n" + prompt + "\n Current name"),
            std::string::npos)
      << console.Output();
  EXPECT_EQ(store.Names[3].Text(), "Lugdunum");
}

// Texts is the complete output, so a change in spacing or line breaks fails the test as well as a
// change of words.
struct ArcWording {
  Wording Prompts;
  std::string Texts;
};

class ModifyArcsWording : public testing::TestWithParam<ArcWording> {};

TEST_P(ModifyArcsWording, UsesTheProgramsPrompts) {
  GraphStore store = ThreeCities();
  // Node 1 is chosen and the link prompt is left at once, which is enough to show the node
  // question, the arc list and the link prompt.
  MemoryConsole console("1\n\n");
  ModifyArcs(store, console, GetParam().Prompts);
  EXPECT_EQ(console.Output(), GetParam().Texts);
}

// The wordings do not differ by a simple swap of "link" and "arc". Probe, for example, asks for
// the "name" of the link although a number is expected, and these texts must be kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Wordings, ModifyArcsWording,
    testing::Values(
        ArcWording{Wording::Treemap,
                   "Choose the node to modify :\n" + std::string(CityList) +
                       "Number of the node to modify (RETURN to quit, 0 to see again) :\n"
                       "Here are the nodes linked with Paris and the weight of these arcs\n"
                       "2-   Parma      =>   5.0000000000E+00\n"
                       "Enter the number of the link to modify\n"
                       " (RETURN to quit, N to deal with another node, 0 to check the arcs)\n"},
        ArcWording{Wording::Treemap80,
                   "Choose the node to modify :\n" + std::string(CityList) +
                       "Number of the node to modify (RETURN to quit, 0 to see again) :\n"
                       "Here are the nodes linked to Paris and the weight of these links\n"
                       "2-   Parma      =>   5.0000000000E+00\n"
                       "Enter the number of the arc to modify\n"
                       " (RETURN to quit, N to deal with another node, 0 to check the arcs)\n"},
        ArcWording{Wording::Probe,
                   "Choose a node to modify :\n" + std::string(CityList) +
                       "Number of the node to modify (RETURN to quit, 0 to see once again) :\n"
                       "Here are the nodes linked with Paris and the weight of these arcs\n"
                       "2-   Parma      =>   5.0000000000E+00\n"
                       "Enter the name of the link to modify\n"
                       " (RETURN to quit, N to deal with another node, 0 to check the arcs)\n"}),
    [](const auto& info) { return WordingName(info.param.Prompts); });

// Both ends are included, so NodeLines(41, 45) gives five lines.
std::string NodeLines(int first, int last) {
  std::string lines;
  for (int i = first; i <= last; ++i)
    lines += std::to_string(i) + "-   N" + std::to_string(i) + "\n";
  return lines;
}

// List is the expected list with its key waits, and MaxNodes is the capacity the store is built
// with.
struct Paging {
  int NodeCount;
  int MaxNodes;
  std::string List;
};

class NodeListPaging : public testing::TestWithParam<Paging> {};

TEST_P(NodeListPaging, ShowsEveryNodeWithAKeyWaitAfterEachPage) {
  GraphStore store = StoreWithNumberedNodes(GetParam().NodeCount, GetParam().MaxNodes);
  // The script is derived from the expected list: 45 nodes of 80 show three marks, so it becomes
  // "kkk\n". With a key too few, the newline would be used up by a key wait; with one too many, a
  // k would land in the number prompt.
  const int keyWaits = CountOf(GetParam().List, "[k]");
  MarkedConsole console(std::string(static_cast<std::size_t>(keyWaits), 'k') + "\n");
  RenameNodes(store, console, Wording::Treemap);
  EXPECT_EQ(console.Output(),
            "Current names :\n" + GetParam().List +
                "Number of the node to modify (RETURN to quit, 0 to see again) :\n");
}

// A page holds 20 nodes. Lists of 5 and 19 end without a wait, a list of exactly 20 has one, and
// 45 nodes also wait after the last page of five.
INSTANTIATE_TEST_SUITE_P(
    Counts, NodeListPaging,
    testing::Values(Paging{5, 20, NodeLines(1, 5)}, Paging{19, 20, NodeLines(1, 19)},
                    Paging{20, 20, NodeLines(1, 20) + "[k]"},
                    Paging{45, 80,
                           NodeLines(1, 20) + "[k]" + NodeLines(21, 40) + "[k]" +
                               NodeLines(41, 45) + "[k]"},
                    Paging{80, 80,
                           NodeLines(1, 20) + "[k]" + NodeLines(21, 40) + "[k]" +
                               NodeLines(41, 60) + "[k]" + NodeLines(61, 80) + "[k]"}),
    [](const auto& info) {
      return NumberedName("Nodes", info.param.NodeCount) + NumberedName("Of", info.param.MaxNodes);
    });

TEST(ModifyArcs, Treemap80PagesTheArcListWithPageNumbersAndTheShortArrow) {
  GraphStore store = StoreWithNumberedNodes(45, 80);
  store.Weights(1, 2) = 1;
  store.Weights(1, 44) = 2;
  // Three keys page through the node list, 1 chooses the node, a, b and c page through its arcs,
  // and the newline quits.
  MarkedConsole console("kkk1\nabc\n");
  ModifyArcs(store, console, Wording::Treemap80);
  const std::string& out = console.Output();
  // Pages follow node numbers and not the arcs found: nodes 21 to 40 have no arc from N1, yet page
  // 2 still prints its number and waits. Node 44 therefore stands on page 3.
  EXPECT_NE(out.find("the weight of these links\n"
                     "1\n2-   N2     =>   1.0000000000E+00\n[k]"
                     "2\n[k]"
                     "3\n44-   N44     =>   2.0000000000E+00\n[k]"
                     "Enter the number of the arc to modify\n"),
            std::string::npos)
      << out;
}

TEST(ModifyArcs, OtherProgramsPageTheArcListWithoutPageNumbers) {
  GraphStore store = StoreWithNumberedNodes(20, 20);
  store.Weights(1, 20) = 3;
  // The k passes the wait after the list of 20 nodes and the a passes the one after the arc list.
  MarkedConsole console("k1\na\n");
  ModifyArcs(store, console, Wording::Treemap);
  // The arrow has five spaces before it here too, one fewer than in the short lists above, so that
  // spacing is not peculiar to Treemap80.
  EXPECT_NE(console.Output().find("the weight of these arcs\n"
                                  "20-   N20     =>   3.0000000000E+00\n[k]"
                                  "Enter the number of the link to modify\n"),
            std::string::npos)
      << console.Output();
}

}  // namespace
