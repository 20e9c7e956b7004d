#include "interchange/GraphTool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "interchange/GraphConversion.h"
#include "interchange/GraphFiles.h"
#include "interchange/GraphFormat.h"
#include "interchange/GraphShow.h"
#include "interchange/KeepAround.h"
#include "interchange/TextFiles.h"
#include "interchange/WeightText.h"
#include "platform/system/Options.h"
#include "platform/system/StandardOutput.h"
#include "platform/system/Version.h"

namespace {

constexpr const char* Program = "treemap_graph";

const char* const GeneralUsage =
    "Usage: treemap_graph COMMAND [OPTIONS]\n"
    "Moves graphs between the treemap programs' graph files and CSV, DOT and JSON.\n"
    "\n"
    "Commands:\n"
    "  import FILE NAME     read a graph from FILE (- for standard input), save it as NAME\n"
    "  export NAME          write graph NAME as csv, matrix, dot or json\n"
    "  show NAME            print graph NAME's nodes and arcs\n"
    "  list                 print the saved graphs and their node counts\n"
    "\n"
    "Options:\n"
    "  --dir DIR            graph directory (default: $TREEMAP_DIR, else\n"
    "                       $XDG_DATA_HOME/treemap/ or ~/.local/share/treemap/)\n"
    "  -h, --help           show this help, or a command's (treemap_graph import --help)\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "NAME is a graph of the graph directory; a NAME that contains / or ends in\n"
    ".gra is a file name, used as it is.\n";

const char* const ImportUsage =
    "Usage: treemap_graph import FILE NAME [OPTIONS]\n"
    "Reads a graph from FILE (- for standard input) and saves it as graph NAME.\n"
    "\n"
    "  --format FORMAT      csv, matrix, dot or json (default: by FILE's extension,\n"
    "                       .csv, .dot or .gv, .json)\n"
    "  --nodes 20|80        size of the graph file (default: 20 when the graph fits)\n"
    "  --keep K             keep K nodes around the node of --around\n"
    "  --around NODE        name or number of the node to keep the others around;\n"
    "                       it becomes node 1\n"
    "  --force              replace a graph of that name\n"
    "  --dir DIR            graph directory\n"
    "  -h, --help           show this help and exit\n";

const char* const ExportUsage =
    "Usage: treemap_graph export NAME [OPTIONS]\n"
    "Writes graph NAME on standard output or in a file.\n"
    "\n"
    "  --format FORMAT      csv, matrix, dot or json (default: by the extension of\n"
    "                       the -o file, else csv)\n"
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

struct Command {
  const char* Name;
  const char* Usage;
  // The options it takes besides --dir and --help, as written in its usage.
  std::vector<std::string> Options;
  std::size_t Operands;
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands{
      {"import", ImportUsage, {"--format", "--nodes", "--keep", "--around", "--force"}, 2},
      {"export", ExportUsage, {"--format", "--output"}, 1},
      {"show", ShowUsage, {}, 1},
      {"list", ListUsage, {}, 0},
  };
  return commands;
}

struct CommandLine {
  const Command* Chosen = nullptr;
  std::vector<std::string> Operands;
  std::map<std::string, std::string> Values;
  bool Force = false;
  bool Help = false;
  bool Version = false;
};

void Say(const std::string& message) { std::fprintf(stderr, "%s: %s\n", Program, message.c_str()); }

int UsageError(const std::string& why, const Command* command) {
  Say(why);
  std::fputs(command ? command->Usage : GeneralUsage, stderr);
  return 2;
}

// Parses the arguments; an error message when they are not well formed.
std::optional<std::string> Parse(int argc, char** argv, CommandLine& line) {
  const std::vector<std::string> valued{"--dir",  "--format", "--nodes",
                                        "--keep", "--around", "--output"};
  std::vector<std::string> words;
  bool operandsOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (operandsOnly || arg == "-" || !arg.starts_with("-")) {
      words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    std::optional<std::string> value;
    if (arg == "-o" || (arg.starts_with("-o") && !arg.starts_with("--"))) {
      if (arg.size() > 2) value = arg.substr(2);
      arg = "--output";
    } else if (const std::size_t equals = arg.find('=');
               arg.starts_with("--") && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.resize(equals);
    }
    if (arg == "-h" || arg == "--help") {
      line.Help = true;
    } else if (arg == "-V" || arg == "--version") {
      line.Version = true;
    } else if (arg == "--force") {
      line.Force = true;
    } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
      if (!value) {
        if (i + 1 >= argc) return arg + " needs a value";
        value = argv[++i];
      }
      line.Values[arg] = *value;
      continue;
    } else {
      return "unknown option " + std::string(argv[i]);
    }
    if (value) return arg + " takes no value";
  }
  if (words.empty()) return std::nullopt;
  for (const Command& command : Commands()) {
    if (words.front() == command.Name) line.Chosen = &command;
  }
  if (!line.Chosen) return "unknown command " + words.front();
  line.Operands.assign(words.begin() + 1, words.end());
  return std::nullopt;
}

// Whether the command takes an option it was given.
std::optional<std::string> UnusedOption(const CommandLine& line) {
  const std::vector<std::string>& takes = line.Chosen->Options;
  const auto takesOption = [&](const std::string& option) {
    return option == "--dir" || std::find(takes.begin(), takes.end(), option) != takes.end();
  };
  for (const auto& [option, value] : line.Values) {
    if (!takesOption(option)) return std::string(line.Chosen->Name) + " takes no " + option;
  }
  if (line.Force && !takesOption("--force"))
    return std::string(line.Chosen->Name) + " takes no --force";
  return std::nullopt;
}

std::optional<std::string> ValueOf(const CommandLine& line, const std::string& option) {
  const auto found = line.Values.find(option);
  if (found == line.Values.end()) return std::nullopt;
  return found->second;
}

// A whole number from 1 to most, or nullopt.
std::optional<int> CountOf(const std::string& text, int most) {
  if (text.empty() || text.size() > 3 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int value = std::atoi(text.c_str());
  if (value < 1 || value > most) return std::nullopt;
  return value;
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// The graph directory of --dir, TREEMAP_DIR or the default; a given one
// must exist.
std::optional<std::string> Directory(const CommandLine& line, std::string& dir) {
  Options options;
  options.Dir = ValueOf(line, "--dir").value_or("");
  if (options.Dir.empty() && line.Values.contains("--dir")) return "--dir needs a value";
  const char* environment = std::getenv("TREEMAP_DIR");
  const std::string given = !options.Dir.empty() ? "--dir " + options.Dir
                            : environment && *environment
                                ? std::string("TREEMAP_DIR ") + environment
                                : std::string();
  dir = GraphDirectory(options);
  if (!given.empty() && !IsDirectory(dir)) return given + ": no such directory";
  return std::nullopt;
}

bool IsPath(const std::string& name) {
  return name.find('/') != std::string::npos || name.ends_with(".gra");
}

// The file of graph NAME, and the title it goes by.
struct GraphPath {
  std::string File;
  std::string Title;
};

std::optional<std::string> PathOf(const CommandLine& line, const std::string& name,
                                  GraphPath& path) {
  if (name.empty()) return "an empty graph name";
  std::string stem = name.substr(name.rfind('/') + 1);
  if (stem.ends_with(".gra")) stem.resize(stem.size() - 4);
  path.Title = stem;
  if (IsPath(name)) {
    path.File = name;
    return std::nullopt;
  }
  std::string dir;
  if (auto problem = Directory(line, dir)) return problem;
  path.File = GraphFileName(dir, name);
  return std::nullopt;
}

std::variant<Graph, std::string> LoadGraphFile(const std::string& file) {
  auto read = ReadGraphFile(file, MaxNodesLimit);
  if (auto* error = std::get_if<GraphFileError>(&read)) return file + ": " + error->Reason;
  Graph& graph = std::get<Graph>(read);
  // A count above what the record has room for names nodes that were never
  // stored.
  if (graph.NodeCount > graph.MaxNodes) {
    return file + ": damaged: it says " + std::to_string(graph.NodeCount) +
           " nodes, its size holds " + std::to_string(graph.MaxNodes);
  }
  return std::move(graph);
}

// The node that --around names: a node's name (the first of that name),
// else a number from 1.
std::optional<int> AroundNode(const EdgeList& graph, const std::string& text) {
  const auto named = std::find(graph.Names.begin(), graph.Names.end(), text);
  if (named != graph.Names.end()) return static_cast<int>(named - graph.Names.begin());
  const int most = static_cast<int>(std::min<std::size_t>(graph.Names.size(), 999999999));
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int number = std::atoi(text.c_str());
  if (number < 1 || number > most) return std::nullopt;
  return number - 1;
}

std::string Plural(std::size_t count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string SumText(double sum) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", sum);
  return text;
}

int Import(const CommandLine& line) {
  const std::string& source = line.Operands[0];
  const std::string label = source == "-" ? "standard input" : source;
  const Command* command = line.Chosen;

  std::optional<GraphFormat> format;
  if (auto name = ValueOf(line, "--format")) {
    format = FormatNamed(*name);
    if (!format)
      return UsageError("--format takes csv, matrix, dot or json, not " + *name, command);
  } else if (source == "-") {
    return UsageError("standard input needs --format", command);
  } else {
    format = FormatOfFileName(source);
    if (!format) {
      return UsageError("cannot tell the format of " + source + " by its name; give --format",
                        command);
    }
  }
  std::optional<int> fileNodes;
  if (auto nodes = ValueOf(line, "--nodes")) {
    if (*nodes != "20" && *nodes != "80")
      return UsageError("--nodes takes 20 or 80, not " + *nodes, command);
    fileNodes = std::atoi(nodes->c_str());
  }
  const int most = fileNodes.value_or(MaxNodesLimit);
  std::optional<int> keep;
  if (auto text = ValueOf(line, "--keep")) {
    keep = CountOf(*text, most);
    if (!keep) {
      return UsageError(
          "--keep takes a number of nodes from 1 to " + std::to_string(most) + ", not " + *text,
          command);
    }
  }
  const std::optional<std::string> around = ValueOf(line, "--around");
  if (keep.has_value() != around.has_value()) {
    return UsageError("--keep and --around go together", command);
  }
  GraphPath target;
  if (auto problem = PathOf(line, line.Operands[1], target)) return UsageError(*problem, command);
  if (!line.Force && Exists(target.File)) {
    Say(target.File + " exists; use --force to replace it");
    return 1;
  }

  auto text = ReadSourceText(source);
  if (auto* failure = std::get_if<Failure>(&text)) {
    Say(failure->Message);
    return 1;
  }
  auto read = ReadGraphText(*format, std::get<std::string>(text), label);
  if (auto* failure = std::get_if<Failure>(&read)) {
    Say(failure->Message);
    return 1;
  }
  EdgeList graph = std::move(std::get<EdgeList>(read));
  for (const std::string& note : graph.Notes) Say(note);
  if (graph.Names.empty()) {
    Say(label + ": the graph has no nodes");
    return 1;
  }
  if (keep) {
    const std::optional<int> node = AroundNode(graph, *around);
    if (!node) {
      Say(label + " has no node " + QuotedName(*around));
      return 1;
    }
    KeptPart part = KeepAround(graph, *keep, *node);
    Say("kept " + std::to_string(part.Graph.Names.size()) + " of " +
        Plural(graph.Names.size(), "node") + " around " +
        QuotedName(graph.Names[static_cast<std::size_t>(*node)]) + "; left out " +
        Plural(part.ArcsLeftOut, "arc") + " of total weight " + SumText(part.WeightLeftOut));
    if (static_cast<int>(part.Graph.Names.size()) < *keep) {
      Say("no more nodes can be reached from " +
          QuotedName(graph.Names[static_cast<std::size_t>(*node)]));
    }
    graph = std::move(part.Graph);
  }
  const std::size_t count = graph.Names.size();
  if (count > static_cast<std::size_t>(most)) {
    if (fileNodes && *fileNodes < MaxNodesLimit &&
        count <= static_cast<std::size_t>(MaxNodesLimit)) {
      Say(label + " has " + std::to_string(count) + " nodes; a graph file of --nodes " +
          std::to_string(most) + " holds at most " + std::to_string(most) +
          ". Use --nodes 80, or --keep K --around NODE to keep a part of it.");
    } else {
      Say(label + " has " + std::to_string(count) + " nodes; a graph file holds at most " +
          std::to_string(most) + ". Use --keep K --around NODE to keep a part of it.");
    }
    return 1;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = graph.Names[i];
    if (name.size() > NodeName{}.Chars.size()) {
      Say(label + ": the name of node " + std::to_string(i + 1) + " (" +
          QuotedName(name.substr(0, 24)) + "...) is " + std::to_string(name.size()) +
          " bytes long; it is cut to its first 255");
    }
  }
  const int maxNodes = fileNodes.value_or(count <= 20 ? 20 : MaxNodesLimit);
  if (auto error = WriteGraphFile(target.File, ToGraph(graph, maxNodes), maxNodes)) {
    Say(target.File + ": " + error->Reason);
    return 1;
  }
  Say("saved " + Plural(count, "node") + " and " + Plural(graph.Arcs.size(), "arc") + " in " +
      target.File);
  return 0;
}

int Export(const CommandLine& line) {
  const Command* command = line.Chosen;
  const std::optional<std::string> output = ValueOf(line, "--output");
  GraphFormat format = GraphFormat::Csv;
  if (auto name = ValueOf(line, "--format")) {
    const auto named = FormatNamed(*name);
    if (!named) return UsageError("--format takes csv, matrix, dot or json, not " + *name, command);
    format = *named;
  } else if (output && *output != "-") {
    format = FormatOfFileName(*output).value_or(GraphFormat::Csv);
  }
  if (output && output->empty()) return UsageError("-o needs a file name", command);
  GraphPath path;
  if (auto problem = PathOf(line, line.Operands[0], path)) return UsageError(*problem, command);
  auto graph = LoadGraphFile(path.File);
  if (auto* problem = std::get_if<std::string>(&graph)) {
    Say(*problem);
    return 1;
  }
  auto text = WriteGraphText(format, FromGraph(std::get<Graph>(graph)), path.Title);
  if (auto* failure = std::get_if<Failure>(&text)) {
    Say(path.File + ": " + failure->Message);
    return 1;
  }
  const std::string& written = std::get<std::string>(text);
  const std::optional<Failure> failure =
      output && *output != "-" ? WriteTextFile(*output, written) : WriteStandardOutput(written);
  if (failure) {
    Say(failure->Message);
    return 1;
  }
  return 0;
}

int Show(const CommandLine& line) {
  GraphPath path;
  if (auto problem = PathOf(line, line.Operands[0], path)) return UsageError(*problem, line.Chosen);
  auto graph = LoadGraphFile(path.File);
  if (auto* problem = std::get_if<std::string>(&graph)) {
    Say(*problem);
    return 1;
  }
  if (auto failure =
          WriteStandardOutput(ShowText(PrintableName(path.Title), std::get<Graph>(graph)))) {
    Say(failure->Message);
    return 1;
  }
  return 0;
}

int List(const CommandLine& line) {
  std::string dir;
  if (auto problem = Directory(line, dir)) return UsageError(*problem, line.Chosen);
  // The programs' own list of saved graphs, without ".gra".
  const std::vector<std::string> names = SavedGraphNames(dir);
  std::size_t width = 0;
  for (const std::string& name : names) width = std::max(width, name.size());
  std::string text;
  for (const std::string& name : names) {
    std::string shown = PrintableName(name);
    shown += std::string(width > shown.size() ? width - shown.size() : 0, ' ');
    const std::string file = GraphFileName(dir, name);
    auto graph = LoadGraphFile(file);
    if (auto* problem = std::get_if<std::string>(&graph)) {
      text += shown + "  cannot be read: " + problem->substr(file.size() + 2) + "\n";
      continue;
    }
    const int count = std::get<Graph>(graph).NodeCount;
    char nodes[32];
    std::snprintf(nodes, sizeof nodes, "%3d node%s", count, count == 1 ? " " : "s");
    text += shown + "  " + nodes + "  " + (count > 20 ? "treemap80 only" : "every program") + "\n";
  }
  if (auto failure = WriteStandardOutput(text)) {
    Say(failure->Message);
    return 1;
  }
  return 0;
}

}  // namespace

int RunGraphTool(int argc, char** argv) {
  CommandLine line;
  if (auto problem = Parse(argc, argv, line)) return UsageError(*problem, line.Chosen);
  if (line.Version) return PrintAndExitStatus(Program, VersionText(Program));
  if (line.Help)
    return PrintAndExitStatus(Program, line.Chosen ? line.Chosen->Usage : GeneralUsage);
  if (!line.Chosen) return UsageError("no command given", nullptr);
  if (auto problem = UnusedOption(line)) return UsageError(*problem, line.Chosen);
  if (line.Operands.size() != line.Chosen->Operands) {
    return UsageError(std::string(line.Chosen->Name) + " takes " +
                          (line.Chosen->Operands == 0 ? std::string("no operands")
                                                      : Plural(line.Chosen->Operands, "operand")),
                      line.Chosen);
  }
  const std::string name = line.Chosen->Name;
  if (name == "import") return Import(line);
  if (name == "export") return Export(line);
  if (name == "show") return Show(line);
  return List(line);
}
