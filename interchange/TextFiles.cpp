#include "interchange/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/AtomicFile.h"
#include "platform/system/FileDescriptor.h"

namespace {

Failure HostFailure(const std::string& path) {
  return Failure{0, path + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write that takes nothing has no reason of its own: the disk is full.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Result<std::string> ReadSourceText(const std::string& path) {
  const bool standardInput = path == "-";
  const std::string label = standardInput ? "standard input" : path;
  // A copy of standard input is closed like a file, and standard input
  // stays open.
  FileDescriptor file(standardInput ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return HostFailure(label);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(file.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HostFailure(label);
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > MaxSourceBytes) {
      return Failure{0, label + ": larger than " + std::to_string(MaxSourceBytes >> 20) +
                            " MiB, more than a graph is read from"};
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

Result<void> WriteTextFile(const std::string& path, const std::string& text) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (const auto failure = WriteFileAtomically(path, bytes, ".export-", fsync)) {
    errno = failure->Error;
    return HostFailure(path);
  }
  return {};
}

Result<void> WriteStandardOutput(const std::string& text) {
  if (!WriteAll(STDOUT_FILENO, text)) return HostFailure("standard output");
  return {};
}
