#pragma once

#include <memory>

#include "platform/console/Console.h"

// The console on standard input and output. On a terminal, keys are read
// raw and without echo, and ClearScreen uses escape codes. Lines are read
// through the line editor (LineEditor.h) when standard input and output are
// both a terminal, with the line written so far as its prompt and the
// completions set for the line; on a terminal otherwise, in the terminal's
// line mode with echo. From a pipe or file a key is the next byte, and
// ClearScreen writes nothing when output is no terminal. The console is
// interactive when its input is a terminal. The terminal's mode is restored
// on every way out (see TerminalState.h).
std::unique_ptr<Console> OpenConsole();
// The same on other descriptors; the console does not close them.
std::unique_ptr<Console> OpenConsole(int inputFd, int outputFd);
