/*
 * Turns a command line into one run of the program that the traits describe, and gives the process
 * its exit status.
 */
#include "grapheditor/RunProgram.h"

#include <memory>
#include <string>

#include "grapheditor/RunSequence.h"
#include "platform/Options.h"
#include "platform/RunTimeError.h"
#include "platform/Screen.h"
#include "platform/TerminalConsole.h"

int RunProgram(const ProgramTraits& traits, int argc, char** argv) {
  const ParsedOptions options = ParseOptions(argc, argv, traits.Name);
  if (!options.Parsed) return options.ExitStatus;
  // Console and screen are owned inside the try block, so unwinding destroys both before the
  // handler reports the error.
  try {
    const std::string graphDir = GraphDirectory(*options.Parsed);
    const std::unique_ptr<Console> console = OpenConsole();
    const std::unique_ptr<Graphics> screen = MakeScreen(*options.Parsed, traits.Name);
    return RunSequence(traits, *console, *screen, graphDir);
  } catch (const RunTimeError& error) {
    return ReportRunTimeError(error);
  }
}
