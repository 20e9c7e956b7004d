#include "platform/system/OutputFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/system/NameLimit.h"
#include "platform/system/SignalCleanup.h"
#include "platform/system/WriteAll.h"

namespace {

Failure HostFailure(int error) { return Failure{error, std::strerror(error)}; }

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The directory part of a path with its '/', empty when there is none.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string_view LastPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
}

// The name that path stands for once the links of its last part are
// followed: the file a rename must replace so that the link stays. A
// dangling link gives the name of the file it would point at.
Result<std::string> FollowLinks(std::string path) {
  // As many links as the kernel follows before it gives up.
  for (int links = 0; links < 40; ++links) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      return HostFailure(errno);
    }
    if (!S_ISLNK(status.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length < 0) return HostFailure(errno);
    if (static_cast<std::size_t>(length) >= sizeof target) return HostFailure(ENAMETOOLONG);
    const std::string pointed(target, static_cast<std::size_t>(length));
    path = pointed.starts_with('/') ? pointed : DirectoryOf(path) + pointed;
  }
  return HostFailure(ELOOP);
}

// Renames without replacing what is at to: of two writers of one new name,
// one makes it and the other is told that it exists.
int RenameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // File systems without the flag still make links, which never replace.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(from, to) != 0) return -1;
  unlink(from);
  return 0;
}

// Puts the file at from in the place of the one at to. A rename over a
// file makes ext4 (unless mounted noauto_da_alloc) allocate and start
// writing the new file's data before the rename returns, so that a power
// loss finds the old file or the new one rather than an empty one; on a
// disk that wait is most of a short run. Exchanging the two names and then
// removing the old file from the temporary name is as atomic for every
// reader of the name and waits for nothing: an unsynced file may then be
// found empty after a power loss, which a file that can be made again
// allows, and a synced file is on its disk before the exchange anyway.
int Replace(const char* from, const char* to) {
  // Without the flag, or without a file to exchange with, the rename does
  // the work and gives the error that counts.
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) != 0) return rename(from, to);
  if (unlink(from) == 0) return 0;
  // A directory put at the name since Open, which a rename refuses to
  // replace: it goes back where it was.
  const int error = errno;
  renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
  errno = error;
  return -1;
}

}  // namespace

Result<OutputFile> OutputFile::Open(const std::string& path, const OutputRules& rules) {
  // The host cannot name a file with a NUL in it; passing the name on would
  // cut it there and reach a different file.
  if (path.empty() || path.find('\0') != std::string::npos) return HostFailure(ENOENT);
  OutputFile file;
  file.path_ = path;
  file.rules_ = rules;
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return HostFailure(errno);
  if (exists && S_ISDIR(status.st_mode)) return HostFailure(EISDIR);
  if (exists && !S_ISREG(status.st_mode)) {
    // A FIFO, a device or a descriptor's name is written where it is. The
    // open must not wait for a FIFO's reader: one that nothing reads fails
    // at once.
    file.fd_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd_ < 0) {
      if (errno == ENXIO && S_ISFIFO(status.st_mode)) {
        return Failure{ENXIO, "it is a FIFO that nothing reads"};
      }
      return HostFailure(errno);
    }
    const int flags = fcntl(file.fd_, F_GETFL);
    if (flags < 0 || fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return file.Fail(errno);
    return file;
  }

  Result<std::string> target = FollowLinks(path);
  if (!target) return target.Error();
  file.target_ = std::move(*target);
  if (file.target_.size() >= PATH_MAX || LastPart(file.target_).size() > MaxNameBytes) {
    return HostFailure(ENAMETOOLONG);
  }
  mode_t mode = NewFileMode();
  if (rules.Live) {
    if (exists && !rules.MayReplace) return HostFailure(EEXIST);
    file.fd_ =
        open(file.target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, mode);
    if (file.fd_ < 0) return HostFailure(errno);
    return file;
  }
  if (exists) {
    if (!rules.MayReplace) return HostFailure(EEXIST);
    // Renaming would replace a file that may not be written, which root
    // could do: a file without any write right is refused as well.
    if (access(file.target_.c_str(), W_OK) != 0) return HostFailure(errno);
    if ((status.st_mode & 0222) == 0) return HostFailure(EACCES);
    // The new file keeps the rights of the one it replaces.
    mode = status.st_mode & 0777;
  }
  file.temporary_ = DirectoryOf(file.target_);
  file.temporary_ += rules.TemporaryPrefix;
  file.temporary_ += "XXXXXX";
  // Held until the rename, so that a signal ending the program meanwhile
  // removes it rather than leave it beside the file.
  file.fd_ = CreateHeldTemporaryFile(file.temporary_, file.slot_);
  if (file.fd_ < 0) {
    file.temporary_.clear();
    return HostFailure(errno);
  }
  if (fchmod(file.fd_, mode) != 0) return file.Fail(errno);
  return file;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      fd_(std::exchange(other.fd_, -1)),
      slot_(std::exchange(other.slot_, -1)),
      rules_(other.rules_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Abandon();
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, std::string());
    fd_ = std::exchange(other.fd_, -1);
    slot_ = std::exchange(other.slot_, -1);
    rules_ = other.rules_;
  }
  return *this;
}

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  temporary_.clear();
  ReleaseTemporaryFile(slot_);
  slot_ = -1;
}

void OutputFile::Abandon() {
  if (!temporary_.empty()) unlink(temporary_.c_str());
  Release();
}

Failure OutputFile::Fail(int error) {
  Abandon();
  return HostFailure(error);
}

Result<void> OutputFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return HostFailure(EBADF);
  Result<void> written = WriteAll(fd_, bytes.data(), bytes.size());
  if (!written) return Fail(written.Error().Code);
  return {};
}

Result<void> OutputFile::Write(std::string_view text) {
  return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<void> OutputFile::Finish() {
  if (fd_ < 0) return HostFailure(EBADF);
  // A synced file is on its disk before its name replaces the old file's;
  // a device or a FIFO has no disk to flush to.
  if (!temporary_.empty() && rules_.Sync != nullptr && rules_.Sync(fd_) != 0) {
    return Fail(errno);
  }
  const int fd = std::exchange(fd_, -1);
  // A write may only fail at the close, on a full disk or a network file
  // system.
  if (close(fd) != 0) return Fail(errno);
  if (!temporary_.empty()) {
    const int renamed = rules_.MayReplace ? Replace(temporary_.c_str(), target_.c_str())
                                          : RenameNoReplace(temporary_.c_str(), target_.c_str());
    if (renamed != 0) return Fail(errno);
  }
  temporary_.clear();
  Release();
  return {};
}

Result<void> WriteFileWhole(const std::string& path, std::span<const std::uint8_t> bytes,
                            const OutputRules& rules) {
  Result<OutputFile> file = OutputFile::Open(path, rules);
  if (!file) return file.Error();
  if (Result<void> written = file->Write(bytes); !written) return written;
  return file->Finish();
}
