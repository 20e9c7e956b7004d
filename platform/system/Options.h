#pragma once

#include <getopt.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/PictureOptions.h"
#include "platform/system/ProgramUsage.h"
#include "platform/system/Result.h"

// The command-line options that every program shares.
struct Options {
  std::string Dir;                             // --dir DIR: the graph directory
  std::string Graph;                           // --graph NAME|PATH: the graph to load at start
  std::string Origin;                          // --origin N|NAME: the origin node
  bool Headless = false;                       // --headless: draw into the framebuffer only
  int Scale = 0;                               // --scale N; 0: the largest that fits the desktop
  std::string PngFile;                         // --png FILE: the screen, written at CloseGraph
  std::string SvgFile;                         // --svg FILE: the picture, written at CloseGraph
  std::string GraphicsLog;                     // --graphics-log FILE: the call log
  PaletteChoice Palette = PaletteChoice::Ega;  // --palette NAME
  PictureOptions Picture;                      // --legend, --labels fit, --key, --fit
  bool Explore = false;    // --explore: the status bar, hit tests and navigation
  std::string SaveDir;     // --save-dir DIR: where the explore key s saves
  std::string ExploreLog;  // --explore-log FILE: every text the bar shows
  // --hover X,Y (repeatable, headless): the bar's text at these points.
  struct Point {
    int X = 0;
    int Y = 0;
  };
  std::vector<Point> Hovers;
  // --print-graph-dir: print the graph directory the other options give,
  // in place of a run.
  bool PrintGraphDir = false;
};

// Parses argv the GNU way: long options as --opt value or --opt=value (or
// a unique prefix of one), -h and -V, and -- to end the options. For
// --help and --version it prints on stdout and gives
// exit status 0 (1 when standard output cannot be written); for an
// unknown option, a missing or bad value, a picture option the program
// does not take or a stray argument it prints the reason and the usage on
// stderr and gives 2; otherwise the options. The caller exits with the
// status.
struct ParsedOptions {
  std::optional<Options> Parsed;
  int ExitStatus = 0;
};
ParsedOptions ParseOptions(int argc, char** argv, std::string_view program,
                           const ProgramUsage& usage);

// What --help prints for the program.
std::string HelpText(std::string_view program, const ProgramUsage& usage);

// For parsers of getopt_long tables (the options above, the converter's):
// the option's name as typed, --long for a code of the table, else -letter.
std::string OptionName(const option* table, int code);
// Why getopt_long refused an argument ('?'): a known option given a value
// it does not take, an unknown letter, or an unknown or ambiguous long
// option, whose candidates are named.
std::string OptionRefusal(const option* table, int letter, std::string_view argument);
