#include "grapheditor/editor/SaveLoadDialogues.h"

#include "grapheditor/graph/GraphFile.h"
#include "grapheditor/graph/NearestName.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/Version.h"

namespace {

// The graph name typed after the prompt; Tab completes it to a saved one.
// The line starts with the text given, for a name asked again.
std::string AskGraphName(Console& console, const std::vector<std::string>& saved,
                         std::string_view prompt, std::string typed = {}) {
  WriteLine(console);
  WriteLine(console, prompt);
  console.Write("      ");
  console.SetCompletions(saved);
  console.PresetLine(std::move(typed));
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

}  // namespace

std::optional<std::string> SaveGraph(const Graph& graph, Console& console,
                                     const std::string& graphDir, Wording wording) {
  constexpr std::string_view location = "SaveGraph";
  const std::string_view prompt =
      wording == Wording::Probe ? "Name of your graph : " : "Name of the graph : ";
  for (;;) {
    const std::string name = AskGraphName(console, SavedGraphNames(graphDir), prompt);
    // A person who gives no name wants no file; a script's empty name is
    // the file ".gra".
    if (name.empty() && console.Interactive()) return std::nullopt;
    const std::string fileName = GraphFileName(graphDir, name);
    if (const Result<void> saved = WriteGraphFile(fileName, graph, graph.MaxNodes); !saved) {
      const Failure& error = saved.Error();
      // From a script the run ends, after the line that names the file.
      if (!console.Interactive()) {
        RaiseRunTimeError(
            error.Code, location,
            "The graph file " + fileName + " could not be saved: " + error.Reason + ".");
      }
      WriteLine(console, name + ".gra could not be saved: " + error.Reason + ".");
      continue;
    }
    console.Write(wording == Wording::Probe ? "Graph saved as " : "graph saved as ");
    WriteLine(console, fileName);
    console.PauseForKey();
    return name;
  }
}

std::optional<std::string> LoadGraph(Graph& graph, Console& console, const std::string& graphDir,
                                     Wording) {
  constexpr std::string_view location = "LoadGraph";
  std::string typed;
  // A person with no graph yet is told where the example graphs are.
  if (console.Interactive() && SavedGraphNames(graphDir).empty()) {
    WriteLine(console);
    console.Write("There are no graphs in ");
    console.Write(graphDir);
    WriteLine(console, " yet.");
    console.Write("The example graphs are in ");
    console.Write(TreemapExamplesDir);
    console.Write(": start with --dir ");
    WriteLine(console, TreemapExamplesDir);
  }
  for (;;) {
    const std::vector<std::string> saved = SavedGraphNames(graphDir);
    const std::string name =
        AskGraphName(console, saved, "Name of the graph to load : ", std::move(typed));
    // A person who gives no name loads nothing; a script's empty name is the
    // file ".gra".
    if (name.empty() && console.Interactive()) return std::nullopt;
    const std::string fileName = GraphFileName(graphDir, name);
    console.Write("name : ");
    WriteLine(console, fileName);

    const Result<Graph> read = ReadGraphFile(fileName, graph.MaxNodes);
    std::string refusal;
    if (!read) {
      const Failure& error = read.Error();
      if (!console.Interactive()) RaiseRunTimeError(error.Code, location);
      refusal = LoadFailureLine(error, name, graphDir, fileName);
      if (error.Code == FileNotFound) {
        if (const std::optional<std::string> near = NearestName(name, saved)) {
          refusal += "\nDid you mean " + *near + "?";
        }
      }
    } else {
      if (const Result<void> loadable = CheckLoadable(*read, fileName, graph.MaxNodes); !loadable) {
        refusal = loadable.Error().Reason;
        if (!console.Interactive()) RaiseRunTimeError(loadable.Error().Code, location, refusal);
      }
    }
    // A refused name is asked again, kept in the line for mending.
    if (!refusal.empty()) {
      WriteLine(console, refusal);
      typed = name;
      continue;
    }
    graph = WithRoom(*read, graph.MaxNodes);

    console.Write(" Graph ");
    console.Write(fileName);
    WriteLine(console, " loaded.");
    console.PauseForKey();
    return name;
  }
}
