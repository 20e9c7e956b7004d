#include "grapheditor/SaveLoadDialogues.h"

#include "grapheditor/GraphFile.h"
#include "platform/system/RunTimeError.h"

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
std::string LoadFailureLine(const Failure& error, const std::string& name,
                            const std::string& graphDir, const std::string& fileName) {
  if (error.Code == FileNotFound || error.Code == PathNotFound) {
    return "There is no graph " + name + " in " + graphDir + ".";
  }
  return "The graph file " + fileName + " could not be loaded: " + error.Reason + ".";
}

// Says why no graph was loaded, then waits for a key as a load does, so
// that the line can be read before the menu clears the screen.
std::nullopt_t Refuse(Console& console, const std::string& why) {
  WriteLine(console, why);
  console.ReadKey();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveGraph(const Graph& graph, Console& console,
                                     const std::string& graphDir, Wording wording) {
  constexpr std::string_view location = "SaveGraph";
  const std::string_view prompt =
      wording == Wording::Probe ? "Name of your graph : " : "Name of the graph : ";
  for (;;) {
    const std::string name = AskGraphName(console, graphDir, prompt);
    // A person who gives no name wants no file; a script's empty name is
    // the file ".gra".
    if (name.empty() && console.Interactive()) return std::nullopt;
    const std::string fileName = GraphFileName(graphDir, name);
    if (const Result<void> saved = WriteGraphFile(fileName, graph, graph.MaxNodes); !saved) {
      const Failure& error = saved.Error();
      // From a script the run ends, after the line that names the file.
      if (!console.Interactive()) {
        RaiseRunTimeError(error.Code, location,
                          "The graph file " + fileName + " could not be saved: " + error.Reason +
                              ".");
      }
      WriteLine(console, name + ".gra could not be saved: " + error.Reason + ".");
      continue;
    }
    console.Write(wording == Wording::Probe ? "Graph saved as " : "graph saved as ");
    WriteLine(console, fileName);
    console.ReadKey();
    return name;
  }
}

std::optional<std::string> LoadGraph(Graph& graph, Console& console, const std::string& graphDir,
                                     Wording) {
  constexpr std::string_view location = "LoadGraph";
  const std::string name = AskGraphName(console, graphDir, "Name of the graph to load : ");
  const std::string fileName = GraphFileName(graphDir, name);
  console.Write("name : ");
  WriteLine(console, fileName);

  const Result<Graph> read = ReadGraphFile(fileName, graph.MaxNodes);
  if (!read) {
    if (!console.Interactive()) RaiseRunTimeError(read.Error().Code, location);
    return Refuse(console, LoadFailureLine(read.Error(), name, graphDir, fileName));
  }
  const Graph& loaded = *read;
  if (const std::string refusal = LoadRefusal(loaded, fileName, graph.MaxNodes); !refusal.empty()) {
    if (!console.Interactive()) RaiseRunTimeError(EndOfInput, location, refusal);
    return Refuse(console, refusal);
  }
  graph = WithRoom(loaded, graph.MaxNodes);

  console.Write(" Graph ");
  console.Write(fileName);
  WriteLine(console, " loaded.");
  console.ReadKey();
  return name;
}
