/*
 * Turns a program's command line into an Options value, or prints help, a version or a refusal and
 * gives the exit status instead. ParseOptions drives getopt_long over one table of long options,
 * fills the Options as the codes come in, and checks how options fit together only after the last
 * one has been read. What getopt_long rejects is worded by OptionName and OptionRefusal, which
 * take the table as a parameter and so serve other tables too. Refusals and help share one usage
 * text, built from what the program says it takes. Parsing works through getopt's global
 * variables, so two parses must not run at once.
 */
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

// The help line and the refusal of --scale both spell this limit out as 16, so the three change
// together.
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

// The null flag pointers make getopt_long return the code in the last column. Help and version
// carry their letters there, so -h and --help arrive as the same code. The row of nulls ends the
// table for getopt_long and for the loops below that stop at a null name. A new row without an
// argument also needs its own branch in ParseOptions ahead of the reading of optarg.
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

// One line of the option list: the option, then its text from column 24.
void AddOption(std::string& text, std::string_view option, std::string_view what) {
  // Two spaces of indent and 21 columns of option put the text at column 24. "--dir DIR" has 9
  // characters and gets 12 spaces; "--graphics-log FILE" has 19 and just fits with 2. A longer
  // option would still get 2 spaces and push its text to the right. An empty option gives 21
  // spaces, which is how continuation lines are made.
  constexpr std::size_t Width = 21;
  text += "  ";
  text += option;
  text.append(option.size() + 2 <= Width ? Width - option.size() : 2, ' ');
  text += what;
  text += '\n';
}

// The usage line and the options the program takes, as a refusal shows
// them after its reason.
std::string Usage(std::string_view program, const ProgramUsage& usage) {
  std::string text = "Usage: ";
  text += program;
  text += " [OPTIONS]\n";
  AddOption(text, "--dir DIR", "graph directory (default: $TREEMAP_DIR, else");
  AddOption(text, "", "$XDG_DATA_HOME/treemap/ or ~/.local/share/treemap/)");
  AddOption(text, "--graph NAME|PATH", "load this graph instead of showing the start menu");
  AddOption(text, "--origin N|NAME", "show the graph from this node without asking");
  AddOption(text, "--headless", "draw into memory only, without a window");
  AddOption(text, "--scale N", "window scale, 1 to 16 (default: the largest that fits)");
  AddOption(text, "--png FILE", "write the screen as a PNG file when graphics close");
  AddOption(text, "--svg FILE", "write the picture as an SVG file when graphics close");
  AddOption(text, "--graphics-log FILE", "write a log of the graphics calls");
  AddOption(text, "--legend", "add the picture's key: each node's style and name");
  // The lines that depend on Takes follow the same flags that NotTaken checks, so the help does
  // not offer an option that is then refused. Change both together.
  if (usage.Takes.Labels) AddOption(text, "--labels fit", "name every block that holds its name");
  AddOption(text, "--palette NAME", "colours: ega (default), gray, viridis, cividis or");
  AddOption(text, "", "distinct (a style of its own for each node)");
  // --returns is for the block views, the programs that take --labels.
  if (usage.Takes.Labels) {
    AddOption(text, "--returns dim|hide", "dim or leave out the blocks of a node already on");
    AddOption(text, "", "their path");
  }
  if (usage.Takes.Key) AddOption(text, "--key", usage.KeyAdds);
  if (usage.Takes.Fit) {
    AddOption(text, "--fit", "scale every relief to its panel, all panels on the");
    AddOption(text, "", "screen");
  }
  AddOption(text, "--explore", "show what is under the pointer in a bar below the");
  AddOption(text, "", "picture; click, Backspace, Home, o and s move and save");
  AddOption(text, "--save-dir DIR", "where s saves in explore mode (default: the current one)");
  AddOption(text, "--explore-log FILE", "write every text of the explore bar to FILE");
  AddOption(text, "--hover X,Y", "with --headless: print the bar's text for that point");
  AddOption(text, "", "after drawing (repeatable)");
  AddOption(text, "--print-graph-dir", "show the graph directory and exit");
  AddOption(text, "-h, --help", "show this help and exit");
  AddOption(text, "-V, --version", "show the version and exit");
  text += AtTheTerminal;
  return text;
}

ParsedOptions Refuse(std::string_view program, const ProgramUsage& usage, const std::string& why) {
  // The program name is a string_view, which need not end in a NUL, hence the explicit length.
  std::fprintf(stderr, "%.*s: %s\n%s", static_cast<int>(program.size()), program.data(),
               why.c_str(), Usage(program, usage).c_str());
  // An empty Parsed tells the caller to exit with the status; 2 stands for a command line that was
  // refused.
  return {std::nullopt, 2};
}

bool ParsePalette(const std::string& text, PaletteChoice& palette) {
  // The match is exact and case-sensitive, and palette stays as it was when nothing matches. The
  // help and the refusal of --palette list these names again.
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

// The picture options that the program does not draw: given to it, they
// would silently change nothing.
std::string NotTaken(const ProgramUsage& usage, const Options& options) {
  // Stays empty when the program takes all that was given, which the caller reads as no refusal.
  // Only the first option that does not fit is named.
  std::string line;
  const auto refuse = [&line](std::string_view option, std::string_view takers) {
    line = option;
    line += " is for ";
    line += takers;
  };
  if (options.Picture.FitLabels && !usage.Takes.Labels) {
    refuse("--labels", usage.Takers.Labels);
  } else if (options.Picture.Key && !usage.Takes.Key) {
    refuse("--key", usage.Takers.Key);
  } else if (options.Picture.Fit && !usage.Takes.Fit) {
    refuse("--fit", usage.Takers.Fit);
  }
  // --returns hangs on the Labels flag, as in the usage text. The test for an empty line keeps a
  // refusal found above from being overwritten.
  if (line.empty() && options.Picture.Returns != ReturnBlocks::Drawn && !usage.Takes.Labels) {
    refuse("--returns", usage.Takers.Labels);
  }
  return line;
}

// "X,Y" with X from 0 to 639 and Y from 0 to 479, whole numbers.
bool ParseHover(const std::string& text, Options::Point& point) {
  // The first comma splits the text, so "10,20" gives 10 and 20, while in "1,2,3" the second half
  // is "2,3", which is no whole number. An empty half, a space, a sign or a leading zero fails the
  // same way, and point is then left alone.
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
  // A code from the table is shown in its long form even if its letter was typed: 'h' gives
  // "--help". The cast to char below is therefore reached only by codes outside the table, which
  // are plain letters.
  std::string name = known ? "--" : "-";
  if (known) {
    name += known->name;
  } else {
    name += static_cast<char>(code);
  }
  return name;
}

std::string OptionRefusal(const option* table, int letter, std::string_view argument) {
  // getopt_long leaves the option's own code in optopt when a value was attached to one that takes
  // none, as in "--headless=1". An unknown letter leaves that letter, and an unknown or ambiguous
  // long option leaves 0, so the order of these tests sorts the three cases.
  if (LongOptionOf(table, letter)) return OptionName(table, letter) + " takes no value";
  if (letter != 0) return "unknown option " + OptionName(table, letter);
  // A value after '=' is cut off, so that "--gr=x" is matched and reported as "--gr".
  const std::string given(argument.substr(0, argument.find('=')));
  // Drops the two dashes. The min keeps the start within the text, since substr throws when it
  // begins past the end.
  const std::string_view name =
      std::string_view(given).substr(std::min<std::size_t>(2, given.size()));
  std::string candidates;
  int matches = 0;
  for (const option* o = table; o->name; ++o) {
    if (!std::string_view(o->name).starts_with(name)) continue;
    candidates += (matches++ == 0 ? " (--" : ", --") + std::string(o->name);
  }
  // "--gr" starts both graph and graphics-log and gives "ambiguous option --gr (--graph,
  // --graphics-log)". An empty name would match the whole table, so it counts as unknown. The
  // closing bracket is added only here, where the list is used.
  if (matches > 1 && !name.empty()) return "ambiguous option " + given + candidates + ")";
  return "unknown option " + given;
}

std::string HelpText(std::string_view program, const ProgramUsage& usage) {
  std::string text(usage.Draws);
  text += '\n';
  text += Usage(program, usage);
  text += HelpEnding(usage.Manual);
  return text;
}

ParsedOptions ParseOptions(int argc, char** argv, std::string_view program,
                           const ProgramUsage& usage) {
  Options options;
  // getopt keeps its place between calls: 0 starts it afresh. The leading
  // '-' hands over stray arguments where they stand, ':' reports a missing
  // value, and the messages are ours.
  optind = 0;
  opterr = 0;
  // The loop ends at the last argument or at "--". Options act in the order typed: the first bad
  // one ends the parse, and --help or --version wins over whatever stands after it.
  for (int code; (code = getopt_long(argc, argv, "-:hV", LongOptions, nullptr)) != -1;) {
    if (code == 1)
      return Refuse(program, usage, "this program takes no file arguments; use --graph");
    // After a refused long option optind already points past it, so the argument before optind is
    // the refused one. For a letter within a group this may be another argument, but OptionRefusal
    // reads it only when optopt is 0.
    if (code == '?')
      return Refuse(program, usage, OptionRefusal(LongOptions, optopt, argv[optind - 1]));
    if (code == ':')
      return Refuse(program, usage, OptionName(LongOptions, optopt) + " needs a value");
    if (code == 'h') {
      return {std::nullopt, PrintAndExitStatus(program, HelpText(program, usage))};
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
    // optarg is null for options without a value, and a std::string must not be built from null.
    // The branches above therefore have to continue or return before this point.
    const std::string value = optarg;
    // "--dir=" counts as a value for getopt_long, but an empty string is also what the fields hold
    // when the option was not given.
    if (value.empty())
      return Refuse(program, usage, OptionName(LongOptions, code) + " needs a value");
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
          return Refuse(program, usage,
                        "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not " + value);
        }
        // Points add up in the order typed; for the other options with a value the last one given
        // wins.
        options.Hovers.push_back(point);
        break;
      }
      case LabelsOption:
        if (value != "fit") return Refuse(program, usage, "--labels takes fit, not " + value);
        options.Picture.FitLabels = true;
        break;
      case PaletteOption:
        if (!ParsePalette(value, options.Palette)) {
          return Refuse(program, usage,
                        "--palette takes ega, gray, viridis, cividis or distinct, not " + value);
        }
        // Set both ways, so that a later --palette gray also undoes the styles of an earlier
        // --palette distinct.
        options.Picture.Styles =
            options.Palette == PaletteChoice::Distinct ? NodeStyles::Distinct : NodeStyles::Cycled;
        break;
      case ReturnsOption:
        if (value == "dim") {
          options.Picture.Returns = ReturnBlocks::Dim;
        } else if (value == "hide") {
          options.Picture.Returns = ReturnBlocks::Hide;
        } else {
          return Refuse(program, usage, "--returns takes dim or hide, not " + value);
        }
        break;
      case ScaleOption:
        // 0 is refused here because Scale uses it for the largest scale that fits.
        if (const std::optional<int> scale = WholeNumberIn(value, 1, MaxScale)) {
          options.Scale = *scale;
        } else {
          return Refuse(program, usage, "--scale takes a whole number from 1 to 16, not " + value);
        }
        break;
    }
  }
  // Whatever follows -- is an argument too.
  if (optind < argc)
    return Refuse(program, usage, "this program takes no file arguments; use --graph");
  // Checked after the loop, so that the outcome does not depend on the order of the options.
  if (const std::string refusal = NotTaken(usage, options); !refusal.empty()) {
    return Refuse(program, usage, refusal);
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
