/*
 * Plays scripted sessions through the dialogue that builds a new graph and through the two steps
 * it rests on, the entry of one node's arcs and the lookup of a typed name. The order of answers
 * is fixed: the count, the names, one key for the symmetric question, then for each node pairs of
 * target and weight until an empty line. The key has no newline of its own, so "nB\n" answers n
 * and then names the target B. The lookup may ask for a key as well, and several tests make sure
 * that this key and the symmetric answer stay apart.
 */
#include <gtest/gtest.h>

#include "grapheditor/editor/NewGraph.h"
#include "grapheditor/graph/Real48.h"
#include "platform/system/RunTimeError.h"
#include "support/DialogueScript.h"

namespace {

TEST(NewGraph, WritesTheWholeDialogueAndStoresNamesAndArcs) {
  GraphStore store(20, true);
  // After the weight 5, one empty line ends the arcs of A and the next ends those of B.
  MarkedConsole console("2\nA\nB\nnB\n5\n\n\n");
  NewGraph(store, console, Wording::Treemap);
  // Typed lines are not part of the output, so prompts that wait on the same line run together, as
  // in "1th node : \n 2th node". The symmetric key is different: it is echoed after its mark.
  EXPECT_EQ(console.Output(),
            "Number of nodes : \n"
            " Enter the name of the nodes please.\n"
            "\n 1th node : \n 2th node : \n\n"
            "\n"
            "Do you want the arcs to be symetric ? (Y/N)\n[k]n\n"
            "\n\nNow enter the arcs associated with node A please.\n"
            "Link with A   :        Weight of the link between A and B  : Link with A   : "
            "\n\nNow enter the arcs associated with node B please.\n"
            "Link with B   : "
            "\n");
  EXPECT_EQ(store.NodeCount, 2);
  EXPECT_EQ(store.Names[1].Text(), "A");
  EXPECT_EQ(store.Names[2].Text(), "B");
  // With the answer n the arc is stored in the typed direction alone.
  EXPECT_EQ(store.Weights(1, 2), 5.0);
  EXPECT_EQ(store.Weights(2, 1), 0.0);
}

// These are pieces of prompts. All but Heading end in a space because a node name, or a pair of
// names, is printed right after them.
struct WordedNewGraph {
  Wording Prompts;
  std::string_view Heading, LinkWith, WeightBetween, ArcsAssociated;
};

class NewGraphWording : public testing::TestWithParam<WordedNewGraph> {};

TEST_P(NewGraphWording, UsesTheProgramsPrompts) {
  const WordedNewGraph& w = GetParam();
  GraphStore store(20, true);
  MemoryConsole console("2\nA\nB\nnB\n5\n\n\n");
  NewGraph(store, console, w.Prompts);
  const std::string out = console.Output();
  EXPECT_NE(out.find(std::string(w.Heading) + "\n"), std::string::npos);
  EXPECT_NE(out.find(std::string(w.ArcsAssociated) + "A please.\n"), std::string::npos);
  EXPECT_NE(
      out.find(std::string(w.LinkWith) + "A   : " + std::string(w.WeightBetween) + "A and B  : "),
      std::string::npos);
}

// Probe mixes the terms: it asks for a "Link" but then for the weight of the "arc". Heading also
// changes there, from "the name" to "the names".
INSTANTIATE_TEST_SUITE_P(
    Wordings, NewGraphWording,
    testing::Values(WordedNewGraph{Wording::Treemap, " Enter the name of the nodes please.",
                                   "Link with ", "       Weight of the link between ",
                                   "Now enter the arcs associated with node "},
                    WordedNewGraph{Wording::Treemap80, " Enter the name of the nodes please.",
                                   "Arc with ", "       Weight of the arc between ",
                                   "Now enter the links associated with node "},
                    WordedNewGraph{Wording::Probe, " Enter the names of the nodes please.",
                                   "Link with ", "       Weight of the arc between ",
                                   "Now enter the arcs associated with node "}),
    [](const auto& info) { return WordingName(info.param.Prompts); });

// A count of -3 is accepted as 0 and not asked again, unlike one that is too high. The x repeats
// the symmetric question and the y settles it.
TEST(NewGraph, CountBelowOneGivesNoNodesButStillAsksTheSymmetricQuestion) {
  GraphStore store(20, true);
  MemoryConsole console("-3\nxy");
  NewGraph(store, console, Wording::Treemap);
  EXPECT_EQ(store.NodeCount, 0);
  // Keys other than Y, y, N, n ask the question again.
  EXPECT_EQ(CountOf(console.Output(), "symetric ? (Y/N)\n"), 2);
  EXPECT_EQ(console.Output().find("th node"), std::string::npos);
}

// 21 is one more than the store's capacity of 20. The newline after the key n ends the arcs of the
// single node.
TEST(NewGraph, CountAboveMaxNodesIsAskedAgain) {
  GraphStore store(20, true);
  MemoryConsole console("21\n1\nOnly\nn\n");
  NewGraph(store, console, Wording::Treemap);
  EXPECT_EQ(store.NodeCount, 1);
  EXPECT_NE(console.Output().find("Number of nodes : \nAt most 20 nodes.\nNumber of nodes : \n"),
            std::string::npos);
}

TEST(NewGraph, SymmetricAnswerMirrorsEveryArcAndLaterEntriesOverwrite) {
  GraphStore store(20, true);
  // A->B 5, then B->A 2 overwrites both; A->A 4 is a loop.
  MemoryConsole console("2\nA\nB\nYB\n5\nA\n4\n\nA\n2\n\n");
  NewGraph(store, console, Wording::Treemap);
  EXPECT_EQ(store.Weights(1, 2), 2.0);
  EXPECT_EQ(store.Weights(2, 1), 2.0);
  EXPECT_EQ(store.Weights(1, 1), 4.0);
}

// The two cases catch a lookup key that replaces the symmetric answer. In the first, n taking over
// from Y would leave Paris to Lyon at 0 rather than 5. In the second, y taking over from n would
// mirror Lyon's 5 over the 2 already stored.
TEST(NewGraph, TheLookupKeyOfTheFirstNodeLeavesTheSymmetricAnswerOfTheLaterOnes) {
  const struct {
    std::string Script;
    double ParisToLyon, LyonToParis;
  } cases[] = {
      // Answered Y; the lookup for Paris is refused with n; Lyon's arc is still mirrored.
      {"2\nParis\nLyon\nYLyo2\nn\nParis\n5\n\n", 5.0, 5.0},
      // Answered n; the lookup for Paris is taken with y; Lyon's arc is still not mirrored.
      {"2\nParis\nLyon\nnLyo\nyLyon\n2\n\nParis\n5\n\n", 2.0, 5.0},
  };
  for (const auto& c : cases) {
    GraphStore store(20, true);
    MemoryConsole console(c.Script);
    NewGraph(store, console, Wording::Treemap);
    EXPECT_EQ(store.Weights(1, 2), c.ParisToLyon) << c.Script;
    EXPECT_EQ(store.Weights(2, 1), c.LyonToParis) << c.Script;
  }
}

// The new graph has the same size and names and no arcs, so the old 9 would show through if the
// weights were not reset.
TEST(NewGraph, ClearsTheWeightsOfAnEarlierGraph) {
  GraphStore store = StoreWithNodes({"A", "B"});
  store.Weights(1, 2) = 9;
  MemoryConsole console("2\nA\nB\nn\n\n");
  NewGraph(store, console, Wording::Treemap);
  EXPECT_EQ(store.Weights(1, 2), 0.0);
}

// 0.1 has no exact binary form, so rounding it to the shorter mantissa gives a value other than
// the double. A weight such as 5 would pass both ways and prove nothing.
TEST(NewGraph, WeightsAreRoundedToTheSixByteReal) {
  GraphStore store(20, true);
  MemoryConsole console("2\nA\nB\nnB\n0.1\n\n\n");
  NewGraph(store, console, Wording::Treemap);
  EXPECT_EQ(store.Weights(1, 2), *RoundToReal48(0.1));
  EXPECT_NE(store.Weights(1, 2), 0.1);
}

// A number typed wrong, the question that asked for it, and what a person
// at a terminal types after being asked again.
struct BadNumber {
  std::string Name;
  // Script stops right after the bad number, and Rest picks up with a good answer to the same
  // question. Joined, they make a full session for a terminal; alone, Script is enough to raise
  // the error.
  std::string Script;
  std::string Question;
  std::string Rest;
};

class NewGraphBadNumber : public testing::TestWithParam<BadNumber> {};

// Rest is not used here, because the dialogue must end at the bad number itself.
TEST_P(NewGraphBadNumber, EndsWithRunTimeError106) {
  GraphStore store(20, true);
  MemoryConsole console(GetParam().Script);
  try {
    NewGraph(store, console, Wording::Treemap);
    FAIL() << "no run-time error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Code, NotANumber);
  }
}

TEST_P(NewGraphBadNumber, AtATerminalIsAnsweredAndAskedAgain) {
  GraphStore store(20, true);
  MemoryConsole console(GetParam().Script + GetParam().Rest, ScriptedAs::Terminal);
  NewGraph(store, console, Wording::Treemap);
  const std::string& question = GetParam().Question;
  // The question has to follow the reply directly, which shows that the dialogue resumes at the
  // same point and does not start over.
  EXPECT_NE(console.Output().find(question + "Please type a number.\n" + question),
            std::string::npos)
      << console.Output();
  EXPECT_EQ(store.NodeCount, 2);
  EXPECT_EQ(store.Weights(1, 2), 5.0);
}

const std::string CountQuestion = "Number of nodes : \n";
// There is no newline at the end, as the weight is typed on the same line as the question.
const std::string WeightQuestion = "       Weight of the link between A and B  : ";

// The count of twenty nines exceeds 64 bits and is treated as no number, unlike 21, which gets "At
// most 20 nodes." The weight 1e39 fits a double but lies above the largest six-byte real, about
// 1.7e38, and "inf" is refused although common number parsers accept it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NewGraphBadNumber,
    testing::Values(BadNumber{"CountInWords", "two\n", CountQuestion, "2\nA\nB\nnB\n5\n\n\n"},
                    BadNumber{"CountBeyond64Bits", "99999999999999999999\n", CountQuestion,
                              "2\nA\nB\nnB\n5\n\n\n"},
                    BadNumber{"WeightInWords", "2\nA\nB\nnB\nfive\n", WeightQuestion, "5\n\n\n"},
                    BadNumber{"WeightTooLarge", "2\nA\nB\nnB\n1e39\n", WeightQuestion, "5\n\n\n"},
                    BadNumber{"WeightInfinite", "2\nA\nB\nnB\ninf\n", WeightQuestion, "5\n\n\n"}),
    [](const auto& info) { return info.param.Name; });

// The script ends where the second name is due. Running out of input raises its own code, so it is
// not mistaken for an empty answer.
TEST(NewGraph, EndOfInputIsRunTimeError100) {
  GraphStore store(20, true);
  MemoryConsole console("2\nA\n");
  try {
    NewGraph(store, console, Wording::Treemap);
    FAIL() << "no run-time error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Code, EndOfInput);
  }
}

struct Lookup {
  std::string Name;
  std::string Script;  // what follows the typed target
  // An empty optional means that no node was found; the caller gets no name at all in that case.
  std::optional<std::string> Result;
  std::string Transcript;
};

class ResolveNodeNameCase : public testing::TestWithParam<Lookup> {};

TEST_P(ResolveNodeNameCase, FindsCandidatesOnTheFirstThreeCharacters) {
  const GraphStore store = StoreWithNodes({"Paris", "Parma", "Lyon"});
  // The first line of Script is handed over as the typed name, and what follows the newline
  // becomes console input. "Par\nyParma\n" thus looks up "Par" with "yParma\n" left to answer the
  // questions.
  const std::size_t newline = GetParam().Script.find('\n');
  const std::string typed = GetParam().Script.substr(0, newline);
  MarkedConsole console(GetParam().Script.substr(newline + 1));
  EXPECT_EQ(ResolveNodeName(store, console, Wording::Treemap, typed), GetParam().Result);
  EXPECT_EQ(console.Output(), GetParam().Transcript);
}

// Candidates stand on one line in node order, each followed by five spaces, and the key is awaited
// after the last.
constexpr std::string_view ParCandidates =
    "Is this node among the following nodes ? (Y/N)\nParis     Parma     [k]";

// An exact name returns at once and prints nothing. Otherwise the first three characters are
// compared, case included, so "Parxyz" still finds Paris and Parma while "par" finds neither; a
// shorter text such as "Ly" is compared as far as it goes. The name entered afterwards must be one
// of the candidates: Lyon is a node, but is refused after "Par".
INSTANTIATE_TEST_SUITE_P(
    ParisParmaLyon, ResolveNodeNameCase,
    testing::Values(
        Lookup{"ExactName", "Lyon\n", "Lyon", ""},
        Lookup{"PrefixThenCandidate", "Par\nyParma\n", "Parma",
               std::string(ParCandidates) + "\nEnter the chosen node :"},
        Lookup{"LongerTextThenCandidate", "Parxyz\nyParis\n", "Paris",
               std::string(ParCandidates) + "\nEnter the chosen node :"},
        Lookup{"ChosenNodeNotACandidate", "Par\nyLyon\n", std::nullopt,
               std::string(ParCandidates) + "\nEnter the chosen node :\nUnknown node !\n"},
        Lookup{"CandidatesRefused", "Par\nn", std::nullopt,
               std::string(ParCandidates) + "\nUnknown node !\n"},
        Lookup{"OtherCaseHasNoCandidate", "par\n", std::nullopt, "\nUnknown node !\n"},
        // Three characters, not two: "Pa" would find both.
        Lookup{"ThreeCharactersNoCandidate", "Pax\n", std::nullopt, "\nUnknown node !\n"},
        Lookup{"ShortTextThenCandidate", "Ly\nyLyon\n", "Lyon",
               "Is this node among the following nodes ? (Y/N)\nLyon     [k]\n"
               "Enter the chosen node :"}),
    [](const auto& info) { return info.param.Name; });

// No name stands for "not found", so a node may carry any name.
TEST(ResolveNodeName, ANodeOfAnyNameCanBeChosen) {
  GraphStore store = StoreWithNodes({"bozork", "Lyon"});
  MemoryConsole typedExactly("");
  EXPECT_EQ(ResolveNodeName(store, typedExactly, Wording::Treemap, "bozork"), "bozork");
  // "boz" is not a full name, so this goes through the candidate question, while the lookup above
  // matched exactly.
  MemoryConsole chosen("ybozork\n");
  EXPECT_EQ(ResolveNodeName(store, chosen, Wording::Treemap, "boz"), "bozork");
}

// Both wordings say "present among", which Treemap does not, and they part at the last prompt. The
// key wait leaves no mark here because the console is a plain MemoryConsole.
TEST(ResolveNodeName, ProgramsWordTheCandidateDialogue) {
  const GraphStore store = StoreWithNodes({"Paris", "Parma", "Lyon"});
  MemoryConsole probe("yParis\n");
  ResolveNodeName(store, probe, Wording::Probe, "Par");
  EXPECT_EQ(probe.Output(),
            "Is this node present among the following nodes ? (Y/N)\nParis     Parma     \n"
            "Enter the node you chose :");
  MemoryConsole wide("yParis\n");
  ResolveNodeName(store, wide, Wording::Treemap80, "Par");
  EXPECT_EQ(wide.Output(),
            "Is this node present among the following nodes ? (Y/N)\nParis     Parma     \n"
            "Enter the chosen node :");
}

TEST(EnterArcs, UnknownTargetAsksAgainAndStoresNothing) {
  GraphStore store = StoreWithNodes({"Paris", "Parma", "Lyon"});
  MemoryConsole console("par\nLyon\n3\n\n");
  // The last argument is the answer to the symmetric question, passed in because EnterArcs does
  // not ask it.
  EnterArcs(store, console, Wording::Treemap, "Paris", 'n');
  EXPECT_EQ(console.Output(),
            "Link with Paris   : \nUnknown node !\n"
            "Link with Paris   :        Weight of the link between Paris and Lyon  : "
            "Link with Paris   : ");
  EXPECT_EQ(store.Weights(1, 3), 3.0);
  // These are the weights from Paris to itself and to Parma, the two nodes that "par" would reach
  // if case were ignored.
  EXPECT_EQ(store.Weights(1, 1) + store.Weights(1, 2), 0.0);
}

// The y accepts the candidates for "Par". Were it taken as the symmetric answer, the 2 would also
// be stored from Parma to Lyon.
TEST(EnterArcs, CandidateKeyDoesNotChangeTheSymmetricAnswer) {
  GraphStore store = StoreWithNodes({"Paris", "Parma", "Lyon"});
  MemoryConsole console("Par\nyParma\n2\n\n");
  EnterArcs(store, console, Wording::Treemap, "Lyon", 'n');
  EXPECT_EQ(store.Weights(3, 2), 2.0);
  EXPECT_EQ(store.Weights(2, 3), 0.0);
}

// Names need not be unique, and a name is turned into the highest node number that carries it. The
// rule is checked for the target first and then for the source, which EnterArcs also receives by
// name: in both cases node 3 gets the weight and node 1 stays without arcs.
TEST(EnterArcs, ANameSharedByTwoNodesMeansTheHigherOne) {
  GraphStore store = StoreWithNodes({"Twin", "Other", "Twin"});
  MemoryConsole console("Twin\n4\n\n");
  EnterArcs(store, console, Wording::Treemap, "Other", 'n');
  EXPECT_EQ(store.Weights(2, 3), 4.0);
  EXPECT_EQ(store.Weights(2, 1), 0.0);
  MemoryConsole fromTwin("Other\n6\n\n");
  EnterArcs(store, fromTwin, Wording::Treemap, "Twin", 'n');
  EXPECT_EQ(store.Weights(3, 2), 6.0);
  EXPECT_EQ(store.Weights(1, 2), 0.0);
}

}  // namespace
