/*
 * Reads source text from a file or standard input, and writes text to a file or standard output.
 * ReadSourceChunks bounds the bytes and passes them on piece by piece, and ReadSourceText joins
 * those pieces into one string. The failures made here name the path or stream they concern.
 */
#include "interchange/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/system/FileDescriptor.h"
#include "platform/system/OutputFile.h"
#include "platform/system/TerminalText.h"
#include "platform/system/WriteAll.h"

namespace {

// Reads errno, so it must be called right after the call that failed, before another can overwrite
// it.
Failure HostFailure(const std::string& path) {
  return Failure{0, path + ": " + std::strerror(errno)};
}

}  // namespace

Failure SourceTooLarge(std::string_view label, std::size_t most) {
  std::string line(label);
  line += ": larger than ";
  // The shift turns bytes into whole MiB: 64 << 20 gives 64, and 1 << 30 gives 1024.
  line += std::to_string(most >> 20);
  line += " MiB, more than a graph is read from";
  if (most == MaxKeptSourceBytes) line += " to keep a part of it";
  return Failure{0, line};
}

std::optional<std::uintmax_t> RegularFileSize(const std::string& path) {
  struct stat status {};
  // A link to a regular file counts as one, since stat follows it.
  if (path == "-" || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::uintmax_t>(status.st_size);
}

Result<void> ReadSourceChunks(const std::string& path,
                              const std::function<Result<void>(std::string_view)>& chunk,
                              std::size_t most) {
  const bool standardInput = path == "-";
  const std::string label = standardInput ? "standard input" : path;
  // A copy of standard input is closed like a file, and standard input
  // stays open.
  FileDescriptor file(standardInput ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return HostFailure(label);
  const auto tooLarge = [&] { return SourceTooLarge(label, most); };
  // A file tells its size: one too large is refused before a byte of it is
  // read. A pipe or a device is counted as it comes.
  struct stat status {};
  // Asks the open descriptor, not the path, so the size is that of the very file being read, also
  // when standard input is redirected from a file.
  if (fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uintmax_t>(status.st_size) > most) {
    return tooLarge();
  }
  std::size_t total = 0;
  std::vector<char> buffer(std::size_t{1} << 16);
  for (;;) {
    const ssize_t n = read(file.Get(), buffer.data(), buffer.size());
    // A signal came before any byte was read, so the read is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HostFailure(label);
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    // Checked before the bytes are handed on, so chunk never gets more than most in total, while a
    // source of exactly most passes. This also stops a file that grows after its size was checked.
    if (total > most) return tooLarge();
    // The next read overwrites the buffer, so chunk must copy what it wants to keep. A piece can
    // end in the middle of a line.
    if (Result<void> taken = chunk(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        !taken) {
      return taken;
    }
  }
  return {};
}

Result<std::string> ReadSourceText(const std::string& path) {
  std::string text;
  // Without a third argument the limit is MaxSourceBytes. On failure the text gathered so far is
  // dropped.
  const Result<void> read = ReadSourceChunks(path, [&](std::string_view chunk) -> Result<void> {
    text.append(chunk);
    return {};
  });
  if (!read) return read.Error();
  return text;
}

Result<void> WriteTextFile(const std::string& path, const std::string& text) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (Result<void> written = WriteFileWhole(path, bytes, {.TemporaryPrefix = ".export-"});
      !written) {
    return Failure{0, path + ": " + written.Error().Reason};
  }
  return {};
}

Result<void> WriteStandardOutput(const std::string& text) {
  const std::string shown = TextForDescriptor(STDOUT_FILENO, text);
  if (Result<void> written = WriteAll(STDOUT_FILENO, shown.data(), shown.size()); !written) {
    return Failure{0, "standard output: " + written.Error().Reason};
  }
  return {};
}
