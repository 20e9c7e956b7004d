/*
 * Restores the terminal first, so that the error line prints in its saved mode.
 */
#include <cstdio>

#include "platform/RunTimeError.h"
#include "platform/TerminalState.h"

int ReportRunTimeError(const RunTimeError& error) {
  RestoreTerminal();
  const std::string line = RunTimeErrorLine(error) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  return error.Code;
}
