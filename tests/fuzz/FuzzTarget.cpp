/*
 * Gives fuzz targets a temporary directory and a way to fail; a failed check aborts, which skips
 * the exit handler and leaves the directory behind.
 */
#include "FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string MakeDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base && *base) ? base : "/tmp";
  pattern += "/treemap-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("treemap fuzz: cannot make a temporary directory");
    std::abort();
  }
  return pattern + "/";
}

}  // namespace

const std::string& FuzzDirectory() {
  static const std::string directory = MakeDirectory();
  // Registered after the string is built, so at exit the handler runs before the string it reads
  // is destroyed.
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code ignored;
             std::filesystem::remove_all(directory, ignored);
           }) == 0;
  }();
  (void)removedAtExit;
  return directory;
}

void FuzzCheckFailed(const char* what) {
  std::fprintf(stderr, "treemap fuzz: check failed: %s\n", what);
  std::abort();
}
