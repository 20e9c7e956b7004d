#include "platform/system/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int PrintAndExitStatus(std::string_view program, std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // The text may still sit in the buffer: only the flush tells whether it
  // reached the file.
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::clearerr(stdout);
  std::fprintf(stderr, "%.*s: cannot write to standard output: %s\n",
               static_cast<int>(program.size()), program.data(),
               error != 0 ? std::strerror(error) : "write error");
  return 1;
}
