#include "interchange/GraphTool.h"

#include <dirent.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphDirectory.h"
#include "grapheditor/graph/NearestName.h"
#include "grapheditor/graph/NodeNaming.h"
#include "interchange/GraphConversion.h"
#include "interchange/GraphFiles.h"
#include "interchange/GraphFormat.h"
#include "interchange/GraphShow.h"
#include "interchange/KeepAround.h"
#include "interchange/LargeEdgeList.h"
#include "interchange/TextFiles.h"
#include "interchange/WeightText.h"
#include "platform/system/Numbers.h"
#include "platform/system/Options.h"
#include "platform/system/StandardOutput.h"
#include "platform/system/TerminalText.h"
#include "platform/system/Version.h"

namespace {

constexpr const char* Program = "treemap_graph";

const char* const GeneralUsage =
    "Usage: treemap_graph COMMAND [OPTIONS]\n"
    "Moves graphs between the treemap programs' graph files and CSV, DOT, JSON,\n"
    "GML and GraphML.\n"
    "\n"
    "Commands:\n"
    "  import FILE NAME     read a graph from FILE (- for standard input) and save\n"
    "                       it as NAME\n"
    "  export NAME          write graph NAME (csv, matrix, dot, json, gml, graphml)\n"
    "  show NAME            print graph NAME's nodes and arcs\n"
    "  list                 print the saved graphs and their node counts\n"
    "\n"
    "Options:\n"
    "  --dir DIR            graph directory (default: $TREEMAP_DIR, else\n"
    "                       $XDG_DATA_HOME/treemap/ or ~/.local/share/treemap/)\n"
    "  -h, --help           show this help, or a command's help\n"
    "                       (treemap_graph import --help)\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "NAME is a graph of the graph directory; a NAME that contains / or ends in\n"
    ".gra is a file name, used as it is.\n";

const char* const ImportUsage =
    "Usage: treemap_graph import FILE NAME [OPTIONS]\n"
    "Reads a graph from FILE (- for standard input) and saves it as graph NAME.\n"
    "\n"
    "  --format FORMAT      csv, matrix, dot, json, gml, graphml or adjlist\n"
    "                       (default: by FILE's content and extension: .csv,\n"
    "                       .tsv, .edgelist, .edges, .dot, .gv, .json, .gml,\n"
    "                       .graphml, .adjlist)\n"
    "  --delimiter D        what separates csv and matrix fields: ',', ';', tab or\n"
    "                       space (default: tab for .tsv, blanks for .edgelist and\n"
    "                       .edges, else by the first line)\n"
    "  --source COL         the edge list's source column, by header name or number\n"
    "  --target COL         its target column\n"
    "  --weight COL         its weight column (default: the header's weight, else\n"
    "                       the third; without one every arc weighs 1); in gml\n"
    "                       and graphml the edge attribute (default: weight, else\n"
    "                       the first that is a number)\n"
    "  --undirected         every arc of an edge or adjacency list goes both ways\n"
    "  --names none|first-row  whether a matrix's first row names the nodes\n"
    "                       (default: unless it is all numbers)\n"
    "  --nodes 20|80        size of the graph file (default: 20 when the graph fits)\n"
    "  --keep K             keep K nodes around the node of --around\n"
    "  --around NODE        the node to keep the others around, named as the\n"
    "                       programs name an origin; it becomes node 1\n"
    "  --force              replace a graph of that name\n"
    "  --dir DIR            graph directory\n"
    "  -h, --help           show this help and exit\n";

const char* const ExportUsage =
    "Usage: treemap_graph export NAME [OPTIONS]\n"
    "Writes graph NAME on standard output or in a file.\n"
    "\n"
    "  --format FORMAT      csv, matrix, dot, json, gml or graphml (default: by the\n"
    "                       extension of the -o file, else csv)\n"
    "  -o, --output FILE    write FILE instead of standard output\n"
    "  --dir DIR            graph directory\n"
    "  -h, --help           show this help and exit\n";

const char* const ShowUsage =
    "Usage: treemap_graph show NAME [OPTIONS]\n"
    "Prints graph NAME: its node count and the programs that load it, the\n"
    "numbered nodes, and each node's arcs, heaviest first.\n"
    "\n"
    "  --dir DIR            graph directory\n"
    "  -h, --help           show this help and exit\n";

const char* const ListUsage =
    "Usage: treemap_graph list [OPTIONS]\n"
    "Prints the graphs saved in the graph directory with their node counts.\n"
    "\n"
    "  --dir DIR            graph directory\n"
    "  -h, --help           show this help and exit\n";

// Codes of the long options without a letter, above every character.
enum OptionCode {
  DirOption = 256,
  FormatOption,
  NodesOption,
  KeepOption,
  AroundOption,
  ForceOption,
  DelimiterOption,
  SourceOption,
  TargetOption,
  WeightOption,
  UndirectedOption,
  NamesOption,
};

// The all-zero entry at the end is how getopt_long finds the end of the table. "output" has the
// code 'o', so that -o and --output land under the same key.
constexpr option LongOptions[] = {
    {"dir", required_argument, nullptr, DirOption},
    {"format", required_argument, nullptr, FormatOption},
    {"nodes", required_argument, nullptr, NodesOption},
    {"keep", required_argument, nullptr, KeepOption},
    {"around", required_argument, nullptr, AroundOption},
    {"force", no_argument, nullptr, ForceOption},
    {"delimiter", required_argument, nullptr, DelimiterOption},
    {"source", required_argument, nullptr, SourceOption},
    {"target", required_argument, nullptr, TargetOption},
    {"weight", required_argument, nullptr, WeightOption},
    {"undirected", no_argument, nullptr, UndirectedOption},
    {"names", required_argument, nullptr, NamesOption},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

struct Command;

// What the command line asks for: the command, its operands, and the
// options given, by code, with their values ("" for a switch).
struct CommandLine {
  // Null until Parse recognises the command word. It points into the static list of Commands(), so
  // it stays valid for the whole run.
  const Command* Chosen = nullptr;
  std::vector<std::string> Operands;
  // An option given twice keeps its last value: --nodes 20 --nodes 80 leaves 80.
  std::map<int, std::string> Values;
  bool Help = false;
  bool Version = false;
  // The graph directory, once the command line has been checked.
  std::string Dir;

  // True for a switch as well, whose value is empty; test with this and not with the value's text.
  bool Has(int code) const { return Values.contains(code); }
  // Tells an option that was not given (nullopt) from one given with an empty value (""), which
  // CheckOptions and CsvChoicesOf depend on.
  std::optional<std::string> ValueOf(int code) const {
    const auto found = Values.find(code);
    if (found == Values.end()) return std::nullopt;
    return found->second;
  }
};

struct Command {
  const char* Name;
  const char* Usage;
  // The options it takes besides --dir and --help, as written in its usage.
  std::vector<int> Options;
  // The exact number of operands, not a minimum. The commands index Operands without a test of
  // their own because CheckOptions has compared the sizes.
  std::size_t Operands;
  // Returns the exit status of the program.
  int (*Run)(const CommandLine&);
};

void Say(const std::string& message) {
  std::string line = Program;
  line += ": ";
  line += message;
  line += '\n';
  std::fputs(TextForDescriptor(STDERR_FILENO, line).c_str(), stderr);
}

// Prints the usage of the given command, or the general one when command is null, as it is while
// no command is known.
int UsageError(const std::string& why, const Command* command) {
  Say(why);
  std::fputs(command ? command->Usage : GeneralUsage, stderr);
  return 2;
}

std::string Plural(std::size_t count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Ten significant digits hide the rounding noise of a binary sum: 0.1 + 0.2 is shown as 0.3.
std::string SumText(double sum) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", sum);
  return text;
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing. A
// path that cannot be examined counts as not existing.
bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// The file of graph NAME by the programs' rule (a path when it has a / or
// ends in .gra, else a graph of the directory), and the title it goes by.
struct GraphPath {
  std::string File;
  std::string Title;
};

Result<GraphPath> PathOf(const CommandLine& line, const std::string& name) {
  // An empty name is refused here, before the path rule is applied to it.
  if (name.empty()) return Failure{0, "an empty graph name"};
  return GraphPath{GivenGraphFile(line.Dir, name), GraphNameOfFile(name)};
}

// The graph of a graph file, refused in the programs' words when it cannot
// be read or is damaged.
Result<Graph> LoadGraphFile(const std::string& file) {
  // Reads with the largest size the programs know, so graph files of either size are accepted. A
  // failure to read gets the file name put in front and keeps its code.
  Result<Graph> read = ReadGraphFile(file, MaxNodesLimit);
  if (!read) return Failure{read.Error().Code, file + ": " + read.Error().Reason};
  Graph& graph = *read;
  // CheckLoadable is given the file name itself, so its reason is passed on without a prefix.
  if (const Result<void> loadable = CheckLoadable(graph, file, MaxNodesLimit); !loadable) {
    return Failure{0, loadable.Error().Reason};
  }
  // graph is a reference into read, so without std::move the return would copy the whole graph.
  return std::move(graph);
}

// What an import is asked to do, from its command line.
struct ImportChoices {
  std::string Source;
  // The name of the source in messages.
  std::string Label;
  SourceFormat Format;
  // --nodes, when given: the graph file's size.
  std::optional<int> FileNodes;
  // The most nodes the graph file may hold.
  int Most = MaxNodesLimit;
  // Set exactly when --around was given too; ImportChoicesOf refuses one without the other.
  std::optional<int> Keep;
  std::string Around;
  GraphPath Target;
  CsvChoices Csv;
};

// The options that only some formats take, and those formats.
Result<void> CheckFormatOptions(const CommandLine& line, GraphFormat format) {
  struct Only {
    int Code;
    bool Takes;
    const char* Formats;
  };
  const bool edges = format == GraphFormat::Csv;
  const bool csv = edges || format == GraphFormat::Matrix;
  const bool attributes = format == GraphFormat::Gml || format == GraphFormat::GraphMl;
  for (const Only& only :
       {Only{DelimiterOption, csv, "csv and matrix"}, Only{SourceOption, edges, "csv edge lists"},
        Only{TargetOption, edges, "csv edge lists"},
        Only{WeightOption, edges || attributes, "csv edge lists, gml and graphml"},
        Only{UndirectedOption, edges || format == GraphFormat::Adjlist,
             "csv edge lists and adjlist"},
        Only{NamesOption, format == GraphFormat::Matrix, "matrices"}}) {
    if (line.Has(only.Code) && !only.Takes) {
      return Failure{0, OptionName(LongOptions, only.Code) + " is for " + only.Formats + ", not " +
                            std::string(FormatName(format))};
    }
  }
  return {};
}

Result<CsvChoices> CsvChoicesOf(const CommandLine& line, const std::string& source) {
  CsvChoices csv;
  if (auto name = line.ValueOf(DelimiterOption)) {
    csv.Delimiter = DelimiterNamed(*name);
    if (!csv.Delimiter) {
      return Failure{0, "--delimiter takes ',', ';', tab or space, not " + ShownText(*name)};
    }
  } else {
    csv.Delimiter = DelimiterOfFileName(source);
  }
  csv.Source = line.ValueOf(SourceOption).value_or("");
  csv.Target = line.ValueOf(TargetOption).value_or("");
  csv.Weight = line.ValueOf(WeightOption).value_or("");
  for (const int code : {SourceOption, TargetOption, WeightOption}) {
    if (line.Has(code) && line.ValueOf(code)->empty()) {
      return Failure{0, OptionName(LongOptions, code) + " needs a column's name or number"};
    }
  }
  csv.Undirected = line.Has(UndirectedOption);
  if (auto names = line.ValueOf(NamesOption)) {
    if (*names != "none" && *names != "first-row") {
      return Failure{0, "--names takes none or first-row, not " + ShownText(*names)};
    }
    csv.NamesInFirstRow = *names == "first-row";
  }
  return csv;
}

Result<ImportChoices> ImportChoicesOf(const CommandLine& line) {
  ImportChoices choices;
  choices.Source = line.Operands[0];
  choices.Label = choices.Source == "-" ? "standard input" : choices.Source;
  if (auto name = line.ValueOf(FormatOption)) {
    const std::optional<GraphFormat> format = FormatNamed(*name);
    if (!format) return Failure{0, "--format takes " + FormatList(false) + ", not " + *name};
    choices.Format.Given = *format;
  } else if (choices.Source != "-") {
    choices.Format.ByName = FormatOfFileName(choices.Source);
  }
  // What the content shows is known only once it is read.
  if (const auto format = choices.Format.Given ? choices.Format.Given : choices.Format.ByName) {
    if (auto checked = CheckFormatOptions(line, *format); !checked) return checked.Error();
  }
  Result<CsvChoices> csv = CsvChoicesOf(line, choices.Source);
  if (!csv) return csv.Error();
  choices.Csv = std::move(*csv);
  if (auto nodes = line.ValueOf(NodesOption)) {
    if (*nodes != "20" && *nodes != "80")
      return Failure{0, "--nodes takes 20 or 80, not " + *nodes};
    choices.FileNodes = *nodes == "20" ? 20 : 80;
    choices.Most = *choices.FileNodes;
  }
  if (auto text = line.ValueOf(KeepOption)) {
    choices.Keep = WholeNumberIn(*text, 1, choices.Most);
    if (!choices.Keep) {
      return Failure{0, "--keep takes a number of nodes from 1 to " + std::to_string(choices.Most) +
                            ", not " + *text};
    }
  }
  if (choices.Keep.has_value() != line.Has(AroundOption)) {
    return Failure{0, "--keep and --around go together"};
  }
  choices.Around = line.ValueOf(AroundOption).value_or("");
  Result<GraphPath> target = PathOf(line, line.Operands[1]);
  if (!target) return target.Error();
  choices.Target = std::move(*target);
  return choices;
}

// The graph of the source, its arcs merged; what the reader noticed is said.
Result<EdgeList> ReadSource(const ImportChoices& choices) {
  Result<EdgeList> read =
      ReadGraphSource(choices.Format, choices.Source, choices.Label, choices.Csv);
  if (!read) return read;
  // Notes are remarks on a source that was read successfully; the import goes on after them.
  for (const std::string& note : read->Notes) Say(note);
  // A source can be well formed and still hold no nodes. Stopping here means that the later steps
  // have at least one node to work with.
  if (read->Names.empty()) return Failure{0, choices.Label + ": the graph has no nodes"};
  return read;
}

// The node that --around names among these names, by the programs' rule
// for naming a node, numbered from 0.
Result<int> AroundNode(std::span<const std::string> names, const ImportChoices& choices) {
  const Result<int> node = NodeOfText(names, choices.Around);
  if (node) return *node - 1;
  if (node.Error().Code == FitsSeveralNames) {
    return Failure{0, "--around " + node.Error().Reason};
  }
  std::string line = choices.Label + " has no node " + QuotedName(choices.Around);
  if (const std::string near = DidYouMean(choices.Around, names); !near.empty()) {
    line += "\n";
    line += near;
  }
  return Failure{0, line};
}

// Says what --keep kept of a graph of that many nodes.
void SayKept(const KeptPart& part, std::size_t nodes, const ImportChoices& choices) {
  const std::string around = QuotedName(part.Graph.Names.front());
  Say("kept " + std::to_string(part.Graph.Names.size()) + " of " + Plural(nodes, "node") +
      " around " + around + "; left out " + Plural(part.ArcsLeftOut, "arc") + " of total weight " +
      SumText(part.WeightLeftOut));
  if (static_cast<int>(part.Graph.Names.size()) < *choices.Keep) {
    Say("no more nodes can be reached from " + around);
  }
}

// The part of the graph that --keep and --around ask for, said in a line.
Result<EdgeList> KeepPart(EdgeList graph, const ImportChoices& choices) {
  if (!choices.Keep) return graph;
  const Result<int> node = AroundNode(graph.Names, choices);
  if (!node) return node.Error();
  KeptPart part = KeepAround(graph, *choices.Keep, *node);
  part.Graph.Suggestion = graph.Suggestion;
  SayKept(part, graph.Names.size(), choices);
  return std::move(part.Graph);
}

// Whether the source is an edge-list file too large to read whole, of which
// --keep keeps a part as it reads (a pipe cannot be read twice, and is
// held to the smaller limit).
bool KeptAsRead(const ImportChoices& choices) {
  const std::optional<std::uintmax_t> size = RegularFileSize(choices.Source);
  return choices.Keep && size && *size > MaxSourceBytes;
}

// The same of such a file: the notes said as the reader gives them, then
// the part kept.
Result<EdgeList> KeepPartAsRead(const ImportChoices& choices) {
  Result<LargeEdgeList> list =
      ReadLargeEdgeList(choices.Format, choices.Source, choices.Label, choices.Csv);
  if (!list) return list.Error();
  for (const std::string& note : list->Notes) Say(note);
  const std::size_t count = list->Names.Count();
  if (count == 0) return Failure{0, choices.Label + ": the graph has no nodes"};
  // A name or a number finds its node in the table; only another text
  // needs every name, to be read as NodeOfText reads it.
  int node = list->Names.Find(choices.Around);
  if (node < 0) {
    const int most = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
    if (const std::optional<int> number = WholeNumberIn(choices.Around, 1, most)) {
      node = *number - 1;
    }
  }
  if (node < 0) {
    std::vector<std::string> names(count);
    list->Names.ForEach(
        [&](int each, std::string_view name) { names[static_cast<std::size_t>(each)] = name; });
    const Result<int> named = AroundNode(names, choices);
    if (!named) return named.Error();
    node = *named;
  }
  Result<KeptPart> part = KeepAroundInList(*list, choices.Label, *choices.Keep, node);
  if (!part) return part.Error();
  for (const std::string& note : part->Graph.Notes) Say(note);
  part->Graph.Notes.clear();
  SayKept(*part, count, choices);
  return std::move(part->Graph);
}

// Whether a graph file holds the graph; names it must cut are said.
Result<void> CheckFits(const EdgeList& graph, const ImportChoices& choices) {
  const std::size_t count = graph.Names.size();
  const int most = choices.Most;
  if (count > static_cast<std::size_t>(most)) {
    // Suggests --nodes 80 only where that would help. With --nodes 20, a graph of 50 nodes gets
    // that advice, while one of 100 is told only to keep a part.
    if (choices.FileNodes && *choices.FileNodes < MaxNodesLimit &&
        count <= static_cast<std::size_t>(MaxNodesLimit)) {
      return Failure{0, choices.Label + " has " + std::to_string(count) +
                            " nodes; a graph file of --nodes " + std::to_string(most) +
                            " holds at most " + std::to_string(most) +
                            ". Use --nodes 80, or --keep K --around NODE to keep a part of it."};
    }
    return Failure{0, choices.Label + " has " + std::to_string(count) +
                          " nodes; a graph file holds at most " + std::to_string(most) +
                          ". Use --keep K --around NODE to keep a part of it."};
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = graph.Names[i];
    // The length is compared in bytes, as stored, not in characters. A name that is too long gives
    // a message and does not stop the import.
    if (name.size() > NodeName{}.Chars.size()) {
      Say(choices.Label + ": the name of node " + std::to_string(i + 1) + " (" +
          QuotedName(name.substr(0, 24)) + "...) is " + std::to_string(name.size()) +
          " bytes long; it is cut to its first 255");
    }
  }
  return {};
}

std::string ExistsLine(const std::string& file) {
  return file + " exists; use --force to replace it";
}

// Saves the graph as the target's graph file, and says so. Without --force
// the file is made by a call that never replaces one, so that of two
// imports to one new name at once one saves and the other is told that the
// graph exists.
Result<void> WriteImport(const EdgeList& graph, const ImportChoices& choices, bool force) {
  const std::size_t count = graph.Names.size();
  const int maxNodes = choices.FileNodes.value_or(count <= 20 ? 20 : MaxNodesLimit);
  const std::vector<std::uint8_t> record = EncodeGraphRecord(ToGraph(graph, maxNodes), maxNodes);
  const OutputRules rules{.TemporaryPrefix = ".graph-", .MayReplace = force, .Sync = fsync};
  if (Result<void> written = WriteFileWhole(choices.Target.File, record, rules); !written) {
    if (written.Error().Code == EEXIST) return Failure{0, ExistsLine(choices.Target.File)};
    return Failure{0, choices.Target.File + ": " + written.Error().Reason};
  }
  Say("saved " + Plural(count, "node") + " and " + Plural(graph.Arcs.size(), "arc") + " in " +
      choices.Target.File);
  if (count > 20) {
    Say("only treemap80 loads a graph of more than 20 nodes; the other programs refuse it. "
        "--keep 20 --around NODE keeps a part that they all load.");
  }
  if (!graph.Suggestion.empty()) Say(graph.Suggestion);
  return {};
}

int Import(const CommandLine& line) {
  Result<ImportChoices> choices = ImportChoicesOf(line);
  if (!choices) return UsageError(choices.Error().Reason, line.Chosen);
  // Said before the source is read; the write checks again.
  if (!line.Has(ForceOption) && Exists(choices->Target.File)) {
    Say(ExistsLine(choices->Target.File));
    return 1;
  }
  const bool asRead = KeptAsRead(*choices);
  Result<EdgeList> graph = asRead ? KeepPartAsRead(*choices) : ReadSource(*choices);
  if (!graph && graph.Error().Code == UnknownFormatCode) {
    return UsageError(graph.Error().Reason, line.Chosen);
  }
  if (graph && !asRead) graph = KeepPart(std::move(*graph), *choices);
  if (!graph) {
    Say(graph.Error().Reason);
    return 1;
  }
  Result<void> done = CheckFits(*graph, *choices);
  if (done) done = WriteImport(*graph, *choices, line.Has(ForceOption));
  if (!done) {
    Say(done.Error().Reason);
    return 1;
  }
  return 0;
}

int Export(const CommandLine& line) {
  const std::optional<std::string> output = line.ValueOf('o');
  GraphFormat format = GraphFormat::Csv;
  if (auto name = line.ValueOf(FormatOption)) {
    const auto named = FormatNamed(*name);
    if (!named || !FormatIsWritten(*named)) {
      return UsageError("--format takes " + FormatList(true) + ", not " + *name, line.Chosen);
    }
    format = *named;
  } else if (output && *output != "-") {
    format = FormatOfFileName(*output).value_or(GraphFormat::Csv);
    if (!FormatIsWritten(format)) format = GraphFormat::Csv;
  }
  Result<GraphPath> path = PathOf(line, line.Operands[0]);
  if (!path) return UsageError(path.Error().Reason, line.Chosen);
  Result<Graph> graph = LoadGraphFile(path->File);
  if (!graph) {
    Say(graph.Error().Reason);
    return 1;
  }
  // No reader takes a graph without nodes back.
  if (graph->NodeCount < 1) {
    Say(path->File +
        ": the graph has no nodes, and no import would take it back; nothing is "
        "exported");
    return 1;
  }
  Result<std::string> text = WriteGraphText(format, FromGraph(*graph), path->Title);
  if (!text) {
    Say(path->File + ": " + text.Error().Reason);
    return 1;
  }
  const Result<void> written =
      output && *output != "-" ? WriteTextFile(*output, *text) : WriteStandardOutput(*text);
  if (!written) {
    Say(written.Error().Reason);
    return 1;
  }
  return 0;
}

int Show(const CommandLine& line) {
  Result<GraphPath> path = PathOf(line, line.Operands[0]);
  if (!path) return UsageError(path.Error().Reason, line.Chosen);
  Result<Graph> graph = LoadGraphFile(path->File);
  if (!graph) {
    Say(graph.Error().Reason);
    return 1;
  }
  // The title comes from a file name, so it goes through PrintableName before it reaches the
  // terminal.
  if (auto written = WriteStandardOutput(ShowText(PrintableName(path->Title), *graph)); !written) {
    Say(written.Error().Reason);
    return 1;
  }
  return 0;
}

int List(const CommandLine& line) {
  // The programs' list of saved graphs is empty for a directory that cannot
  // be read, which would look like one without graphs.
  if (DIR* dir = opendir(line.Dir.c_str())) {
    // The directory was opened only to learn whether it can be read; SavedGraphNames is given the
    // path, not this handle.
    closedir(dir);
  } else {
    Say(line.Dir + ": " + std::strerror(errno));
    return 1;
  }
  // The programs' own list of saved graphs, without ".gra".
  const std::vector<std::string> names = SavedGraphNames(line.Dir);
  // The names are measured before the first line is built, because the column is as wide as the
  // longest of them.
  std::size_t width = 0;
  for (const std::string& name : names) width = std::max(width, name.size());
  std::string text;
  for (const std::string& name : names) {
    std::string shown = PrintableName(name);
    // The sizes are unsigned, so the comparison must come before the subtraction; a printable form
    // longer than the column gets no padding.
    shown += std::string(width > shown.size() ? width - shown.size() : 0, ' ');
    // Only the count is printed, so only the count is read.
    const Result<GraphHead> read = ReadGraphHead(GraphFileName(line.Dir, name), MaxNodesLimit);
    // One bad file does not stop the list: it gets a line with the reason, and the exit status
    // stays 0.
    if (!read) {
      text += shown + "  cannot be read: " + read.Error().Reason + "\n";
      continue;
    }
    const GraphHead& graph = *read;
    // Reading only the head does not compare these two numbers, so a count that exceeds the file's
    // own size is caught here.
    if (graph.NodeCount > graph.MaxNodes) {
      text += shown + "  cannot be read: damaged: it says " + std::to_string(graph.NodeCount) +
              " nodes, its size holds " + std::to_string(graph.MaxNodes) + "\n";
      continue;
    }
    const int count = graph.NodeCount;
    char nodes[32];
    // The count is padded to three places and "node" gets a space in place of the s, so that "  1
    // node " and " 12 nodes" are equally long.
    std::snprintf(nodes, sizeof nodes, "%3d node%s", count, count == 1 ? " " : "s");
    text += shown + "  " + nodes + "  " + (count > 20 ? "treemap80 only" : "every program") + "\n";
  }
  // An empty directory gives an empty text and status 0.
  if (auto written = WriteStandardOutput(text); !written) {
    Say(written.Error().Reason);
    return 1;
  }
  return 0;
}

const std::vector<Command>& Commands() {
  // Built once, on the first call, and never changed after that, so pointers to its elements stay
  // valid. A new command needs a row here with its options, its number of operands and its
  // function.
  static const std::vector<Command> commands{
      {"import",
       ImportUsage,
       {FormatOption, NodesOption, KeepOption, AroundOption, ForceOption, DelimiterOption,
        SourceOption, TargetOption, WeightOption, UndirectedOption, NamesOption},
       2,
       Import},
      {"export", ExportUsage, {FormatOption, 'o'}, 1, Export},
      {"show", ShowUsage, {}, 1, Show},
      {"list", ListUsage, {}, 0, List},
  };
  return commands;
}

// Parses the arguments the GNU way, with the programs' getopt_long: options
// anywhere, --opt=value or --opt value, unique prefixes of long options,
// -oFILE, and -- before operands that start with a dash.
Result<CommandLine> Parse(int argc, char** argv) {
  CommandLine line;
  std::vector<std::string> words;
  // getopt keeps its place between calls: 0 starts it afresh. The leading
  // '-' hands over the command and operands where they stand, ':' reports a
  // missing value, and the messages are ours.
  optind = 0;
  opterr = 0;
  for (int code; (code = getopt_long(argc, argv, "-:hVo:", LongOptions, nullptr)) != -1;) {
    // With the leading '-', getopt_long returns 1 for a word that is not an option and leaves the
    // word in optarg.
    if (code == 1) {
      words.emplace_back(optarg);
    } else if (code == '?') {
      return Failure{0, OptionRefusal(LongOptions, optopt, argv[optind - 1])};
    } else if (code == ':') {
      return Failure{0, OptionName(LongOptions, optopt) + " needs a value"};
    } else if (code == 'h') {
      line.Help = true;
    } else if (code == 'V') {
      line.Version = true;
    } else {
      // optarg is null for a switch, and a std::string must not be made from a null pointer.
      line.Values[code] = optarg ? optarg : "";
    }
  }
  // Words after "--" are not handed over by the loop; getopt_long stops there, and they are picked
  // up from optind on.
  for (int i = optind; i < argc; ++i) words.emplace_back(argv[i]);
  // No words is not yet an error, because --help and --version work without a command.
  if (words.empty()) return line;
  for (const Command& command : Commands()) {
    // The command is the first word that is not an option, so "--dir D list" finds list as well as
    // "list --dir D" does.
    if (words.front() == command.Name) line.Chosen = &command;
  }
  if (!line.Chosen) return Failure{0, "unknown command " + words.front()};
  line.Operands.assign(words.begin() + 1, words.end());
  return line;
}

// Whether the command takes every option it was given, each with a value.
Result<void> CheckOptions(const CommandLine& line) {
  // Chosen must not be null here; RunGraphTool makes sure of that before the call.
  const std::vector<int>& takes = line.Chosen->Options;
  for (const auto& [code, value] : line.Values) {
    // --dir is accepted for all commands and therefore is not in their option lists.
    if (code != DirOption && std::find(takes.begin(), takes.end(), code) == takes.end()) {
      return Failure{0,
                     std::string(line.Chosen->Name) + " takes no " + OptionName(LongOptions, code)};
    }
  }
  // RunGraphTool passes "" on when --dir is absent, so an empty value such as --dir= would look as
  // if the option had not been given.
  if (line.Has(DirOption) && line.ValueOf(DirOption)->empty()) {
    return Failure{0, "--dir needs a value"};
  }
  if (line.Has('o') && line.ValueOf('o')->empty()) return Failure{0, "-o needs a file name"};
  // Too few and too many operands get the same message, which names the number the command takes.
  if (line.Operands.size() != line.Chosen->Operands) {
    return Failure{0, std::string(line.Chosen->Name) + " takes " +
                          (line.Chosen->Operands == 0 ? std::string("no operands")
                                                      : Plural(line.Chosen->Operands, "operand"))};
  }
  return {};
}

}  // namespace

int RunGraphTool(int argc, char** argv) {
  Result<CommandLine> parsed = Parse(argc, argv);
  if (!parsed) return UsageError(parsed.Error().Reason, nullptr);
  CommandLine& line = *parsed;
  if (line.Version) return PrintAndExitStatus(Program, VersionText(Program));
  if (line.Help) {
    if (line.Chosen) return PrintAndExitStatus(Program, line.Chosen->Usage);
    std::string text = GeneralUsage;
    text += HelpEnding(Program);
    return PrintAndExitStatus(Program, text);
  }
  if (!line.Chosen) return UsageError("no command given", nullptr);
  if (auto checked = CheckOptions(line); !checked) {
    return UsageError(checked.Error().Reason, line.Chosen);
  }
  // The programs' graph directory, refused in their words when --dir or
  // TREEMAP_DIR names none.
  const std::string dirOption = line.ValueOf(DirOption).value_or("");
  if (const Result<void> usable = CheckGivenDirectory(dirOption); !usable) {
    return UsageError(usable.Error().Reason, line.Chosen);
  }
  MakeDefaultGraphDirectory(dirOption);
  line.Dir = GraphDirectory(dirOption);
  return line.Chosen->Run(line);
}
