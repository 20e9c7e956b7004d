/*
 * Turns the command line into an Options value, or into an exit status when the program should
 * stop at once, and works out which directory holds the graphs. Arguments are read left to right,
 * and the first help, version or faulty option ends the reading. The directory is resolved
 * separately from the finished options, because it also depends on the environment.
 */
#include "platform/Options.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef TREEMAP_VERSION
// Used when the build does not define the version; a definition must be a string literal, since it
// is passed to printf as %s.
#define TREEMAP_VERSION "unknown"
#endif

namespace {

// The usage text and the refusal message spell this limit out, and ParseScale reads at most two
// digits, so they must change together.
constexpr int MaxScale = 16;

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
         "  --headless           draw into memory only, without a window\n"
         "  --scale N            window scale, 1 to 16 (default: the largest that fits)\n"
         "  --png FILE           write the screen as a PNG file when graphics close\n"
         "  --graphics-log FILE  write a log of the graphics calls\n"
         "  --print-graph-dir    show the graph directory and exit\n"
         "  --help               show this help and exit\n"
         "  --version            show the version and exit\n" +
         std::string(AtTheTerminal);
}

// Writes the reason and the usage to stderr; the empty options with status 2 tell the caller to
// stop.
ParsedOptions Refuse(std::string_view program, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n%s", static_cast<int>(program.size()), program.data(),
               why.c_str(), Usage(program).c_str());
  return {std::nullopt, 2};
}

// A whole number of one or two digits from 1 to MaxScale.
bool ParseScale(const std::string& text, int& scale) {
  // Two digits keep the value at 99 or less, so the sum cannot overflow. "07" gives 7, while "007"
  // is refused; scale is written only on success.
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > MaxScale) return false;
  scale = value;
  return true;
}

std::string WithSlash(std::string dir) {
  // back() needs a non-empty string, which each caller ensures.
  if (dir.back() != '/') dir += '/';
  return dir;
}

// An unset or empty HOME falls back to the user database, and failing that to the current
// directory.
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : ".";
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv, std::string_view program) {
  Options options;
  // Shown once every option is read, since --dir may follow it.
  bool printGraphDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      std::fputs(Usage(program).c_str(), stdout);
      return {std::nullopt, 0};
    }
    if (option == "--version") {
      std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), TREEMAP_VERSION);
      return {std::nullopt, 0};
    }
    if (option == "--headless") {
      options.Headless = true;
      continue;
    }
    if (option == "--print-graph-dir") {
      printGraphDir = true;
      continue;
    }
    // Stays null for --scale as well, which is how the value is later sent to ParseScale instead
    // of being stored as text.
    std::string* text = nullptr;
    if (option == "--dir") text = &options.Dir;
    if (option == "--png") text = &options.PngFile;
    if (option == "--graphics-log") text = &options.GraphicsLog;
    if (!text && option != "--scale") return Refuse(program, "unknown option " + option);
    // Only a missing or empty value is refused; one that looks like an option is taken as it
    // stands, so "--dir --headless" names a directory. A repeated option keeps its last value.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      return Refuse(program, option + " needs a value");
    }
    const std::string value = argv[++i];
    if (text) {
      *text = value;
    } else if (!ParseScale(value, options.Scale)) {
      return Refuse(program, "--scale takes a whole number from 1 to 16, not " + value);
    }
  }
  // Reached only if the whole command line was accepted. Resolving the default directory also
  // creates it, so printing can have that effect too.
  if (printGraphDir) {
    std::printf("%s\n", GraphDirectory(options).c_str());
    return {std::nullopt, 0};
  }
  return {options, 0};
}

// The --dir option wins over TREEMAP_DIR, and both are returned without being created; only the
// default below is made here.
std::string GraphDirectory(const Options& options) {
  if (!options.Dir.empty()) return WithSlash(options.Dir);
  const char* given = std::getenv("TREEMAP_DIR");
  if (given && *given) return WithSlash(given);
  // Only an absolute XDG_DATA_HOME counts; others are to be ignored.
  const char* data = std::getenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME=/data the result is /data/treemap/; a relative value such as "data" gives
  // way to the home directory.
  const std::string base =
      data && data[0] == '/' ? std::string(data) : HomeDirectory() + "/.local/share";
  const std::string dir = WithSlash(base) + "treemap/";
  // A directory that cannot be made shows as run-time error 3 at the first
  // save or load.
  std::error_code ignored;
  // The error_code overload reports a failure through its argument instead of throwing.
  std::filesystem::create_directories(dir, ignored);
  return dir;
}
