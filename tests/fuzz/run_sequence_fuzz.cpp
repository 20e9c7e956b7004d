#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzTarget.h"
#include "apps/BlockPrograms.h"
#include "apps/CellMapPrograms.h"
#include "apps/ProbePrograms.h"
#include "grapheditor/program/RunSequence.h"
#include "platform/system/RunTimeError.h"
#include "support/MemoryConsole.h"
#include "support/RecordingScreen.h"

// A whole run of one of the seven programs: the first byte chooses the
// program, the rest is its console input, read as keys and lines from a
// pipe. The screen records in memory, and the graph directory holds the
// example graphs, put back as they were after every run.

namespace {

const ProgramTraits Programs[] = {Treemap,       Treemap80,     TreemapPlain, TreemapHeat,
                                  TreemapRelief, TreemapProbe6, TreemapProbe3};

struct Example {
  std::string Bytes;
  ino_t Inode = 0;
};

// The graph directory with the example graphs; a run that saves replaces
// or adds files, which are put back or removed before the next run.
class FuzzGraphDirectory {
 public:
  FuzzGraphDirectory() : path_(FuzzDirectory() + "graphs/") {
    std::filesystem::create_directory(path_);
    for (const auto& entry : std::filesystem::directory_iterator(TREEMAP_EXAMPLES_DIR)) {
      if (entry.path().extension() != ".gra") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      examples_[entry.path().filename().string()].Bytes.assign(std::istreambuf_iterator<char>(in),
                                                               std::istreambuf_iterator<char>());
    }
    for (auto& [name, example] : examples_) Restore(name, example);
  }

  const std::string& Path() const { return path_; }

  void PutBack() {
    std::vector<std::string> extra;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (!examples_.contains(name)) extra.push_back(name);
    }
    std::error_code ignored;
    for (const std::string& name : extra) std::filesystem::remove_all(path_ + name, ignored);
    for (auto& [name, example] : examples_) {
      struct stat status {};
      if (stat((path_ + name).c_str(), &status) != 0 || status.st_ino != example.Inode) {
        Restore(name, example);
      }
    }
  }

 private:
  // A save renames a new file over the old one, so the inode tells a saved
  // example from the one written here.
  void Restore(const std::string& name, Example& example) {
    const std::string file = path_ + name;
    std::error_code ignored;
    std::filesystem::remove_all(file, ignored);
    std::ofstream(file, std::ios::binary) << example.Bytes;
    struct stat status {};
    FuzzCheck(stat(file.c_str(), &status) == 0, "an example graph can be put back");
    example.Inode = status.st_ino;
  }

  std::string path_;
  std::map<std::string, Example> examples_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGraphDirectory graphs;
  if (size == 0) return 0;
  const ProgramTraits& traits = Programs[data[0] % std::size(Programs)];
  // A typed graph name becomes a file in the graph directory; without a '/'
  // it names no file anywhere else.
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::replace(input.begin(), input.end(), '/', '_');
  MemoryConsole console(input);
  RecordingScreen screen;
  try {
    const int status = RunSequence(traits, console, screen, graphs.Path());
    FuzzCheck(status == 0, "the recording screen always starts");
  } catch (const RunTimeError& error) {
    FuzzCheck(error.Code > 0 && error.Code < 256, "a run-time error's code is an exit status");
  }
  graphs.PutBack();
  return 0;
}
