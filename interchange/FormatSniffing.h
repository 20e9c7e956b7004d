#pragma once

#include <optional>
#include <string_view>

#include "interchange/GraphFormat.h"

// What the beginning of a source shows of its format, for the formats that
// announce themselves: GML's "graph [" or "Creator", XML, JSON's "{", DOT's
// "digraph", "graph" or "strict", Pajek's "*Vertices". Tables of fields
// announce nothing.
struct SniffedFormat {
  // The format's name in messages: "GML", "GraphML", "XML", ...; empty when
  // the beginning shows none.
  std::string_view Name;
  // The format when the converter reads it.
  std::optional<GraphFormat> Format;
};

// The format of a source that begins with head (a few KiB are enough):
// leading blanks, a byte order mark and # comment lines are passed over.
SniffedFormat SniffFormat(std::string_view head);

// Whether text in that format announces itself, so that a source that does
// not begin as it does is plainly not of it.
bool FormatAnnouncesItself(GraphFormat format);
