#pragma once

#include <string_view>

// Writes text on standard output and flushes it, for the texts a program
// prints and exits on (its help, its version). A write that fails, to a
// full disk or a closed file, is said on stderr in one line that starts
// with the program's name, and gives exit status 1; otherwise 0.
int PrintAndExitStatus(std::string_view program, std::string_view text);
