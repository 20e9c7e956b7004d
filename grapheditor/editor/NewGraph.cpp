/*
 * Builds a graph by dialogue, overwriting the one in memory. NewGraph fixes the node count and
 * clears the weights first, since the names and arcs that follow rely on both. EnterArcs then runs
 * once for each node and uses ResolveNodeName to turn what was typed into the exact name of a
 * target.
 */
#include "grapheditor/editor/NewGraph.h"

#include <vector>

#include "grapheditor/editor/DialogueInput.h"
#include "grapheditor/editor/Texts.h"

namespace {

// Only the first three characters of a text that names no node are looked
// for in the names.
constexpr std::size_t CandidatePrefix = 3;

int ReadNodeCount(Console& console, int maxNodes) {
  for (;;) {
    const long long count = AskInteger(console, "Number of nodes : \n", "NewGraph");
    if (count < 1) return 0;
    // Compared as long long before the cast, so a count such as 5000000000 is refused rather than
    // cut down to an int. A count below 1 gives an empty graph, for which the loops over the nodes
    // do nothing.
    if (count <= maxNodes) return static_cast<int>(count);
    WriteLine(console, "At most " + std::to_string(maxNodes) + " nodes.");
  }
}

char ReadSymmetricAnswer(Console& console) {
  for (;;) {
    WriteLine(console, "Do you want the arcs to be symetric ? (Y/N)");
    const char key = console.ReadKey();
    // Other keys repeat the question, unlike the other Y/N prompts here, where any key but Y means
    // no.
    if (key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
      EchoKey(console, key);
      return key;
    }
  }
}

// Returns the empty result itself, so that a caller can report and leave in one statement.
std::optional<std::string> Unknown(Console& console) {
  WriteLine(console);
  WriteLine(console, "Unknown node !");
  return std::nullopt;
}

}  // namespace

void NewGraph(Graph& graph, Console& console, Wording wording) {
  console.ClearScreen();
  graph.NodeCount = ReadNodeCount(console, graph.MaxNodes);
  // EnterArcs writes just the arcs that are typed, so the others must already be 0, or weights of
  // an earlier graph would show up as arcs.
  for (int i = 1; i <= graph.NodeCount; ++i) {
    for (int j = 1; j <= graph.NodeCount; ++j) graph.Weights(i, j) = 0.0;
  }
  EnterNodeNames(graph, console, wording);
  WriteLine(console);
  // Asked once and then applied to every arc of the new graph.
  const char symmetricAnswer = ReadSymmetricAnswer(console);
  for (int i = 1; i <= graph.NodeCount; ++i) {
    WriteLine(console);
    WriteLine(console);
    const std::string name(graph.Names[i].Text());
    WriteLine(console, std::string(TextsFor(wording).ArcsAssociatedWith) + name + " please.");
    EnterArcs(graph, console, wording, name, symmetricAnswer);
  }
  WriteLine(console);
}

void EnterNodeNames(Graph& graph, Console& console, Wording wording) {
  console.ClearScreen();
  WriteLine(console, TextsFor(wording).EnterNamesHeading);
  for (int i = 1; i <= graph.NodeCount; ++i) {
    WriteLine(console);
    console.Write(" ");
    WriteInteger(console, i);
    console.Write("th node : ");
    graph.Names[i].Assign(console.ReadLine());
  }
  WriteLine(console);
  WriteLine(console);
}

std::optional<std::string> ResolveNodeName(const Graph& graph, Console& console, Wording wording,
                                           std::string_view typed) {
  if (IndexOfName(graph, typed) != 0) return std::string(typed);
  // Typing Lyonnais looks for Lyo and so finds Lyon; a text shorter than three characters is used
  // whole.
  const std::string_view prefix = typed.substr(0, CandidatePrefix);
  std::vector<std::string_view> candidates;
  for (int i = 1; i <= graph.NodeCount; ++i) {
    // The match may be anywhere in the name: ari finds Paris.
    if (graph.Names[i].Text().find(prefix) != std::string_view::npos) {
      candidates.push_back(graph.Names[i].Text());
    }
  }
  if (candidates.empty()) return Unknown(console);
  const DialogueTexts& texts = TextsFor(wording);
  WriteLine(console, texts.CandidateQuestion);
  for (const std::string_view candidate : candidates) {
    console.Write(candidate);
    console.Write("     ");
  }
  if (!IsYes(console.ReadKey())) return Unknown(console);
  WriteLine(console);
  console.Write(texts.ChosenNodePrompt);
  console.SetCompletions(std::vector<std::string>(candidates.begin(), candidates.end()));
  std::string chosen = console.ReadLine();
  // The choice must equal a listed candidate in full. A result is therefore a name that some node
  // carries, which lets EnterArcs look it up without testing for 0.
  for (const std::string_view candidate : candidates) {
    if (chosen == candidate) return chosen;
  }
  return Unknown(console);
}

void EnterArcs(Graph& graph, Console& console, Wording wording, std::string_view nodeName,
               char symmetricAnswer) {
  const DialogueTexts& texts = TextsFor(wording);
  const int from = IndexOfName(graph, nodeName);
  for (;;) {
    console.Write(std::string(texts.LinkWith) + std::string(nodeName) + "   : ");
    console.SetCompletions(NodeNames(graph));
    const std::string typed = console.ReadLine();
    if (typed.empty()) return;
    const std::optional<std::string> target = ResolveNodeName(graph, console, wording, typed);
    // The user has already been told that the node is unknown, so the loop just asks for the next
    // target.
    if (!target) continue;
    const int to = IndexOfName(graph, *target);
    graph.Weights(from, to) = AskWeight(
        console,
        std::string(texts.WeightBetween) + std::string(nodeName) + " and " + *target + "  : ",
        "EnterArcs");
    // Mirrored at once, so a later entry for the reverse arc replaces both. If 1 to 2 is given 4,
    // then 2 to 1 is 4 too; typing 6 for 2 to 1 when node 2 has its turn makes both 6.
    if (IsYes(symmetricAnswer)) graph.Weights(to, from) = graph.Weights(from, to);
  }
}
