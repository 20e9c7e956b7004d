#pragma once

#include <string>
#include <string_view>

// The files a run writes besides its graphs: the PNG, the SVG and the
// graphics log. Each one that cannot be written is said in one line on
// stderr and counted, so that a run which ends well otherwise ends with
// status 1.
struct FileFailures {
  // Starts every line, as the program's other messages do.
  std::string Program;
  int Count = 0;
};

// Writes "PROGRAM: the WHAT could not be written to FILE: REASON" on stderr
// and counts the failure.
void ReportFileFailure(FileFailures& failures, std::string_view what, std::string_view file,
                       std::string_view reason);
