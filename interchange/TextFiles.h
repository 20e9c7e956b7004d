#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "interchange/EdgeList.h"

// The largest source text read: far more than any graph a graph file can
// be cut from needs, and a bound for a file that never ends.
inline constexpr std::size_t MaxSourceBytes = std::size_t{64} << 20;

// The largest edge-list file read to keep a part of it (--keep): its arcs
// are never held, only its nodes' names.
inline constexpr std::size_t MaxKeptSourceBytes = std::size_t{1} << 30;

// The failure of a source larger than most bytes.
Failure SourceTooLarge(std::string_view label, std::size_t most);

// The size of a regular file; nullopt for anything else (standard input,
// a pipe, a device, a file that cannot be seen).
std::optional<std::uintmax_t> RegularFileSize(const std::string& path);

// The bytes of a file, or of standard input for "-", handed to chunk as
// they are read, until it fails or the source ends; a source larger than
// most bytes is refused (a file from its size, before it is read).
Result<void> ReadSourceChunks(const std::string& path,
                              const std::function<Result<void>(std::string_view)>& chunk,
                              std::size_t most = MaxSourceBytes);

// The whole of a file, or of standard input for "-".
Result<std::string> ReadSourceText(const std::string& path);

// Writes the text beside the file and renames it over, so that the file is
// either the old one or the whole new one.
Result<void> WriteTextFile(const std::string& path, const std::string& text);

// Writes the text on standard output, failing when it cannot all be written.
Result<void> WriteStandardOutput(const std::string& text);
