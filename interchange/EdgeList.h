#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Result.h"

// Where in a source text something stands; 0 when the reader cannot tell.
struct SourcePlace {
  int Line = 0;
  int Column = 0;
};

// An arc between two nodes of an EdgeList, numbered from 0.
struct Arc {
  int From = 0;
  int To = 0;
  double Weight = 0;
  SourcePlace Place;
};

// A graph as the formats carry it, before it becomes a graph file: the
// nodes in the order they first appeared (node i has number i + 1), the
// arcs in the order they were read, and what the reader noticed on the way.
struct EdgeList {
  std::vector<std::string> Names;
  std::vector<Arc> Arcs;
  std::vector<std::string> Notes;
  // Whether a table was read as a matrix by its shape.
  bool ReadAsMatrix = false;
  // What to say once the graph is saved: a better way to read the source.
  std::string Suggestion;
};

// The nodes of an EdgeList by name, for readers that name nodes: an
// open-addressing table of node numbers, whose names are the graph's own,
// so that a long list of arcs finds its nodes without a copy of a name or
// an allocation per node.
class NameIndex {
 public:
  // The node of that name in the graph, or -1.
  int Find(const EdgeList& graph, std::string_view name) const;
  // The node of that name, added at the end of the graph when it is new.
  int Named(EdgeList& graph, std::string_view name);

 private:
  struct Slot {
    std::uint32_t Tag = 0;
    std::int32_t Node = -1;
  };
  // The slot that holds the name, or the empty one where it would go.
  std::size_t SlotOf(const EdgeList& graph, std::string_view name, std::size_t hash) const;
  void Grow(const EdgeList& graph);

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The node of that name, added at the end when it is new.
int NodeNamed(EdgeList& graph, NameIndex& index, std::string_view name);

// "roads.csv:14:3: text", leaving out what the place does not know.
std::string MessageAt(std::string_view label, SourcePlace place, std::string_view text);

// A reader's failure with that message; its code is 0, the words being all
// a caller acts on.
Failure FailureAt(std::string_view label, SourcePlace place, std::string_view text);

// The place of a byte offset in a text, lines and columns counted from 1.
SourcePlace PlaceOfOffset(std::string_view text, std::size_t offset);

// A name as shown on the terminal, control characters as \xNN so that no
// name can drive it.
std::string PrintableName(std::string_view name);

// The same in double quotes, for messages.
std::string QuotedName(std::string_view name);

// A text of the source as a message echoes it: printable as above, in
// double quotes unless quoted is false, and cut after 40 bytes (on a
// character boundary) with "...", so that no text can break the message's
// line, drive the terminal or flood it.
std::string ShownText(std::string_view text, bool quoted = true);

// Sums repeated arcs (noting how many there were), rounds every weight to
// the 6-byte real and drops arcs that come to 0, counted in one note. A sum beyond the 6-byte
// real's range is a failure at the place of the last of its arcs.
Result<void> MergeArcs(EdgeList& graph, std::string_view label);

// What MergeArcs says of arcs left out as 0, and of repeated arcs, and its
// failure for a sum beyond the range, for readers that add up arcs their
// own way.
std::string NoArcsNote(std::string_view label, std::size_t none);
std::string RepeatedArcsNote(std::string_view label, std::size_t repeated);
Failure SumBeyondRange(std::string_view label, std::string_view from, std::string_view to,
                       SourcePlace place);
