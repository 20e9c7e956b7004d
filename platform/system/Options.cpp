#include "platform/system/Options.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/system/Numbers.h"
#include "platform/system/StandardOutput.h"
#include "platform/system/Version.h"

namespace {

constexpr int MaxScale = 16;

// Codes of the long options without a letter, above every character.
enum OptionCode {
  DirOption = 256,
  GraphOption,
  OriginOption,
  HeadlessOption,
  ScaleOption,
  PngOption,
  SvgOption,
  GraphicsLogOption,
  PrintGraphDirOption,
  LegendOption,
  LabelsOption,
  PaletteOption,
  KeyOption,
  FitOption,
  ExploreOption,
  HoverOption,
  SaveDirOption,
  ExploreLogOption,
  ReturnsOption,
};

constexpr option LongOptions[] = {
    {"dir", required_argument, nullptr, DirOption},
    {"graph", required_argument, nullptr, GraphOption},
    {"origin", required_argument, nullptr, OriginOption},
    {"headless", no_argument, nullptr, HeadlessOption},
    {"scale", required_argument, nullptr, ScaleOption},
    {"png", required_argument, nullptr, PngOption},
    {"svg", required_argument, nullptr, SvgOption},
    {"graphics-log", required_argument, nullptr, GraphicsLogOption},
    {"print-graph-dir", no_argument, nullptr, PrintGraphDirOption},
    {"legend", no_argument, nullptr, LegendOption},
    {"labels", required_argument, nullptr, LabelsOption},
    {"palette", required_argument, nullptr, PaletteOption},
    {"key", no_argument, nullptr, KeyOption},
    {"fit", no_argument, nullptr, FitOption},
    {"explore", no_argument, nullptr, ExploreOption},
    {"hover", required_argument, nullptr, HoverOption},
    {"save-dir", required_argument, nullptr, SaveDirOption},
    {"explore-log", required_argument, nullptr, ExploreLogOption},
    {"returns", required_argument, nullptr, ReturnsOption},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view AtTheTerminal =
    "\n"
    "At a terminal, lines are edited with the cursor keys, Home, End, Ctrl-A, -E,\n"
    "-K, -U, -W, and Up and Down for the lines typed before; Tab completes the\n"
    "names of saved graphs and of nodes. At the origin prompt a digit from 1 to 9\n"
    "chooses a node, ? lists the nodes, and RETURN asks for any node's number or\n"
    "name. A typing error at a terminal is said and the question asked again;\n"
    "from a pipe or file, the first error ends the program with its run-time\n"
    "error as the exit status.\n";

std::string Usage(std::string_view program) {
  const std::string name(program);
  return "Usage: " + name +
         " [OPTIONS]\n"
         "  --dir DIR            graph directory (default: $TREEMAP_DIR, else\n"
         "                       $XDG_DATA_HOME/treemap/ or ~/.local/share/treemap/)\n"
         "  --graph NAME|PATH    load this graph instead of showing the start menu\n"
         "  --origin N|NAME      show the graph from this node without asking\n"
         "  --headless           draw into memory only, without a window\n"
         "  --scale N            window scale, 1 to 16 (default: the largest that fits)\n"
         "  --png FILE           write the screen as a PNG file when graphics close\n"
         "  --svg FILE           write the picture as an SVG file when graphics close\n"
         "  --graphics-log FILE  write a log of the graphics calls\n"
         "  --legend             add the picture's key: each node's style and name\n"
         "  --labels fit         name every block that holds its name (treemap,\n"
         "                       treemap80, treemap_plain)\n"
         "  --palette NAME       colours: ega (default), gray, viridis, cividis or\n"
         "                       distinct (a style of its own for each node)\n"
         "  --returns dim|hide   dim or leave out the blocks of a node already on their\n"
         "                       path (treemap, treemap80, treemap_plain)\n"
         "  --key                add the heat map's colour bar (treemap_heat)\n"
         "  --fit                scale every relief to its panel, all panels on the\n"
         "                       screen (treemap_relief)\n"
         "  --explore            show what is under the pointer in a bar below the\n"
         "                       picture; click, Backspace, Home, o and s move and save\n"
         "  --save-dir DIR       where s saves in explore mode (default: the current one)\n"
         "  --explore-log FILE   write every text of the explore bar to FILE\n"
         "  --hover X,Y          with --headless: print the bar's text for that point\n"
         "                       after drawing (repeatable)\n"
         "  --print-graph-dir    show the graph directory and exit\n"
         "  -h, --help           show this help and exit\n"
         "  -V, --version        show the version and exit\n" +
         std::string(AtTheTerminal);
}

ParsedOptions Refuse(std::string_view program, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n%s", static_cast<int>(program.size()), program.data(),
               why.c_str(), Usage(program).c_str());
  return {std::nullopt, 2};
}

bool ParsePalette(const std::string& text, PaletteChoice& palette) {
  constexpr std::pair<std::string_view, PaletteChoice> Names[] = {
      {"ega", PaletteChoice::Ega},           {"gray", PaletteChoice::Gray},
      {"viridis", PaletteChoice::Viridis},   {"cividis", PaletteChoice::Cividis},
      {"distinct", PaletteChoice::Distinct},
  };
  for (const auto& [name, choice] : Names) {
    if (text == name) {
      palette = choice;
      return true;
    }
  }
  return false;
}

// The options that only some programs draw: given to another, they would
// silently change nothing.
std::string OnlyFor(std::string_view program, const Options& options) {
  const bool blockView =
      program == "treemap" || program == "treemap80" || program == "treemap_plain";
  if (options.Picture.FitLabels && !blockView) {
    return "--labels is for treemap, treemap80 and treemap_plain";
  }
  if (options.Picture.Returns != ReturnBlocks::Drawn && !blockView) {
    return "--returns is for treemap, treemap80 and treemap_plain";
  }
  if (options.Picture.Key && program != "treemap_heat") return "--key is for treemap_heat";
  if (options.Picture.Fit && program != "treemap_relief") return "--fit is for treemap_relief";
  return {};
}

// "X,Y" with X from 0 to 639 and Y from 0 to 479, whole numbers.
bool ParseHover(const std::string& text, Options::Point& point) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const std::optional<int> x = WholeNumberIn(text.substr(0, comma), 0, 639);
  const std::optional<int> y = WholeNumberIn(text.substr(comma + 1), 0, 479);
  if (!x || !y) return false;
  point = {*x, *y};
  return true;
}

}  // namespace

namespace {

const option* LongOptionOf(const option* table, int code) {
  for (const option* o = table; o->name; ++o) {
    if (o->val == code) return o;
  }
  return nullptr;
}

}  // namespace

std::string OptionName(const option* table, int code) {
  const option* known = LongOptionOf(table, code);
  std::string name = known ? "--" : "-";
  if (known) {
    name += known->name;
  } else {
    name += static_cast<char>(code);
  }
  return name;
}

std::string OptionRefusal(const option* table, int letter, std::string_view argument) {
  if (LongOptionOf(table, letter)) return OptionName(table, letter) + " takes no value";
  if (letter != 0) return "unknown option " + OptionName(table, letter);
  const std::string given(argument.substr(0, argument.find('=')));
  const std::string_view name =
      std::string_view(given).substr(std::min<std::size_t>(2, given.size()));
  std::string candidates;
  int matches = 0;
  for (const option* o = table; o->name; ++o) {
    if (!std::string_view(o->name).starts_with(name)) continue;
    candidates += (matches++ == 0 ? " (--" : ", --") + std::string(o->name);
  }
  if (matches > 1 && !name.empty()) return "ambiguous option " + given + candidates + ")";
  return "unknown option " + given;
}

ParsedOptions ParseOptions(int argc, char** argv, std::string_view program) {
  Options options;
  // getopt keeps its place between calls: 0 starts it afresh. The leading
  // '-' hands over stray arguments where they stand, ':' reports a missing
  // value, and the messages are ours.
  optind = 0;
  opterr = 0;
  for (int code; (code = getopt_long(argc, argv, "-:hV", LongOptions, nullptr)) != -1;) {
    if (code == 1) return Refuse(program, "this program takes no file arguments; use --graph");
    if (code == '?') return Refuse(program, OptionRefusal(LongOptions, optopt, argv[optind - 1]));
    if (code == ':') return Refuse(program, OptionName(LongOptions, optopt) + " needs a value");
    if (code == 'h') {
      return {std::nullopt, PrintAndExitStatus(program, Usage(program))};
    }
    if (code == 'V') {
      return {std::nullopt, PrintAndExitStatus(program, VersionText(program))};
    }
    if (code == HeadlessOption) {
      options.Headless = true;
      continue;
    }
    if (code == PrintGraphDirOption) {
      options.PrintGraphDir = true;
      continue;
    }
    if (code == LegendOption) {
      options.Picture.Legend = true;
      continue;
    }
    if (code == KeyOption) {
      options.Picture.Key = true;
      continue;
    }
    if (code == FitOption) {
      options.Picture.Fit = true;
      continue;
    }
    if (code == ExploreOption) {
      options.Explore = true;
      continue;
    }
    const std::string value = optarg;
    if (value.empty()) return Refuse(program, OptionName(LongOptions, code) + " needs a value");
    switch (code) {
      case DirOption:
        options.Dir = value;
        break;
      case GraphOption:
        options.Graph = value;
        break;
      case OriginOption:
        options.Origin = value;
        break;
      case PngOption:
        options.PngFile = value;
        break;
      case SvgOption:
        options.SvgFile = value;
        break;
      case GraphicsLogOption:
        options.GraphicsLog = value;
        break;
      case SaveDirOption:
        options.SaveDir = value;
        break;
      case ExploreLogOption:
        options.ExploreLog = value;
        break;
      case HoverOption: {
        Options::Point point;
        if (!ParseHover(value, point)) {
          return Refuse(program,
                        "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not " + value);
        }
        options.Hovers.push_back(point);
        break;
      }
      case LabelsOption:
        if (value != "fit") return Refuse(program, "--labels takes fit, not " + value);
        options.Picture.FitLabels = true;
        break;
      case PaletteOption:
        if (!ParsePalette(value, options.Palette)) {
          return Refuse(program,
                        "--palette takes ega, gray, viridis, cividis or distinct, not " + value);
        }
        options.Picture.Styles =
            options.Palette == PaletteChoice::Distinct ? NodeStyles::Distinct : NodeStyles::Cycled;
        break;
      case ReturnsOption:
        if (value == "dim") {
          options.Picture.Returns = ReturnBlocks::Dim;
        } else if (value == "hide") {
          options.Picture.Returns = ReturnBlocks::Hide;
        } else {
          return Refuse(program, "--returns takes dim or hide, not " + value);
        }
        break;
      case ScaleOption:
        if (const std::optional<int> scale = WholeNumberIn(value, 1, MaxScale)) {
          options.Scale = *scale;
        } else {
          return Refuse(program, "--scale takes a whole number from 1 to 16, not " + value);
        }
        break;
    }
  }
  // Whatever follows -- is an argument too.
  if (optind < argc) return Refuse(program, "this program takes no file arguments; use --graph");
  if (const std::string refusal = OnlyFor(program, options); !refusal.empty()) {
    return Refuse(program, refusal);
  }
  // The bar lives in the window; headless, --hover prints its texts instead.
  const auto conflict = [program](const char* why) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), why);
    return ParsedOptions{std::nullopt, 2};
  };
  if (options.Explore && options.Headless) {
    return conflict("--explore shows a window and cannot be used with --headless (see --hover)");
  }
  if (!options.Hovers.empty() && !options.Headless) {
    return conflict("--hover prints what the bar would show and needs --headless");
  }
  return {options, 0};
}
