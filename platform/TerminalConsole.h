#pragma once

#include <memory>

#include "platform/Console.h"

// The console on standard input and output. On a terminal, keys are read
// raw and without echo, lines in the terminal's line mode with echo, and
// ClearScreen uses escape codes. From a pipe or file a key is the next byte
// and ClearScreen writes nothing when output is no terminal. The terminal's
// mode is restored on every way out (see TerminalState.h).
std::unique_ptr<Console> OpenConsole();
// The same on other descriptors; the console does not close them.
std::unique_ptr<Console> OpenConsole(int inputFd, int outputFd);
