#include "platform/system/WriteAll.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

Result<void> WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress has no reason of its own: the disk is
    // full.
    const int error = n < 0 ? errno : ENOSPC;
    if (n <= 0) return Failure{error, std::strerror(error)};
    written += static_cast<std::size_t>(n);
  }
  return {};
}
