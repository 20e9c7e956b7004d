#pragma once

#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/Result.h"

// Flushes a file to its disk; fsync, or a test's stand-in.
using SyncFile = int (*)(int fd);

// How a file is to be written.
struct OutputRules {
  // Starts the name of the temporary file beside the file, e.g. ".graph-".
  std::string_view TemporaryPrefix = ".output-";
  // Whether a file that is there already may be replaced. Without it the
  // file is refused with EEXIST, also when another writer makes it first.
  bool MayReplace = true;
  // Flushes the temporary file to its disk before the rename, for a file
  // that may hold the only copy of what was typed (a graph file). Pictures,
  // SVGs, logs and exports can be made again: they are renamed unflushed,
  // which still never leaves a half-written file under the name, and saves
  // a disk's flush on every run.
  SyncFile Sync = nullptr;
  // Written straight into the named file as it is made, so that a reader
  // can follow it while the program runs (the explore bar's log): the file
  // is emptied at Open and what was written stays, as into a FIFO.
  bool Live = false;
};

// One way to write a file whatever its name names. A regular file or a new
// name is written to a temporary file beside it, which Finish renames over
// it, so that the old file stays whole until the new one is; a symlink is
// followed first, so the link stays and its target is replaced. A FIFO, a
// character device or a descriptor's name (/dev/fd/N) is written into
// directly and never removed; a FIFO that nothing reads fails at once
// instead of waiting for a reader. A directory, a file without write
// rights and a name too long for the file system are refused. Until Finish
// the temporary file is held for the signal cleanup, and it is removed on
// every failure and when the OutputFile goes without Finish.
//
// Failures carry the errno as their code and the host's words as their
// reason; the caller names the file.
class OutputFile {
 public:
  static Result<OutputFile> Open(const std::string& path, const OutputRules& rules = {});

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  Result<void> Write(std::span<const std::uint8_t> bytes);
  Result<void> Write(std::string_view text);
  // Makes the file what was written: flushes, closes and renames the
  // temporary file, or closes the device. After a failure nothing is left
  // but what was there before.
  Result<void> Finish();
  // Gives the writing up and leaves what was there before.
  void Abandon();

  // The name the file was opened by.
  const std::string& Path() const { return path_; }

 private:
  OutputFile() = default;
  Failure Fail(int error);
  void Release();

  std::string path_;
  // The file that is replaced, once links are followed.
  std::string target_;
  // The temporary file, when there is one.
  std::string temporary_;
  int fd_ = -1;
  int slot_ = -1;
  OutputRules rules_;
};

// Writes the bytes as a whole file by the rules above: after a failure the
// path holds what it held before.
Result<void> WriteFileWhole(const std::string& path, std::span<const std::uint8_t> bytes,
                            const OutputRules& rules = {});
