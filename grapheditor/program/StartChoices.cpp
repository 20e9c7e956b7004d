/*
 * Turns the parsed command line into choices that replace the dialogue, and checks the graph file
 * and origin text they name. RunSequence calls RefuseGraphSource before LoadGivenGraph, so a
 * converter source ends with import advice instead of a loading error. Trouble with the graph is
 * raised as a run-time error, while a bad origin comes back as a Failure for the caller to print.
 */
#include "grapheditor/program/StartChoices.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "grapheditor/graph/ConverterAdvice.h"
#include "grapheditor/graph/GraphDirectory.h"
#include "grapheditor/graph/GraphFile.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "grapheditor/graph/NodeNaming.h"
#include "platform/system/Options.h"
#include "platform/system/RunTimeError.h"

namespace {

constexpr std::string_view Location = "LoadGraph";

}  // namespace

StartChoices StartChoicesOf(const Options& options) {
  // Either option is enough; a headless run with neither still waits for a key after drawing.
  const bool batch = !options.Graph.empty() || !options.Origin.empty();
  return {options.Graph, options.Origin, options.Headless && batch, options.Picture};
}

void RefuseGraphSource(const std::string& fileName, const std::string& graphDir) {
  const std::string_view format = SourceFormatOf(fileName);
  if (format.empty()) return;
  std::error_code error;
  // A missing file passes here and is left to LoadGivenGraph to report; the error_code overload
  // keeps a failed lookup from throwing.
  if (!std::filesystem::is_regular_file(fileName, error)) return;
  std::string line = fileName;
  line += " is a ";
  line += format;
  line += " file, not a graph file; ";
  line += ImportAdvice(fileName, graphDir);
  line += '.';
  RaiseRunTimeError(EndOfInput, Location, line);
}

void LoadGivenGraph(GraphStore& store, const std::string& fileName) {
  const Result<Graph> read = ReadGraphFile(fileName, store.MaxNodes);
  if (!read) {
    std::string line = "The graph file ";
    line += fileName;
    line += " could not be loaded: ";
    line += read.Error().Reason;
    line += '.';
    RaiseRunTimeError(read.Error().Code, Location, line);
  }
  const Graph& loaded = *read;
  if (const Result<void> loadable = CheckLoadable(loaded, fileName, store.MaxNodes); !loadable) {
    RaiseRunTimeError(loadable.Error().Code, Location, loadable.Error().Reason);
  }
  // The start menu would not let a graph without nodes through to a view.
  if (loaded.NodeCount < 1) {
    std::string line = "The graph in ";
    line += fileName;
    line += " has no nodes.";
    RaiseRunTimeError(EndOfInput, Location, line);
  }
  // The store changes only after every check has passed, and ranking comes after Hold because it
  // works on the graph held there.
  store.Hold(WithRoom(loaded, store.MaxNodes));
  if (store.Order) OrderNeighbours(store);
}

Result<int> GivenOrigin(const Graph& graph, const std::string& given, std::string_view graphName) {
  const Result<int> node = NodeOfText(graph, given);
  if (node) return *node;
  std::string line = "--origin ";
  // A text that fits several names keeps NodeOfText's own reason, without the advice below.
  if (node.Error().Code == FitsSeveralNames) return Failure{2, line + node.Error().Reason};
  line += given;
  line += " names no node of ";
  if (graphName.empty()) {
    line += "the graph";
  } else {
    line += graphName;
  }
  line += "; give a number from 1 to ";
  line += std::to_string(graph.NodeCount);
  line += ", a node's name or the beginning of one";
  return Failure{2, line};
}
