#pragma once

#include <string>
#include <string_view>

// Texts that name things read from files (node names, graph names, paths)
// are written to a terminal with their control bytes escaped, so that a
// graph file cannot move the cursor, retitle or clear the terminal: every
// byte below 0x20 but the line end, and 0x7F, becomes \xHH (\x1B). To a pipe
// or a file the text goes as it is.

// A text that stands on lines of its own keeps its line ends; a name, which
// must stay on its line, escapes them too.
enum class LineEnds { Kept, Escaped };
std::string EscapeControlBytes(std::string_view text, LineEnds lineEnds = LineEnds::Kept);

// The text as it is to be written to the descriptor: escaped when the
// descriptor is a terminal.
std::string TextForDescriptor(int fd, std::string_view text);
