#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The entry point of a fuzz target, as libFuzzer calls it, and as the
// mutation loop calls it where libFuzzer is missing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A directory of the target's own under TMPDIR (or /tmp), made on first use
// and removed when the process ends normally, with a '/' at the end. The
// targets write nowhere else.
const std::string& FuzzDirectory();

// Ends the process the way a sanitizer report does, so that the fuzzer
// keeps the input: a check the target makes on the code's results failed.
[[noreturn]] void FuzzCheckFailed(const char* what);

inline void FuzzCheck(bool holds, const char* what) {
  if (!holds) FuzzCheckFailed(what);
}
