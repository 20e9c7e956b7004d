/*
 * Tests how ReadOriginNode turns scripted keystrokes into a node number, counted from 1 in the
 * order of the names. A digit key answers at once, Return opens a line for a longer number or a
 * name, and a question mark lists the nodes. An answer that picks no single node brings the
 * question back. Each test pairs a store of named nodes with a console holding the input, then
 * checks the number and the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grapheditor/editor/OriginNode.h"
#include "support/DialogueScript.h"

namespace {

// Twelve nodes; "Tour" begins "Tours", "Par" both Paris and Parma.
GraphStore TwelveTowns() {
  return StoreWithNodes({"Paris", "Parma", "Lyon", "Lille", "Nice", "Nantes", "Brest", "Dijon",
                         "Metz", "Caen", "Tour", "Tours"});
}

TEST(OriginNode, ReturnTakesAnyNodeByExactNameNumberOrTheBeginningOfOneName) {
  struct Case {
    std::string Typed;
    int Origin;
    int Refusals;
    std::string Several;
  };
  // The first Return opens the line prompt. A refused or ambiguous line leads back to the
  // question, where a last digit counts as a single key: "\n13\n\n0\n2" refuses 13, opens a second
  // line, refuses 0 and takes the key 2. "Tour" gives 11 because an exact name wins over the
  // beginning of "Tours".
  for (const Case& c : std::vector<Case>{{"\n12\n", 12, 0, ""},
                                         // Only plain digits are a number.
                                         {"\n 12 \n1", 1, 1, ""},
                                         {"\nTours\n", 12, 0, ""},
                                         {"\nTour\n", 11, 0, ""},
                                         {"\nBr\n", 7, 0, ""},
                                         {"\nBrest\n", 7, 0, ""},
                                         {"\nparis\n", 1, 0, ""},
                                         // Several, none, empty, out of range.
                                         {"\nPar\n1", 1, 0, "Par fits Paris, Parma : type more\n"},
                                         {"\nTou\n1", 1, 0, "Tou fits Tour, Tours : type more\n"},
                                         {"\nRome\n1", 1, 1, ""},
                                         {"\n\n1", 1, 1, ""},
                                         {"\n13\n\n0\n2", 2, 2, ""}}) {
    const GraphStore store = TwelveTowns();
    MemoryConsole console(c.Typed);
    EXPECT_EQ(ReadOriginNode(console, store), c.Origin) << c.Typed;
    const std::string& out = console.Output();
    EXPECT_TRUE(out.starts_with(" Noeud origine : \n\r\nNode number or name : ")) << out;
    // A line that names no node is answered with the whole range, one that
    // fits several names with the names.
    EXPECT_EQ(CountOf(out, "Choose a node from 1 to 12.\n"), c.Refusals) << out;
    if (!c.Several.empty()) {
      EXPECT_EQ(CountOf(out, c.Several), 1) << out;
    }
  }
}

TEST(OriginNode, OtherKeysAreAnsweredWithTheRangeOfTheDigits) {
  const GraphStore store = TwelveTowns();
  // One key reaches no further than 9, so the refusal names 1 to 9 although the store holds twelve
  // nodes.
  MemoryConsole console("0a9");
  EXPECT_EQ(ReadOriginNode(console, store), 9);
  EXPECT_EQ(console.Output(),
            " Noeud origine : \n0\nChoose a node from 1 to 9.\n"
            " Noeud origine : \na\nChoose a node from 1 to 9.\n"
            " Noeud origine : \n9\n");
}

TEST(OriginNode, QuestionMarkListsTheNodesAndAsksAgain) {
  const GraphStore store = StoreWithNodes({"Paris", "Parma", "Lyon"});
  MemoryConsole console("?3");
  EXPECT_EQ(ReadOriginNode(console, store), 3);
  EXPECT_EQ(console.Output(),
            " Noeud origine : \n?\n1-   Paris\n2-   Parma\n3-   Lyon\n"
            " Noeud origine : \n3\n");
}

TEST(OriginNode, TheListOfALongGraphIsPaged) {
  const GraphStore store = StoreWithNumberedNodes(48, 80);
  // The list waits for a key after nodes 20 and 40 and again at its end, which uses up a, b and c.
  // Return then opens the line that takes 48.
  MarkedConsole console("?abc\n48\n");
  EXPECT_EQ(ReadOriginNode(console, store), 48);
  const std::string& out = console.Output();
  EXPECT_NE(out.find("20-   N20\n[k]21-   N21\n"), std::string::npos) << out;
  EXPECT_NE(out.find("40-   N40\n[k]41-   N41\n"), std::string::npos) << out;
  EXPECT_NE(out.find("48-   N48\n[k] Noeud origine : \n[k]\r\nNode number or name : "),
            std::string::npos)
      << out;
}

}  // namespace
