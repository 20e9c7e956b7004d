#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The step of an atomic write that failed, so that callers can word or
// number the failure their own way.
enum class AtomicWriteStep { Create, Mode, Write, Sync, Rename };

struct AtomicWriteFailure {
  AtomicWriteStep Step;
  int Error;  // errno of the step
};

// Flushes a file to its disk; fsync, or a test's stand-in.
using SyncFile = int (*)(int fd);

// Writes the bytes to a temporary file beside path (named from the prefix,
// e.g. ".graph-") with the mode that the umask gives, flushes it and renames
// it over path, so that an older file stays whole until the new one is
// complete. The temporary file is held for the signal cleanup until the
// rename, and removed on every failure.
std::optional<AtomicWriteFailure> WriteFileAtomically(const std::string& path,
                                                      std::span<const std::uint8_t> bytes,
                                                      std::string_view temporaryPrefix,
                                                      SyncFile syncFile);
