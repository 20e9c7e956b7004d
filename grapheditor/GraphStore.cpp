/*
 * Cuts a name to the room a node has, and finds nodes by name.
 */
#include "grapheditor/GraphStore.h"

#include <algorithm>

void NodeName::Assign(std::string_view text) {
  Length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), Chars.size()));
  std::copy_n(text.data(), Length, Chars.data());
}

int IndexOfName(const GraphStore& store, std::string_view text) {
  int found = 0;
  for (int i = 1; i <= store.NodeCount; ++i) {
    // The scan runs to the end, so the highest-numbered of several equal names wins.
    if (store.Names[i].Text() == text) found = i;
  }
  return found;
}
