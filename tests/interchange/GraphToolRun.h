#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

// A chain of nodes n1 -> n2 -> ... in an edge list.
inline std::string Chain(int nodes) {
  std::string text;
  for (int i = 1; i < nodes; ++i) {
    text += 'n';
    text += std::to_string(i);
    text += ",n";
    text += std::to_string(i + 1);
    text += '\n';
  }
  return text;
}

// Runs of treemap_graph on this test's graph directory, and the files they
// read and write.
class GraphToolTest : public ProgramTest {
 protected:
  // Runs in this test's folder, so that file names may be relative; the
  // arguments follow --dir, the input goes to standard input.
  ProgramResult Tool(const std::string& arguments, const std::string& input = "") {
    return Run("treemap_graph", input, arguments, "cd '" + dir_.string() + "' &&");
  }

  // A file of this test's folder with that text; gives its path.
  std::string Source(const std::string& name, const std::string& text) {
    std::ofstream(WorkFile(name), std::ios::binary) << text;
    return WorkFile(name);
  }

  std::string GraphFile(const std::string& name) const { return GraphDir() + name + ".gra"; }

  std::string GraphBytes(const std::string& name) const { return ReadWhole(GraphFile(name)); }

  std::size_t GraphCount() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GraphDir())) {
      count += entry.path().extension() == ".gra";
    }
    return count;
  }
};
