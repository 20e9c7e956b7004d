#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "grapheditor/editor/Wording.h"
#include "grapheditor/graph/GraphStore.h"
#include "support/MemoryConsole.h"
#include "support/NumberedName.h"

// A scripted console that marks every key read in its transcript with "[k]",
// so a test sees where the dialogue waited for a key.
class MarkedConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  char ReadKey() override {
    Write("[k]");
    return MemoryConsole::ReadKey();
  }
};

// The wording's name, for the names of parameterised tests.
inline std::string WordingName(Wording wording) {
  switch (wording) {
    case Wording::Treemap:
      return "Treemap";
    case Wording::Treemap80:
      return "Treemap80";
    case Wording::Probe:
      return "Probe";
  }
  return "Unknown";
}

// A store holding the named nodes 1, 2, ... and no arcs.
inline GraphStore StoreWithNodes(std::initializer_list<std::string_view> names, int maxNodes = 20) {
  GraphStore store(maxNodes, true);
  for (const std::string_view name : names) store.Names[++store.NodeCount].Assign(name);
  return store;
}

inline GraphStore StoreWithNumberedNodes(int count, int maxNodes) {
  GraphStore store(maxNodes, true);
  store.NodeCount = count;
  for (int i = 1; i <= count; ++i) store.Names[i].Assign(NumberedName("N", i));
  return store;
}

inline int CountOf(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}
