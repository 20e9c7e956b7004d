#include "grapheditor/SaveLoadDialogues.h"

#include <variant>

#include "grapheditor/GraphFile.h"
#include "platform/RunTimeError.h"

namespace {

// The graph name typed after the prompt; Tab completes it to a saved one.
std::string AskGraphName(Console& console, const std::string& graphDir, std::string_view prompt) {
  WriteLine(console);
  WriteLine(console, prompt);
  console.Write("      ");
  console.SetCompletions(SavedGraphNames(graphDir));
  return console.ReadLine();
}

// What a failed load writes at an interactive console.
std::string LoadFailureLine(const GraphFileError& error, const std::string& name,
                            const std::string& graphDir) {
  if (error.Code == FileNotFound || error.Code == PathNotFound) {
    return "There is no graph " + name + " in " + graphDir + ".";
  }
  return name + ".gra could not be loaded: " + error.Reason + ".";
}

// Says why no graph was loaded, then waits for a key as a load does, so
// that the line can be read before the menu clears the screen.
bool Refuse(Console& console, const std::string& why) {
  WriteLine(console, why);
  console.ReadKey();
  return false;
}

}  // namespace

void SaveGraph(const Graph& graph, Console& console, const std::string& graphDir, Wording wording) {
  constexpr std::string_view location = "SaveGraph";
  const std::string_view prompt =
      wording == Wording::Probe ? "Name of your graph : " : "Name of the graph : ";
  std::string fileName;
  for (;;) {
    const std::string name = AskGraphName(console, graphDir, prompt);
    // A person who gives no name wants no file; a script's empty name is
    // the file ".gra".
    if (name.empty() && console.Interactive()) return;
    fileName = GraphFileName(graphDir, name);
    const auto error = WriteGraphFile(fileName, graph, graph.MaxNodes);
    if (!error) break;
    if (!console.Interactive()) RaiseRunTimeError(error->Code, location);
    WriteLine(console, name + ".gra could not be saved: " + error->Reason + ".");
  }
  console.Write(wording == Wording::Probe ? "Graph saved as " : "graph saved as ");
  WriteLine(console, fileName);
  console.ReadKey();
}

bool LoadGraph(Graph& graph, Console& console, const std::string& graphDir, Wording) {
  constexpr std::string_view location = "LoadGraph";
  const std::string name = AskGraphName(console, graphDir, "Name of the graph to load : ");
  const std::string fileName = GraphFileName(graphDir, name);
  console.Write("name : ");
  WriteLine(console, fileName);

  std::variant<Graph, GraphFileError> read = ReadGraphFile(fileName, graph.MaxNodes);
  if (const auto* error = std::get_if<GraphFileError>(&read)) {
    if (!console.Interactive()) RaiseRunTimeError(error->Code, location);
    return Refuse(console, LoadFailureLine(*error, name, graphDir));
  }
  const Graph& loaded = std::get<Graph>(read);
  if (loaded.NodeCount > graph.MaxNodes) {
    const std::string tooBig =
        "The graph in " + fileName + " has " + std::to_string(loaded.NodeCount) +
        " nodes; this program holds at most " + std::to_string(graph.MaxNodes) + ".";
    if (!console.Interactive()) {
      WriteLine(console, tooBig);
      RaiseRunTimeError(EndOfInput, location);
    }
    return Refuse(console, tooBig);
  }
  graph = WithRoom(loaded, graph.MaxNodes);

  console.Write(" Graph ");
  console.Write(fileName);
  WriteLine(console, " loaded.");
  console.ReadKey();
  return true;
}
