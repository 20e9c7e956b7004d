#include "grapheditor/SaveLoadDialogues.h"

#include <variant>

#include "grapheditor/GraphFile.h"
#include "platform/RunTimeError.h"

namespace {

// The graph name typed after the prompt.
std::string AskGraphName(Console& console, std::string_view prompt) {
  WriteLine(console);
  WriteLine(console, prompt);
  console.Write("      ");
  return console.ReadLine();
}

}  // namespace

std::string SaveGraph(const Graph& graph, Console& console, const std::string& graphDir,
                      Wording wording) {
  constexpr std::string_view location = "SaveGraph";
  const std::string name = AskGraphName(
      console, wording == Wording::Probe ? "Name of your graph : " : "Name of the graph : ");
  const std::string fileName = GraphFileName(graphDir, name);
  if (const auto error = WriteGraphFile(fileName, graph, graph.MaxNodes)) {
    RaiseRunTimeError(error->Code, location);
  }
  console.Write(wording == Wording::Probe ? "Graph saved as " : "graph saved as ");
  WriteLine(console, fileName);
  console.ReadKey();
  return name;
}

std::string LoadGraph(Graph& graph, Console& console, const std::string& graphDir, Wording) {
  constexpr std::string_view location = "LoadGraph";
  const std::string name = AskGraphName(console, "Name of the graph to load : ");
  const std::string fileName = GraphFileName(graphDir, name);
  console.Write("name : ");
  WriteLine(console, fileName);

  std::variant<Graph, GraphFileError> read = ReadGraphFile(fileName, graph.MaxNodes);
  if (const auto* error = std::get_if<GraphFileError>(&read)) {
    RaiseRunTimeError(error->Code, location);
  }
  const Graph& loaded = std::get<Graph>(read);
  if (const std::string refusal = LoadRefusal(loaded, fileName, graph.MaxNodes); !refusal.empty()) {
    RaiseRunTimeError(EndOfInput, location, refusal);
  }
  graph = WithRoom(loaded, graph.MaxNodes);

  console.Write(" Graph ");
  console.Write(fileName);
  WriteLine(console, " loaded.");
  console.ReadKey();
  return name;
}
