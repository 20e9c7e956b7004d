#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Result.h"

// The files a run writes besides its graphs: the PNG, the SVG and the
// graphics log. Each one that cannot be written is said in one line on
// stderr at once and kept, so that a run which ends well otherwise ends
// with status 1.
struct FileFailures {
  // Starts every line, as the program's other messages do.
  std::string Program;
  // One for each file, the line said as its reason.
  std::vector<Failure> Failed = {};
};

// Writes "PROGRAM: the WHAT could not be written to FILE: REASON" on stderr
// and keeps the failure.
void ReportFileFailure(FileFailures& failures, std::string_view what, std::string_view file,
                       std::string_view reason);

// Whether every file was written; else the first failure.
Result<void> AllWritten(const FileFailures& failures);
