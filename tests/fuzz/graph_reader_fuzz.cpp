#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzTarget.h"
#include "grapheditor/graph/Real48.h"
#include "interchange/GraphFormat.h"

// The four graph readers: the first byte chooses the format, the rest is
// the text. Whatever a reader makes of it, it must fail with a message that
// names the file, or give a graph whose arcs join its nodes with weights a
// graph file holds; the writer of the format must give that graph back;
// and a valid text must read the same after any other, since the library
// behind the DOT reader keeps state between texts.

namespace {

constexpr std::array Formats{GraphFormat::Csv,    GraphFormat::Matrix, GraphFormat::Dot,
                             GraphFormat::Json,   GraphFormat::Gml,    GraphFormat::GraphMl,
                             GraphFormat::Adjlist};

// A valid text of each format, read again after every input.
const std::array<std::string, Formats.size()> ValidTexts{
    "source,target,weight\nLyon,Vienne,95\nVienne,Givors,12\n",
    ",A,B\nA,,1.5\nB,2,\n",
    "digraph g {\n  b [label=\"Bourg\"];\n  a -> b [weight=3];\n  b -> a\n}\n",
    "{\"directed\": true, \"nodes\": [{\"id\": 7}, {\"id\": \"x\"}],\n"
    " \"links\": [{\"source\": \"x\", \"target\": 7, \"weight\": 4}]}\n",
    "graph [\n  directed 1\n  node [ id 0 label \"a\" ]\n  node [ id 1 label \"b\" ]\n"
    "  edge [ source 0 target 1 weight 2 ]\n]\n",
    "<?xml version=\"1.0\"?>\n<graphml><key id=\"w\" for=\"edge\" attr.name=\"weight\" "
    "attr.type=\"double\"/><graph edgedefault=\"directed\"><node id=\"a\"/><node id=\"b\"/>"
    "<edge source=\"a\" target=\"b\"><data key=\"w\">2</data></edge></graph></graphml>\n",
    "# an adjacency list\na b c\nb c\n",
};

std::vector<std::tuple<int, int, double>> SortedArcs(const EdgeList& graph) {
  std::vector<std::tuple<int, int, double>> arcs;
  for (const Arc& arc : graph.Arcs) arcs.emplace_back(arc.From, arc.To, arc.Weight);
  std::sort(arcs.begin(), arcs.end());
  return arcs;
}

void CheckText(GraphFormat format, std::string_view text) {
  const Result<EdgeList> read = ReadGraphText(format, text, "f");
  if (!read) {
    FuzzCheck(read.Error().Reason.starts_with("f"), "a reader's message names the file");
    return;
  }
  const EdgeList& graph = *read;
  const int count = static_cast<int>(graph.Names.size());
  for (const Arc& arc : graph.Arcs) {
    FuzzCheck(arc.From >= 0 && arc.From < count && arc.To >= 0 && arc.To < count,
              "every arc joins two nodes of the graph");
    FuzzCheck(arc.Weight != 0 && RoundToReal48(arc.Weight) == arc.Weight,
              "every weight is one that a graph file holds");
  }
  const Result<std::string> written = WriteGraphText(format, graph, "f");
  if (!written) return;
  const Result<EdgeList> reread = ReadGraphText(format, *written, "f");
  FuzzCheck(reread.Ok(), "what a writer writes reads back");
  FuzzCheck(reread->Names == graph.Names, "the names come back in their order");
  FuzzCheck(SortedArcs(*reread) == SortedArcs(graph), "the arcs come back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::vector<std::string>, Formats.size()> validNames = [] {
    std::array<std::vector<std::string>, Formats.size()> names;
    for (std::size_t i = 0; i < Formats.size(); ++i) {
      const Result<EdgeList> read = ReadGraphText(Formats[i], ValidTexts[i], "f");
      FuzzCheck(read.Ok(), "the valid texts read");
      names[i] = read->Names;
    }
    return names;
  }();
  if (size == 0) return 0;
  const std::size_t which = data[0] % Formats.size();
  CheckText(Formats[which], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const Result<EdgeList> again = ReadGraphText(Formats[which], ValidTexts[which], "f");
  FuzzCheck(again.Ok() && again->Names == validNames[which],
            "a text leaves nothing behind that changes how the next one reads");
  return 0;
}
