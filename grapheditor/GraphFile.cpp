/*
 * Moves a graph between the store and its file, which is one fixed-size record. Saving encodes the
 * whole store into a byte vector and then writes that through a temporary file; loading reads the
 * whole record into memory, checks its node count and only then fills the store. Both ways share
 * the offset helpers, which must be given the node limit that the bytes were laid out for. Failed
 * system calls become run-time errors.
 */
#include "grapheditor/GraphFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "grapheditor/Real48.h"
#include "grapheditor/Rounding.h"
#include "platform/RunTimeError.h"

namespace {

constexpr std::size_t CellBytes = 6;
constexpr std::size_t NameBytes = 256;
constexpr std::size_t MaxFileNameLength = 255;
// The two record sizes that graphs move between programs in.
constexpr int RecordMaxNodes[] = {20, 80};

std::size_t WeightBlockSize(int maxNodes) {
  return static_cast<std::size_t>(maxNodes + 1) * static_cast<std::size_t>(maxNodes) * CellBytes;
}

// Columns start at 1, hence the minus one: with 20 nodes, cell (1, 1) lies at (20 + 1 - 1) * 6 =
// 120, right after row 0.
std::size_t CellOffset(int maxNodes, int row, int column) {
  return (static_cast<std::size_t>(row) * static_cast<std::size_t>(maxNodes) +
          static_cast<std::size_t>(column) - 1) *
         CellBytes;
}

// With 20 nodes the weight block takes 21 * 20 * 6 = 2520 bytes, so the name of node 2 starts at
// 2776.
std::size_t NameOffset(int maxNodes, int node) {
  return WeightBlockSize(maxNodes) + static_cast<std::size_t>(node - 1) * NameBytes;
}

// The run-time error of a failed open, create or rename.
int PathErrorCode(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DiskFull;
    default:
      return AccessDenied;
  }
}

// The directory part of a file name, with its '/'; empty when there is none.
std::string DirectoryOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.empty() ? "." : path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The host cannot name a file with a NUL in it; passing the name on would
// cut it there and reach a different file.
void CheckHostName(const std::string& fileName, std::string_view location) {
  if (fileName.find('\0') != std::string::npos) RaiseRunTimeError(PathNotFound, location);
}

// Sole owner of a descriptor, which may be -1 after a failed open. Copying is deleted because two
// owners would close the same number twice, and by then it may belong to another file.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now and tells whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    // Cleared before the close, so the destructor does not close the number again even when this
    // close fails.
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// MaxNodes is the limit the bytes are laid out for, which can differ from the store's; offsets
// into Bytes must use this one.
struct GraphRecord {
  std::vector<std::uint8_t> Bytes;
  int MaxNodes;
};

GraphRecord ReadGraphRecord(const std::string& fileName, int maxNodes) {
  constexpr std::string_view location = "LoadGraph";
  CheckHostName(fileName, location);
  // Without O_NONBLOCK a named pipe under the typed name would hang the open.
  FileDescriptor file(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) {
    // Kept because the stat in IsDirectory can overwrite errno.
    const int error = errno;
    if (error == ENOENT && IsDirectory(DirectoryOf(fileName))) {
      RaiseRunTimeError(FileNotFound, location);
    }
    RaiseRunTimeError(PathErrorCode(error), location);
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    RaiseRunTimeError(AccessDenied, location);
  }
  GraphRecord record{{}, maxNodes};
  // The size alone tells the other layout: a program with 20 nodes that meets a file of 59360
  // bytes reads it as an 80-node record. A size that matches no other record is read in the
  // program's own layout, where a short file ends in EndOfInput and bytes past the record are
  // ignored.
  for (const int other : RecordMaxNodes) {
    if (other != maxNodes &&
        static_cast<std::uintmax_t>(status.st_size) == GraphRecordSize(other)) {
      record.MaxNodes = other;
    }
  }
  record.Bytes.resize(GraphRecordSize(record.MaxNodes));
  std::size_t got = 0;
  // One read may give fewer bytes than asked for, so the loop goes on until the record is full or
  // the file ends; a read interrupted by a signal is tried again.
  while (got < record.Bytes.size()) {
    const ssize_t n = read(file.Get(), record.Bytes.data() + got, record.Bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseRunTimeError(AccessDenied, location);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < record.Bytes.size()) RaiseRunTimeError(EndOfInput, location);
  return record;
}

Real48 CellBytesAt(const GraphRecord& record, int row, int column) {
  Real48 cell;
  std::copy_n(
      record.Bytes.begin() + static_cast<std::ptrdiff_t>(CellOffset(record.MaxNodes, row, column)),
      CellBytes, cell.begin());
  return cell;
}

// umask gives the old mask only when a new one is set, so it is set to 0 and put back at once.
// With a mask of 022 the result is 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the record beside the file and renames it over, so that the old
// file stays whole until the new one is complete.
void WriteGraphFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  constexpr std::string_view location = "SaveGraph";
  CheckHostName(fileName, location);
  struct stat status {};
  if (stat(fileName.c_str(), &status) == 0) {
    // Renaming would replace a file that could not be opened for writing.
    if (S_ISDIR(status.st_mode) || access(fileName.c_str(), W_OK) != 0) {
      RaiseRunTimeError(AccessDenied, location);
    }
  }
  // The temporary lies in the target's own directory because rename cannot cross file systems.
  // mkstemp puts the real name into this string, which the unlink and the rename then use.
  std::string temporary = DirectoryOf(fileName) + ".graph-XXXXXX";
  FileDescriptor file(mkstemp(temporary.data()));
  if (file.Get() < 0) RaiseRunTimeError(PathErrorCode(errno), location);
  const auto fail = [&](int code) {
    unlink(temporary.c_str());
    RaiseRunTimeError(code, location);
  };
  // mkstemp creates the file for its owner alone; this gives it the mode an ordinary new file
  // would get.
  if (fchmod(file.Get(), NewFileMode()) != 0) fail(AccessDenied);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(DiskFull);
    written += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename puts it under the final name, and a close can
  // still report a late write error.
  if (fsync(file.Get()) != 0 || !file.Close()) fail(DiskFull);
  // errno is turned into a code before fail runs, so the unlink in there cannot change it.
  if (rename(temporary.c_str(), fileName.c_str()) != 0) fail(PathErrorCode(errno));
}

}  // namespace

std::size_t GraphRecordSize(int maxNodes) {
  return WeightBlockSize(maxNodes) + static_cast<std::size_t>(maxNodes) * NameBytes;
}

std::vector<std::uint8_t> EncodeGraphRecord(const GraphStore& store) {
  const int maxNodes = store.MaxNodes;
  std::vector<std::uint8_t> bytes(GraphRecordSize(maxNodes), 0);
  for (int row = 0; row <= maxNodes; ++row) {
    for (int column = 1; column <= maxNodes; ++column) {
      // Weights are 6-byte values already; a cell that is none carries no
      // meaning and is written as zero.
      const Real48 cell = EncodeReal48(store.Weights(row, column)).value_or(Real48{});
      std::copy(cell.begin(), cell.end(),
                bytes.begin() + static_cast<std::ptrdiff_t>(CellOffset(maxNodes, row, column)));
    }
  }
  for (int node = 1; node <= maxNodes; ++node) {
    const NodeName& name = store.Names[static_cast<std::size_t>(node)];
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(NameOffset(maxNodes, node));
    at[0] = name.Length;
    std::copy(name.Chars.begin(), name.Chars.end(), at + 1);
  }
  return bytes;
}

std::string GraphFileName(const std::string& graphDir, std::string_view typedName) {
  std::string fileName = graphDir + std::string(typedName) + ".gra";
  if (fileName.size() > MaxFileNameLength) fileName.resize(MaxFileNameLength);
  return fileName;
}

void SaveGraph(GraphStore& store, Console& console, const std::string& graphDir, Wording wording) {
  // The record has no field of its own for the node count. It travels in row 0, which is no node's
  // row, and so must be set before the encoding; loading reads cell (0, 1).
  store.Weights(0, 1) = store.NodeCount;
  store.Weights(0, 2) = store.NodeCount;
  const std::vector<std::uint8_t> record = EncodeGraphRecord(store);
  WriteLine(console);
  WriteLine(console, wording == Wording::Probe ? "Name of your graph : " : "Name of the graph : ");
  console.Write("      ");
  const std::string fileName = GraphFileName(graphDir, console.ReadLine());
  WriteGraphFile(fileName, record);
  console.Write(wording == Wording::Probe ? "Graph saved as " : "graph saved as ");
  WriteLine(console, fileName);
  console.ReadKey();
}

void LoadGraph(GraphStore& store, Console& console, const std::string& graphDir, Wording) {
  WriteLine(console);
  WriteLine(console, "Name of the graph to load : ");
  console.Write("      ");
  const std::string fileName = GraphFileName(graphDir, console.ReadLine());
  console.Write("name : ");
  WriteLine(console, fileName);

  const GraphRecord record = ReadGraphRecord(fileName, store.MaxNodes);
  const int count = RoundToInteger(DecodeReal48(CellBytesAt(record, 0, 1)), "LoadGraph");
  // This has to stay ahead of the copying below, or a refused file would leave the store half
  // replaced.
  if (count > store.MaxNodes) {
    WriteLine(console, "The graph in " + fileName + " has " + std::to_string(count) +
                           " nodes; this program holds at most " + std::to_string(store.MaxNodes) +
                           ".");
    RaiseRunTimeError(EndOfInput, "LoadGraph");
  }

  // Both record sizes are copied whole where they overlap the store; what
  // lies beyond a smaller record is cleared.
  const int shared = std::min(store.MaxNodes, record.MaxNodes);
  for (int node = 1; node <= store.MaxNodes; ++node) {
    NodeName& name = store.Names[static_cast<std::size_t>(node)];
    name = NodeName{};
    if (node > shared) continue;
    const auto at =
        record.Bytes.begin() + static_cast<std::ptrdiff_t>(NameOffset(record.MaxNodes, node));
    name.Length = at[0];
    std::copy_n(at + 1, name.Chars.size(), name.Chars.begin());
  }
  for (int row = 0; row <= store.MaxNodes; ++row) {
    for (int column = 1; column <= store.MaxNodes; ++column) {
      // Row 0 passes the test, so the count cells come along. With a store of 80 and a record of
      // 20, cell (5, 30) becomes 0, while cell (5, 7) is found with the record's row length of 20,
      // not 80.
      store.Weights(row, column) =
          row <= shared && column <= shared ? DecodeReal48(CellBytesAt(record, row, column)) : 0.0;
    }
  }

  console.Write(" Graph ");
  console.Write(fileName);
  WriteLine(console, " loaded.");
  console.ReadKey();
  // A negative count in the file becomes 0, an empty graph.
  store.NodeCount = std::max(count, 0);
}
