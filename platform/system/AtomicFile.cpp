/*
 * Replaces a file in one step by filling a temporary one and renaming it over the target. Each
 * step runs only if the one before succeeded; a failure after creation goes through fail, which
 * removes the temporary file, ends its hold and reports the step with its errno.
 */
#include "platform/system/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/FileDescriptor.h"
#include "platform/system/SignalCleanup.h"

namespace {

// The umask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<AtomicWriteFailure> WriteFileAtomically(const std::string& path,
                                                      std::span<const std::uint8_t> bytes,
                                                      std::string_view temporaryPrefix,
                                                      SyncFile syncFile) {
  // Sharing the target's directory matters because rename cannot cross file systems.
  const std::size_t slash = path.rfind('/');
  std::string temporary = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  temporary += temporaryPrefix;
  temporary += "XXXXXX";
  // Held until the rename, so that a signal ending the program meanwhile
  // removes it rather than leave it beside the file.
  FileDescriptor file(CreateHeldTemporaryFile(temporary));
  if (file.Get() < 0) return AtomicWriteFailure{AtomicWriteStep::Create, errno};
  // The error is passed in as a value, since unlink may change errno.
  const auto fail = [&](AtomicWriteStep step, int error) {
    unlink(temporary.c_str());
    ReleaseTemporaryFile();
    return AtomicWriteFailure{step, error};
  };
  if (fchmod(file.Get(), NewFileMode()) != 0) return fail(AtomicWriteStep::Mode, errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress is a full disk as well.
    if (n <= 0) return fail(AtomicWriteStep::Write, n < 0 ? errno : ENOSPC);
    // A write may take only part of the bytes; the next continues from here.
    written += static_cast<std::size_t>(n);
  }
  if (syncFile(file.Get()) != 0) return fail(AtomicWriteStep::Sync, errno);
  if (!file.Close()) return fail(AtomicWriteStep::Sync, errno);
  if (rename(temporary.c_str(), path.c_str()) != 0) return fail(AtomicWriteStep::Rename, errno);
  ReleaseTemporaryFile();
  return std::nullopt;
}
