#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/ArcSpill.h"
#include "interchange/GraphFormat.h"
#include "interchange/KeepAround.h"
#include "interchange/NameTable.h"

// An edge-list file too large to hold as an EdgeList, read to keep a part
// of it: its names in a NameTable, its arcs in an ArcSpill, so that memory
// grows with the nodes and not with the arcs.
struct LargeEdgeList {
  NameTable Names;
  ArcSpill Arcs;
  // What the reader noticed.
  std::vector<std::string> Notes;
};

// The edge list of a file as ReadEdgeSource reads it.
Result<LargeEdgeList> ReadLargeEdgeList(SourceFormat format, const std::string& path,
                                        std::string_view label, CsvChoices choices);

// What KeepAround keeps of the graph once MergeArcs has added up its arcs:
// the same nodes and arcs in the same order, the same count of arcs left
// out, their weight added in another order. The graph's notes are those of
// MergeArcs, and a sum beyond a graph file's range fails as there.
Result<KeptPart> KeepAroundInList(const LargeEdgeList& list, std::string_view label, int keep,
                                  int around);
