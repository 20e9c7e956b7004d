#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grapheditor/graph/Graph.h"
#include "platform/system/OutputFile.h"
#include "platform/system/Result.h"

// The graph file holds one record and nothing else: a table of 6-byte reals,
// MaxNodes + 1 rows of MaxNodes cells, whose row 0 holds the node count
// twice and whose rows 1..MaxNodes hold the weights, then the names, a length
// byte and 255 characters per node. 7640 bytes with MaxNodes 20, 59360 with
// 80. Graphs move between programs in either size.

// A graph file that cannot be read or written fails with the run-time
// error the dialogues end with as its code (2, 3, 5, 100, 101 or 207), and
// the cause in the host's own words as its reason.

// The bytes of one record of the maxNodes variant.
std::size_t GraphRecordSize(int maxNodes);

// The graph directory, the typed name and ".gra". It is not cut: a name
// too long for the file system is refused where the file is written or
// read, rather than name a file outside the directory or without ".gra".
std::string GraphFileName(const std::string& graphDir, std::string_view typedName);

// The graphs saved in the graph directory: the names of its NAME.gra
// files without ".gra", sorted; none when the directory cannot be read.
std::vector<std::string> SavedGraphNames(const std::string& graphDir);

// The record of the maxNodes variant: the count cells hold NodeCount, the
// rest of row 0 is zero; names and weights of nodes 1..maxNodes are written
// whole, beyond NodeCount as well, and those the graph has no room for are
// empty. A weight that is no 6-byte value is written as zero. Needs
// NodeCount <= maxNodes.
std::vector<std::uint8_t> EncodeGraphRecord(const Graph& graph, int maxNodes);

// The graph in a record of either size, with room for the nodes of that
// variant; NodeCount is the count cell rounded half away from zero, a
// negative count giving 0. Error 207 when the count's nearest integer lies
// outside the 32-bit range, error 100 for bytes of neither size.
Result<Graph> DecodeGraphRecord(std::span<const std::uint8_t> record);

// Reads a record of this program's size, or of the other size when the file
// is exactly that long; a longer file gives its first record. The graph is
// the record decoded: its MaxNodes is the record's variant, and its
// NodeCount may lie above that room or the caller's MaxNodes, which the
// caller refuses.
Result<Graph> ReadGraphFile(const std::string& path, int maxNodes);

// What the start of a graph file says: its node count, and the room of its
// record, read as ReadGraphFile reads them (with its errors) without
// reading the rest of the record.
struct GraphHead {
  int NodeCount = 0;
  int MaxNodes = 0;
};
Result<GraphHead> ReadGraphHead(const std::string& path, int maxNodes);

// Whether a graph read from fileName can be loaded by a program that holds
// maxNodes nodes. It cannot when its count says more nodes than its record
// has room for (the file is damaged) or more than the program holds: error
// 100, with the lines that say so.
Result<void> CheckLoadable(const Graph& read, std::string_view fileName, int maxNodes);

// Writes the record of the maxNodes variant as an OutputFile: a temporary
// file beside the path (a new one with the mode the umask leaves of 0666)
// renamed over it, so that an older file stays whole until the new one is
// complete and neither a failed write nor a signal that ends the program
// before the rename leaves anything behind.
Result<void> WriteGraphFile(const std::string& path, const Graph& graph, int maxNodes);

// As above, with the flushing call given, so that a test can make it fail the
// way a full or broken disk does.
Result<void> WriteGraphFile(const std::string& path, const Graph& graph, int maxNodes,
                            SyncFile syncFile);
