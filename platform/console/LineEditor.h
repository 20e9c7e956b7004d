#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/LineEditing.h"

// Lines typed at the terminal of standard input and output, read through
// the line editor: the cursor keys, Home and End, Ctrl-A, E, K, U and W, Up
// and Down through the lines typed in this run, and Tab completing the line
// to one of the candidates that begin with what is typed (what several
// share; a second Tab lists them). The editor writes the prompt itself, so
// that a redrawn line keeps it. The terminal is the editor's while it reads
// and in its saved mode afterwards; a signal meanwhile restores it, and a
// continue after a stop draws the line again (see TerminalState.h). A line
// holds at most MaxLineBytes bytes: the editor takes no more text once it
// is full.

// Sets the editor up the first time, in the terminal's saved mode, which it
// takes as the one to edit in; later calls do nothing. After it, a line can
// be read from key mode, so that nothing typed once the question shows is
// echoed by the terminal before the editor has it.
void PrepareLineEditor();

// The line without its end, or nullopt at end of input (Ctrl-D on an empty
// line). The line starts out holding text, with the cursor after it. The
// question is what was written before the prompt's line, already on the
// screen: after a stop it is written again above the line.
std::optional<std::string> ReadEditedLine(std::string_view prompt,
                                          const std::vector<std::string>& candidates,
                                          std::string_view text = {},
                                          std::string_view question = {});
