/*
 * Lets the command line stand in for the start menu and the origin prompt. A given graph passes
 * through in steps: its text becomes a file name, a converter's source is refused, and the rest is
 * read, checked and put into the store. The origin is looked up afterwards, because it is matched
 * against the loaded graph's names. Bad files end in run-time errors, a bad origin in a
 * CommandLineRefusal.
 */
#include "grapheditor/StartChoices.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "grapheditor/ConverterAdvice.h"
#include "grapheditor/GraphFile.h"
#include "grapheditor/NeighbourOrder.h"
#include "grapheditor/NodeNaming.h"
#include "platform/system/Options.h"
#include "platform/system/RunTimeError.h"

namespace {

constexpr std::string_view Extension = ".gra";
constexpr std::string_view Location = "LoadGraph";

}  // namespace

StartChoices StartChoicesOf(const Options& options) {
  // Either choice is enough: a headless run with only an origin still goes through the start menu,
  // yet ends after drawing.
  const bool batch = !options.Graph.empty() || !options.Origin.empty();
  return {options.Graph, options.Origin, options.Headless && batch, options.Picture};
}

std::string GivenGraphFile(const std::string& graphDir, const std::string& given) {
  // "./paris" and "paris.gra" stay as they are, while "paris" goes on to the graph directory.
  if (given.find('/') != std::string::npos || given.ends_with(Extension)) return given;
  // A converter's source in the current folder is what was meant, so that
  // it can be refused with the command that imports it.
  std::error_code error;
  // The overload with an error code makes a failed lookup count as no file instead of throwing.
  if (!SourceFormatOf(given).empty() && std::filesystem::is_regular_file(given, error)) {
    return given;
  }
  return GraphFileName(graphDir, given);
}

void RefuseGraphSource(const std::string& fileName, const std::string& graphDir) {
  const std::string_view format = SourceFormatOf(fileName);
  if (format.empty()) return;
  std::error_code error;
  // A missing file is let through, so that the load that follows reports it with its own reason.
  if (!std::filesystem::is_regular_file(fileName, error)) return;
  std::string line = fileName;
  line += " is a ";
  line += format;
  line += " file, not a graph file; ";
  line += ImportAdvice(fileName, graphDir);
  line += '.';
  RaiseRunTimeError(EndOfInput, Location, line);
}

std::string GraphNameOfFile(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  // "maps/metro.gra" gives "metro"; another extension would stay in the name.
  if (fileName.ends_with(Extension)) fileName.remove_suffix(Extension.size());
  return std::string(fileName);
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
  // All checks come before Hold, so a refused graph never replaces what the store has.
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
  store.Hold(WithRoom(loaded, store.MaxNodes));
  // Ranking works on the store, so it must follow Hold. Order is unset in programs that keep no
  // order matrix.
  if (store.Order) OrderNeighbours(store);
}

int GivenOrigin(const Graph& graph, const std::string& given, std::string_view graphName) {
  const Result<int> node = NodeOfText(graph, given);
  if (node) return *node;
  std::string line = "--origin ";
  // The reason already starts with the typed text and lists the names it fits, so only the
  // option's name goes before it.
  if (node.Error().Code == FitsSeveralNames) throw CommandLineRefusal{line + node.Error().Reason};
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
  throw CommandLineRefusal{line};
}
