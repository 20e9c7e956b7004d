#include "grapheditor/program/RunProgram.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "grapheditor/graph/GraphDirectory.h"
#include "grapheditor/program/RunSequence.h"
#include "platform/console/TerminalConsole.h"
#include "platform/system/FileFailures.h"
#include "platform/system/Options.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/StandardOutput.h"
#include "platform/system/TerminalText.h"
#include "platform/window/Screen.h"

namespace {

void Say(std::string_view program, const std::string& what) {
  std::string line(program);
  line += ": ";
  line += what;
  line += '\n';
  std::fputs(TextForDescriptor(STDERR_FILENO, line).c_str(), stderr);
}

// The saved pictures are drawn as a headless run with --png and --svg
// draws them, with the picture options of this run.
ExploreChoices ExploreChoicesOf(const Options& options, FileFailures& failures) {
  ExploreChoices choices;
  choices.Explore = options.Explore;
  for (const Options::Point& point : options.Hovers) choices.Hovers.push_back({point.X, point.Y});
  choices.SaveDir = options.SaveDir;
  choices.ExploreLog = options.ExploreLog;
  choices.Failures = &failures;
  choices.SaveScreen = [options](const std::string& png, const std::string& svg,
                                 FileFailures& saveFailures) {
    Options saving = options;
    saving.Headless = true;
    saving.Explore = false;
    saving.PngFile = png;
    saving.SvgFile = svg;
    saving.GraphicsLog.clear();
    return MakeScreen(saving, "", saveFailures);
  };
  return choices;
}

}  // namespace

int RunProgram(const ProgramTraits& traits, int argc, char** argv) {
  const ParsedOptions options = ParseOptions(argc, argv, traits.Name, traits.Usage);
  if (!options.Parsed) return options.ExitStatus;
  if (options.Parsed->PrintGraphDir) {
    // ./run copies the examples into it.
    MakeDefaultGraphDirectory(options.Parsed->Dir);
    return PrintAndExitStatus(traits.Name, GraphDirectory(options.Parsed->Dir) + "\n");
  }
  // A missing directory would show only at the first save or load, after
  // the whole dialogue.
  if (const Result<void> usable = CheckGivenDirectory(options.Parsed->Dir); !usable) {
    Say(traits.Name, usable.Error().Reason);
    return 2;
  }
  if (!options.Parsed->SaveDir.empty() && !std::filesystem::is_directory(options.Parsed->SaveDir)) {
    Say(traits.Name, "the --save-dir " + options.Parsed->SaveDir + " is not a directory");
    return 2;
  }
  FileFailures failures{std::string(traits.Name)};
  int status = 0;
  try {
    MakeDefaultGraphDirectory(options.Parsed->Dir);
    const std::string graphDir = GraphDirectory(options.Parsed->Dir);
    const std::unique_ptr<Console> console = OpenConsole();
    std::unique_ptr<Screen> screen = MakeScreen(*options.Parsed, traits.Name, failures);
    if (!screen) return 1;
    status = RunSequence(traits, *console, *screen, graphDir, StartChoicesOf(*options.Parsed),
                         ExploreChoicesOf(*options.Parsed, failures));
    // The log is closed, and its close checked, with the screen.
    screen.reset();
  } catch (const RunTimeError& error) {
    return ReportRunTimeError(error);
  }
  // A picture or log that could not be written is no success.
  return status == 0 && !AllWritten(failures) ? 1 : status;
}
