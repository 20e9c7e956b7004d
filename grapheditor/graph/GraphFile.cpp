#include "grapheditor/graph/GraphFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "grapheditor/graph/ConverterAdvice.h"
#include "grapheditor/graph/Real48.h"
#include "grapheditor/graph/Rounding.h"
#include "platform/system/FileDescriptor.h"
#include "platform/system/OutputFile.h"
#include "platform/system/RunTimeError.h"

namespace {

constexpr std::size_t CellBytes = 6;
constexpr std::size_t NameBytes = 256;
// The two record sizes that graphs move between programs in.
constexpr int RecordMaxNodes[] = {20, 80};

std::size_t WeightBlockSize(int maxNodes) {
  return static_cast<std::size_t>(maxNodes + 1) * static_cast<std::size_t>(maxNodes) * CellBytes;
}

// Row 0 is the count row; rows 1..maxNodes are the weights.
std::size_t CellOffset(int maxNodes, int row, int column) {
  return (static_cast<std::size_t>(row) * static_cast<std::size_t>(maxNodes) +
          static_cast<std::size_t>(column) - 1) *
         CellBytes;
}

std::size_t NameOffset(int maxNodes, int node) {
  return WeightBlockSize(maxNodes) + static_cast<std::size_t>(node - 1) * NameBytes;
}

Failure HostError(int code, int error) { return {code, std::strerror(error)}; }

// The run-time error of a failed open.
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

// The run-time error of a failed write: as for an open, a path that leads
// nowhere, a disk that takes no more, else rights that are missing; a disk
// that fails a write is full as far as the dialogue can tell.
int WriteErrorCode(int error) { return error == EIO ? DiskFull : PathErrorCode(error); }

// The host cannot name a file with a NUL in it; passing the name on would
// cut it there and reach a different file.
Result<void> CheckHostName(const std::string& fileName) {
  if (fileName.find('\0') == std::string::npos) return {};
  return Failure{PathNotFound, "File name contains a NUL character"};
}

Real48 CellAt(std::span<const std::uint8_t> record, int maxNodes, int row, int column) {
  Real48 cell;
  std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(CellOffset(maxNodes, row, column)),
              CellBytes, cell.begin());
  return cell;
}

void PutCell(std::vector<std::uint8_t>& record, int maxNodes, int row, int column, double value) {
  // A value that is no 6-byte real carries no meaning and is written as zero.
  const Real48 cell = EncodeReal48(value).value_or(Real48{});
  std::copy(cell.begin(), cell.end(),
            record.begin() + static_cast<std::ptrdiff_t>(CellOffset(maxNodes, row, column)));
}

}  // namespace

std::size_t GraphRecordSize(int maxNodes) {
  return WeightBlockSize(maxNodes) + static_cast<std::size_t>(maxNodes) * NameBytes;
}

std::string GraphFileName(const std::string& graphDir, std::string_view typedName) {
  return graphDir + std::string(typedName) + ".gra";
}

std::vector<std::string> SavedGraphNames(const std::string& graphDir) {
  constexpr std::string_view extension = ".gra";
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(graphDir, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string file = entry->path().filename().string();
    std::error_code notRegular;
    if (file.size() > extension.size() && file.ends_with(extension) &&
        entry->is_regular_file(notRegular)) {
      names.push_back(file.substr(0, file.size() - extension.size()));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> EncodeGraphRecord(const Graph& graph, int maxNodes) {
  assert(graph.NodeCount <= maxNodes);
  std::vector<std::uint8_t> bytes(GraphRecordSize(maxNodes), 0);
  PutCell(bytes, maxNodes, 0, 1, graph.NodeCount);
  PutCell(bytes, maxNodes, 0, 2, graph.NodeCount);
  const int shared = std::min(graph.MaxNodes, maxNodes);
  for (int row = 1; row <= shared; ++row) {
    for (int column = 1; column <= shared; ++column) {
      PutCell(bytes, maxNodes, row, column, graph.Weights(row, column));
    }
  }
  for (int node = 1; node <= shared; ++node) {
    const NodeName& name = graph.Names[static_cast<std::size_t>(node)];
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(NameOffset(maxNodes, node));
    at[0] = name.Length;
    std::copy(name.Chars.begin(), name.Chars.end(), at + 1);
  }
  return bytes;
}

Result<Graph> DecodeGraphRecord(std::span<const std::uint8_t> record) {
  const int* variant = std::find_if(std::begin(RecordMaxNodes), std::end(RecordMaxNodes),
                                    [&](int m) { return record.size() == GraphRecordSize(m); });
  if (variant == std::end(RecordMaxNodes)) {
    return Failure{EndOfInput, "Not the size of a graph record"};
  }
  const int maxNodes = *variant;
  // Cell (0, 2) repeats the count and is not read.
  const std::optional<int> count = RoundToInteger(DecodeReal48(CellAt(record, maxNodes, 0, 1)));
  if (!count) return Failure{InvalidRealOperation, "Node count out of range"};
  Graph graph(maxNodes);
  graph.NodeCount = std::max(*count, 0);
  for (int node = 1; node <= maxNodes; ++node) {
    NodeName& name = graph.Names[static_cast<std::size_t>(node)];
    const auto at = record.begin() + static_cast<std::ptrdiff_t>(NameOffset(maxNodes, node));
    name.Length = at[0];
    std::copy_n(at + 1, name.Chars.size(), name.Chars.begin());
  }
  for (int row = 1; row <= maxNodes; ++row) {
    for (int column = 1; column <= maxNodes; ++column) {
      graph.Weights(row, column) = DecodeReal48(CellAt(record, maxNodes, row, column));
    }
  }
  return graph;
}

Result<void> CheckLoadable(const Graph& read, std::string_view fileName, int maxNodes) {
  std::string line;
  // Nodes beyond the record's room were never stored: their names and arcs
  // would be whatever the program held before.
  if (read.NodeCount > read.MaxNodes) {
    line = "The graph file ";
    line += fileName;
    line += " is damaged: it says it has ";
    line += std::to_string(read.NodeCount);
    line += " nodes, but a file of its size holds at most ";
    line += std::to_string(read.MaxNodes);
    line += '.';
  } else if (read.NodeCount > maxNodes) {
    line = "The graph in ";
    line += fileName;
    line += " has ";
    line += std::to_string(read.NodeCount);
    line += " nodes; this program holds at most ";
    line += std::to_string(maxNodes);
    line += ".\n";
    line += KeepPartAdvice(fileName, maxNodes);
  }
  if (line.empty()) return {};
  return Failure{EndOfInput, std::move(line)};
}

namespace {

// The first bytes of the record in a graph file, and the variant of the
// record: this program's, or the other size when the file is exactly that
// long. bytes 0 reads the whole record.
struct RecordStart {
  int MaxNodes = 0;
  std::vector<std::uint8_t> Bytes;
};

Result<RecordStart> ReadRecordStart(const std::string& path, int maxNodes, std::size_t bytes) {
  if (Result<void> named = CheckHostName(path); !named) return named.Error();
  // Without O_NONBLOCK a named pipe under the typed name would hang the open.
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) {
    const int error = errno;
    if (error == ENOENT && IsDirectory(DirectoryOf(path))) return HostError(FileNotFound, error);
    return HostError(PathErrorCode(error), error);
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) return HostError(AccessDenied, errno);
  if (!S_ISREG(status.st_mode)) return Failure{AccessDenied, "Not a regular file"};
  RecordStart start{maxNodes, {}};
  for (const int other : RecordMaxNodes) {
    if (other != maxNodes &&
        static_cast<std::uintmax_t>(status.st_size) == GraphRecordSize(other)) {
      start.MaxNodes = other;
    }
  }
  const std::size_t size = GraphRecordSize(start.MaxNodes);
  // What is not read must be there all the same.
  if (bytes != 0 && static_cast<std::uintmax_t>(status.st_size) < size) {
    return Failure{EndOfInput, "Shorter than a graph record"};
  }
  start.Bytes.resize(bytes == 0 ? size : std::min(bytes, size));
  std::size_t got = 0;
  while (got < start.Bytes.size()) {
    const ssize_t n = read(file.Get(), start.Bytes.data() + got, start.Bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HostError(AccessDenied, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < start.Bytes.size()) return Failure{EndOfInput, "Shorter than a graph record"};
  return start;
}

}  // namespace

Result<Graph> ReadGraphFile(const std::string& path, int maxNodes) {
  const Result<RecordStart> start = ReadRecordStart(path, maxNodes, 0);
  if (!start) return start.Error();
  return DecodeGraphRecord(start->Bytes);
}

Result<GraphHead> ReadGraphHead(const std::string& path, int maxNodes) {
  const Result<RecordStart> start = ReadRecordStart(path, maxNodes, Real48{}.size());
  if (!start) return start.Error();
  const RecordStart& head = *start;
  Real48 cell{};
  std::copy(head.Bytes.begin(), head.Bytes.end(), cell.begin());
  const std::optional<int> count = RoundToInteger(DecodeReal48(cell));
  if (!count) return Failure{InvalidRealOperation, "Node count out of range"};
  return GraphHead{std::max(*count, 0), head.MaxNodes};
}

namespace {

Result<void> WriteRecord(const std::string& path, const Graph& graph, int maxNodes,
                         const OutputRules& rules) {
  if (Result<void> named = CheckHostName(path); !named) return named;
  const std::vector<std::uint8_t> bytes = EncodeGraphRecord(graph, maxNodes);
  Result<void> written = WriteFileWhole(path, bytes, rules);
  if (!written) return Failure{WriteErrorCode(written.Error().Code), written.Error().Reason};
  return {};
}

}  // namespace

Result<void> WriteGraphFile(const std::string& path, const Graph& graph, int maxNodes) {
  return WriteGraphFile(path, graph, maxNodes, fsync);
}

Result<void> WriteGraphFile(const std::string& path, const Graph& graph, int maxNodes,
                            SyncFile syncFile) {
  return WriteRecord(path, graph, maxNodes, {.TemporaryPrefix = ".graph-", .Sync = syncFile});
}
