#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "interchange/EdgeList.h"

// The largest source text read: far more than any graph a graph file can
// be cut from needs, and a bound for a file that never ends.
inline constexpr std::size_t MaxSourceBytes = std::size_t{64} << 20;

// The whole of a file, or of standard input for "-".
std::variant<std::string, Failure> ReadSourceText(const std::string& path);

// Writes the text beside the file and renames it over, so that the file is
// either the old one or the whole new one.
std::optional<Failure> WriteTextFile(const std::string& path, const std::string& text);

// Writes the text on standard output, failing when it cannot all be written.
std::optional<Failure> WriteStandardOutput(const std::string& text);
