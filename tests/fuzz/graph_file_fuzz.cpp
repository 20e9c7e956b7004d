#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "FuzzTarget.h"
#include "grapheditor/graph/GraphFile.h"

// Any bytes, as a record of their own length, cut or padded to each record
// size, and as a file that programs of either size read. What is decoded
// must come back unchanged through the encoder and through a written file,
// and a file must read as its first record.

namespace {

constexpr int RecordMaxNodes[] = {20, 80};

bool SameGraph(const Graph& a, const Graph& b) {
  if (a.MaxNodes != b.MaxNodes || a.NodeCount != b.NodeCount) return false;
  for (int i = 1; i <= a.MaxNodes; ++i) {
    const NodeName& left = a.Names[static_cast<std::size_t>(i)];
    const NodeName& right = b.Names[static_cast<std::size_t>(i)];
    if (left.Length != right.Length || left.Chars != right.Chars) return false;
    for (int j = 1; j <= a.MaxNodes; ++j) {
      if (!(a.Weights(i, j) == b.Weights(i, j))) return false;
    }
  }
  return true;
}

bool SameResult(const Result<Graph>& a, const Result<Graph>& b) {
  if (a.Ok() != b.Ok()) return false;
  if (!a) return a.Error().Code == b.Error().Code;
  return SameGraph(*a, *b);
}

bool IsRecordSize(std::size_t size) {
  return std::any_of(std::begin(RecordMaxNodes), std::end(RecordMaxNodes),
                     [size](int m) { return size == GraphRecordSize(m); });
}

// The decoded record, checked against what the file layer promises.
Result<Graph> CheckRecord(std::span<const std::uint8_t> record) {
  Result<Graph> decoded = DecodeGraphRecord(record);
  if (!decoded) {
    const int code = decoded.Error().Code;
    FuzzCheck(IsRecordSize(record.size()) ? code == 207 : code == 100,
              "a record fails with 100 for its size or 207 for its count");
    return decoded;
  }
  const Graph& graph = *decoded;
  FuzzCheck(IsRecordSize(record.size()), "only a record of either size decodes");
  FuzzCheck(GraphRecordSize(graph.MaxNodes) == record.size(), "the room is the record's variant");
  FuzzCheck(graph.NodeCount >= 0, "the count is never negative");
  if (graph.NodeCount <= graph.MaxNodes) {
    const std::vector<std::uint8_t> again = EncodeGraphRecord(graph, graph.MaxNodes);
    FuzzCheck(again.size() == record.size(), "the encoder writes the same size");
    FuzzCheck(SameResult(DecodeGraphRecord(again), decoded), "a decoded graph encodes back");
  }
  return decoded;
}

void WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FuzzCheck(fd >= 0, "the input file can be made");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    FuzzCheck(n > 0, "the input file can be written");
    written += static_cast<std::size_t>(n);
  }
  close(fd);
}

// A program of maxNodes reads a record of its own size, or of the other size
// when the file is exactly that long.
void CheckFile(const std::string& path, std::span<const std::uint8_t> bytes, int maxNodes) {
  const Result<Graph> read = ReadGraphFile(path, maxNodes);
  int recordMaxNodes = maxNodes;
  for (const int other : RecordMaxNodes) {
    if (bytes.size() == GraphRecordSize(other)) recordMaxNodes = other;
  }
  const std::size_t recordSize = GraphRecordSize(recordMaxNodes);
  if (bytes.size() < recordSize) {
    FuzzCheck(!read && read.Error().Code == 100, "a short file is error 100");
    return;
  }
  FuzzCheck(SameResult(read, DecodeGraphRecord(bytes.first(recordSize))),
            "a file reads as its first record");
}

// A graph that decoded is written as a file and read back the same.
void CheckWrittenFile(const Graph& graph) {
  if (graph.NodeCount > graph.MaxNodes) return;
  const std::string path = FuzzDirectory() + "written.gra";
  FuzzCheck(WriteGraphFile(path, graph, graph.MaxNodes).Ok(), "a graph can be saved");
  const Result<Graph> read = ReadGraphFile(path, graph.MaxNodes);
  FuzzCheck(read && SameGraph(*read, graph), "a saved graph reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  static_cast<void>(CheckRecord(bytes));
  for (const int maxNodes : RecordMaxNodes) {
    // Cut or padded with zeros to the record size.
    std::vector<std::uint8_t> record(GraphRecordSize(maxNodes), 0);
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const Result<Graph> decoded = CheckRecord(record);
    if (decoded) CheckWrittenFile(*decoded);
  }
  const std::string path = FuzzDirectory() + "input.gra";
  WriteBytes(path, bytes);
  for (const int maxNodes : RecordMaxNodes) CheckFile(path, bytes, maxNodes);
  return 0;
}
