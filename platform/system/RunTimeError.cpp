/*
 * Throws run-time errors and words the line that reports them.
 */
#include "platform/system/RunTimeError.h"

#include <cstdio>

void RaiseRunTimeError(int code, std::string_view location, std::string_view detail) {
  // Copied into strings, since the text behind the views may be gone once the stack has unwound.
  throw RunTimeError{code, std::string(location), std::string(detail)};
}

std::string RunTimeErrorLine(const RunTimeError& error) {
  char code[16];
  std::snprintf(code, sizeof code, "%03d", error.Code);
  return "Runtime error " + std::string(code) + " at " + error.Location + ".";
}
