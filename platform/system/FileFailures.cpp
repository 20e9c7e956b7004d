/*
 * Turns each failed write into one line that is printed at once and also kept, so that the first
 * one kept can become the run's result.
 */
#include "platform/system/FileFailures.h"

#include <unistd.h>

#include <cstdio>

#include "platform/system/TerminalText.h"

void ReportFileFailure(FileFailures& failures, std::string_view what, std::string_view file,
                       std::string_view reason) {
  std::string line = failures.Program;
  line += ": the ";
  line += what;
  line += " could not be written to ";
  line += file;
  line += ": ";
  line += reason;
  line += '\n';
  std::fputs(TextForDescriptor(STDERR_FILENO, line).c_str(), stderr);
  std::fflush(stderr);
  // The newline is only for the printed line, so it is dropped after printing and before the line
  // is kept.
  line.pop_back();
  failures.Failed.push_back({1, std::move(line)});
}

Result<void> AllWritten(const FileFailures& failures) {
  if (failures.Failed.empty()) return {};
  return failures.Failed.front();
}
