#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lines typed at the terminal of standard input and output, read through
// the line editor: the cursor keys, Home and End, Ctrl-A, E, K, U and W, Up
// and Down through the lines typed in this run, and Tab completing the line
// to one of the candidates that begin with what is typed. The editor writes
// the prompt itself, so that a redrawn line keeps it. The terminal is the
// editor's while it reads and in its saved mode afterwards; a signal
// meanwhile restores it (see TerminalState.h).

// The line without its end, or nullopt at end of input (Ctrl-D on an empty
// line).
std::optional<std::string> EditLine(std::string_view prompt,
                                    const std::vector<std::string>& candidates);
