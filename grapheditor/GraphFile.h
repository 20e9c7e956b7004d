#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grapheditor/GraphStore.h"
#include "grapheditor/Wording.h"
#include "platform/Console.h"

// The graph file holds one record: the weight matrix block (row 0 first,
// every cell a 6-byte real) and then the names table (a length byte and 255
// characters per node). 7640 bytes with MaxNodes 20, 59360 with 80.
std::size_t GraphRecordSize(int maxNodes);

// The store's weight block and names table, byte for byte as in the file.
std::vector<std::uint8_t> EncodeGraphRecord(const GraphStore& store);

// The graph directory, the typed name and ".gra", cut to 255 characters.
std::string GraphFileName(const std::string& graphDir, std::string_view typedName);

// The save dialogue: writes NodeCount into cells (0, 1) and (0, 2), asks for
// a graph name, writes the record and waits for a key. A failure is a
// run-time error (3, 5, 101) and leaves any older file of that name intact.
void SaveGraph(GraphStore& store, Console& console, const std::string& graphDir, Wording wording);

// The load dialogue: asks for a graph name, reads the record and replaces
// the names, the weight matrix and NodeCount, then waits for a key. A file
// the size of the other MaxNodes' record is read as that record. A failure
// (2, 3, 5, 100, 207, or a count above MaxNodes) is a run-time error raised
// before the store changes.
void LoadGraph(GraphStore& store, Console& console, const std::string& graphDir, Wording wording);
