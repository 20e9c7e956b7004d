#include <cstdio>

#include "platform/RunTimeError.h"
#include "platform/TerminalConsole.h"
#include "platform/TerminalState.h"

int ReportRunTimeError(const RunTimeError& error) {
  FlushOpenConsole();
  RestoreTerminal();
  const std::string line = RunTimeErrorLine(error) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  return error.Code;
}
