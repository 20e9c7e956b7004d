#pragma once

#include <string>
#include <string_view>

// A failure that the user or a file caused (a missing file, a word that is
// not a number, end of input, ...). It unwinds to the program's main, which
// restores the terminal, writes the detail, when there is one, and
// "Runtime error NNN at LOCATION." on stderr and ends with the code as exit
// status.
struct RunTimeError {
  int Code;
  std::string Location;
  // A line that says what went wrong, for failures the code alone leaves
  // unclear (a graph file too big or damaged); empty for most.
  std::string Detail = {};
};

// Codes of the system's run-time errors.
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int EndOfInput = 100;  // also: file shorter than one record
inline constexpr int DiskFull = 101;
inline constexpr int NotANumber = 106;
inline constexpr int OutOfMemory = 203;
inline constexpr int InvalidRealOperation = 207;

[[noreturn]] void RaiseRunTimeError(int code, std::string_view location,
                                    std::string_view detail = {});

// "Runtime error 002 at LoadGraph."
std::string RunTimeErrorLine(const RunTimeError& error);

// For a program's main, once the console is closed (which writes out what
// it still holds): restores the terminal, writes the detail line and
// RunTimeErrorLine on stderr and gives the code, which is the exit status.
int ReportRunTimeError(const RunTimeError& error);
