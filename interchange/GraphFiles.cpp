/*
 * Reads and writes graph files: a matrix of 6-byte reals, whose row 0 carries the node count,
 * followed by name entries of 256 bytes. Reading picks the matrix size from the file's length,
 * checks the count and fills a graph of that size. Writing encodes the whole record in memory and
 * puts it in a temporary file, which takes the final name only once it is complete.
 */
#include "interchange/GraphFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "grapheditor/Real48.h"
#include "platform/RunTimeError.h"

namespace {

constexpr std::size_t CellBytes = 6;
constexpr std::size_t NameBytes = 256;

// Rows count from 0 and columns from 1: with room for 20 nodes, cell (1, 1) is at (1 * 20 + 1 - 1)
// * 6 = 120 bytes.
std::size_t CellOffset(int maxNodes, int row, int column) {
  return (static_cast<std::size_t>(row) * static_cast<std::size_t>(maxNodes) +
          static_cast<std::size_t>(column) - 1) *
         CellBytes;
}

// The names follow maxNodes + 1 rows, row 0 included: with room for 20 nodes, node 2 is at 21 * 20
// * 6 + 256 = 2776 bytes.
std::size_t NameOffset(int maxNodes, int node) {
  return static_cast<std::size_t>(maxNodes + 1) * static_cast<std::size_t>(maxNodes) * CellBytes +
         static_cast<std::size_t>(node - 1) * NameBytes;
}

double CellAt(const std::vector<std::uint8_t>& bytes, int maxNodes, int row, int column) {
  Real48 cell;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(CellOffset(maxNodes, row, column)),
              CellBytes, cell.begin());
  return DecodeReal48(cell);
}

// The words come from errno, so this must run before another call can change it.
GraphFileError HostError(int code) { return {code, std::strerror(errno)}; }

int OpenErrorCode(int error) {
  if (error == ENOENT) return FileNotFound;
  if (error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP) return PathNotFound;
  return AccessDenied;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }
  // Reports a failed close, which the destructor cannot. The descriptor is forgotten first, so
  // that it is not closed twice.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

std::variant<Graph, GraphFileError> ReadGraphFile(const std::string& path, int maxNodes) {
  if (path.find('\0') != std::string::npos) return GraphFileError{PathNotFound, "bad file name"};
  // Without O_NONBLOCK a named pipe under that name would hang the open.
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) return HostError(OpenErrorCode(errno));
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) return HostError(AccessDenied);
  if (!S_ISREG(status.st_mode)) return GraphFileError{AccessDenied, "not a regular file"};
  // A length that exactly fits 20 or 80 nodes decides the layout, whatever maxNodes is. Any other
  // length is read as a record for maxNodes, and bytes beyond it are ignored.
  int recordNodes = maxNodes;
  for (const int other : {20, 80}) {
    if (static_cast<std::uintmax_t>(status.st_size) == GraphRecordSize(other)) recordNodes = other;
  }
  std::vector<std::uint8_t> bytes(GraphRecordSize(recordNodes));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(file.Get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HostError(AccessDenied);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < bytes.size()) return GraphFileError{EndOfInput, "shorter than a graph file"};
  const double count = std::round(CellAt(bytes, recordNodes, 0, 1));
  if (count > recordNodes) {
    return GraphFileError{EndOfInput, "damaged: it says more nodes than it holds"};
  }
  if (count > maxNodes) return GraphFileError{EndOfInput, "more nodes than the program holds"};
  // The graph has the record's room, which may exceed maxNodes as long as the count does not.
  Graph graph(recordNodes);
  graph.NodeCount = count >= 1 ? static_cast<int>(count) : 0;
  for (int node = 1; node <= recordNodes; ++node) {
    NodeName& name = graph.Names[static_cast<std::size_t>(node)];
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(NameOffset(recordNodes, node));
    name.Length = at[0];
    std::copy_n(at + 1, name.Chars.size(), name.Chars.begin());
    for (int column = 1; column <= recordNodes; ++column) {
      graph.Weights(node, column) = CellAt(bytes, recordNodes, node, column);
    }
  }
  return graph;
}

std::optional<GraphFileError> WriteGraphFile(const std::string& path, const Graph& graph,
                                             int maxNodes) {
  if (graph.NodeCount > maxNodes) return GraphFileError{EndOfInput, "too many nodes"};
  if (path.find('\0') != std::string::npos) return GraphFileError{PathNotFound, "bad file name"};
  GraphStore store(maxNodes, false);
  store.NodeCount = graph.NodeCount;
  for (int i = 1; i <= graph.NodeCount; ++i) {
    store.Names[static_cast<std::size_t>(i)] = graph.Names[static_cast<std::size_t>(i)];
    for (int j = 1; j <= graph.NodeCount; ++j) store.Weights(i, j) = graph.Weights(i, j);
  }
  // ReadGraphFile takes the count from the first of these two cells.
  store.Weights(0, 1) = store.NodeCount;
  store.Weights(0, 2) = store.NodeCount;
  const std::vector<std::uint8_t> bytes = EncodeGraphRecord(store);

  const std::size_t slash = path.rfind('/');
  // The temporary file stands in the target's own directory, because rename cannot cross file
  // systems.
  std::string temporary =
      (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".graph-XXXXXX";
  FileDescriptor file(mkstemp(temporary.data()));
  if (file.Get() < 0) return HostError(errno == ENOENT ? PathNotFound : AccessDenied);
  const auto fail = [&](int code) {
    // The error is worded before unlink, which may change errno.
    GraphFileError error = HostError(code);
    unlink(temporary.c_str());
    return error;
  };
  // The mask can be read only by setting it, so it is put back at once. mkstemp opens the file to
  // its owner alone; with a mask of 022 the file gets 0644, as a newly created one would.
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(file.Get(), 0666 & ~mask) != 0) return fail(AccessDenied);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(DiskFull);
    written += static_cast<std::size_t>(n);
  }
  // The contents must reach the disk before the rename, or a crash could leave the final name on
  // an incomplete file.
  if (fsync(file.Get()) != 0 || !file.Close()) return fail(DiskFull);
  if (rename(temporary.c_str(), path.c_str()) != 0) return fail(AccessDenied);
  return std::nullopt;
}
