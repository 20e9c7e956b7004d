/*
 * Reports a run-time error on standard error, once the terminal is back in its saved mode, and
 * returns its code.
 */
#include <unistd.h>

#include <cstdio>

#include "platform/console/TerminalState.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/TerminalText.h"

int ReportRunTimeError(const RunTimeError& error) {
  RestoreTerminal();
  std::string lines = error.Detail;
  // Without a detail, no blank line precedes the error's own line.
  if (!lines.empty()) lines += '\n';
  lines += RunTimeErrorLine(error);
  lines += '\n';
  std::fputs(TextForDescriptor(STDERR_FILENO, lines).c_str(), stderr);
  std::fflush(stderr);
  return error.Code;
}
