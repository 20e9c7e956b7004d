/*
 * Tests how the graph directory is chosen: the given option first, then TREEMAP_DIR, XDG_DATA_HOME
 * and HOME, with one slash at the end of the result. The single test walks down that order by
 * changing the environment, so each check rests on the settings made above it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "grapheditor/graph/GraphDirectory.h"
#include "support/Environment.h"

namespace {

using GraphDirectoryTest = TemporaryFolderTest;

TEST_F(GraphDirectoryTest, OptionThenTreemapDirThenXdgThenHome) {
  environment_.Set("TREEMAP_DIR", (root_ + "/env").c_str());
  environment_.Set("XDG_DATA_HOME", (root_ + "/xdg").c_str());
  environment_.Set("HOME", (root_ + "/home").c_str());
  EXPECT_EQ(GraphDirectory(root_ + "/given"), root_ + "/given/");
  EXPECT_EQ(GraphDirectory(root_ + "/given/"), root_ + "/given/");
  EXPECT_EQ(GraphDirectory(""), root_ + "/env/");
  MakeDefaultGraphDirectory("");
  // A directory that is given is not created: a save there is error 3.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/env"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/given"));

  // An empty TREEMAP_DIR counts as not set, and the directory that is now the default is created
  // with its parents.
  environment_.Set("TREEMAP_DIR", "");
  EXPECT_EQ(GraphDirectory(""), root_ + "/xdg/treemap/");
  MakeDefaultGraphDirectory("");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/xdg/treemap"));

  environment_.Set("TREEMAP_DIR", nullptr);
  // A relative XDG_DATA_HOME is passed over for HOME, and nothing is created under the working
  // directory.
  environment_.Set("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(GraphDirectory(""), root_ + "/home/.local/share/treemap/");
  MakeDefaultGraphDirectory("");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/home/.local/share/treemap"));
  EXPECT_FALSE(std::filesystem::exists("relative"));
  environment_.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(GraphDirectory(""), root_ + "/home/.local/share/treemap/");
}

}  // namespace
