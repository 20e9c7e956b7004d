#pragma once

#include <functional>
#include <string_view>

#include "interchange/EdgeList.h"

// A Graphviz graph. Nodes are numbered in the order they first appear; a
// node's name is its label, else its id. An edge weighs its "weight"
// attribute, else its label when that is a number, else 1. An undirected
// graph gives an arc each way for every edge.
Result<EdgeList> ReadDot(std::string_view text, std::string_view label);

// How a DOT text ends: inside a comment, a quoted string or an HTML
// string that starts on Line, or (Open null) outside them all.
struct DotScan {
  const char* Open = nullptr;
  int Line = 0;
};

// Reads the words of a DOT text as the library does (ids, strings without
// their quotes, signs), skipping comments, and hands each with its line to
// word until it says to stop.
DotScan ScanDot(std::string_view text, const std::function<bool(std::string_view, int)>& word);

// The line on which an attribute is given that value, for messages about
// it: the library does not keep where it read things. 0 when not found.
int DotAttributeLine(std::string_view text, std::string_view attribute, std::string_view value);
