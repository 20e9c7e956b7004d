/*
 * Calls RunProgram with a made-up command line and captures its exit status, standard output and
 * standard error. The test checks which directory --print-graph-dir shows: that of --dir, else
 * TREEMAP_DIR, and a folder under XDG_DATA_HOME once TREEMAP_DIR is unset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grapheditor/program/RunProgram.h"
#include "support/Environment.h"

namespace {

struct Outcome {
  int Status = 0;
  std::string Out;
  std::string Err;
};

Outcome RunTreemap(const std::vector<const char*>& arguments) {
  std::vector<std::string> words{"treemap"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // argv points into the strings of words, so words must not change after this. The closing null
  // pointer is not counted in argc.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome;
  outcome.Status =
      RunProgram(ProgramTraits{.Name = "treemap"}, static_cast<int>(words.size()), argv.data());
  outcome.Out = testing::internal::GetCapturedStdout();
  outcome.Err = testing::internal::GetCapturedStderr();
  return outcome;
}

using GraphDirectoryTest = TemporaryFolderTest;

// ./run asks the programs for this, so it and the programs never disagree.
TEST_F(GraphDirectoryTest, PrintGraphDirShowsTheDirectoryOfTheOtherOptions) {
  // TREEMAP_DIR stays set during the runs with --dir, which shows that --dir wins. The output ends
  // in one slash whether or not the option did.
  environment_.Set("TREEMAP_DIR", (root_ + "/env").c_str());
  const Outcome given = RunTreemap({"--print-graph-dir", "--headless", "--dir", "/g"});
  EXPECT_EQ(given.Status, 0);
  EXPECT_EQ(given.Out, "/g/\n");
  EXPECT_EQ(given.Err, "");
  EXPECT_EQ(RunTreemap({"--print-graph-dir"}).Out, root_ + "/env/\n");
  EXPECT_EQ(RunTreemap({"--print-graph-dir", "--dir=/some/graphs"}).Out, "/some/graphs/\n");
  EXPECT_EQ(RunTreemap({"--dir", "/some/graphs/", "--print-graph-dir"}).Out, "/some/graphs/\n");

  environment_.Set("TREEMAP_DIR", nullptr);
  environment_.Set("XDG_DATA_HOME", (root_ + "/xdg").c_str());
  EXPECT_EQ(RunTreemap({"--print-graph-dir"}).Out, root_ + "/xdg/treemap/\n");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/xdg/treemap"));

  // The bad scale wins over the request to print: status 2 and nothing on standard output.
  const Outcome refused = RunTreemap({"--print-graph-dir", "--scale", "0"});
  EXPECT_EQ(refused.Status, 2);
  EXPECT_EQ(refused.Out, "");
}

}  // namespace
