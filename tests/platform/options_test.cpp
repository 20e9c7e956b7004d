#include "platform/Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Outcome {
  ParsedOptions Result;
  std::string Out;
  std::string Err;
};

Outcome Parse(std::initializer_list<const char*> arguments) {
  std::vector<std::string> words{"treemap"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome;
  outcome.Result = ParseOptions(static_cast<int>(words.size()), argv.data(), "treemap");
  outcome.Out = testing::internal::GetCapturedStdout();
  outcome.Err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(ParseOptions, AcceptedOptions) {
  const Outcome none = Parse({});
  ASSERT_TRUE(none.Result.Parsed);
  EXPECT_EQ(none.Result.Parsed->Dir, "");
  EXPECT_FALSE(none.Result.Parsed->Headless);
  EXPECT_EQ(none.Result.Parsed->Scale, 0);
  EXPECT_EQ(none.Out + none.Err, "");

  const Outcome all = Parse({"--headless", "--dir", "/g", "--scale", "16", "--png", "p.png",
                             "--graphics-log", "log.txt", "--scale", "1"});
  ASSERT_TRUE(all.Result.Parsed);
  EXPECT_EQ(all.Result.ExitStatus, 0);
  EXPECT_TRUE(all.Result.Parsed->Headless);
  EXPECT_EQ(all.Result.Parsed->Dir, "/g");
  EXPECT_EQ(all.Result.Parsed->Scale, 1);
  EXPECT_EQ(all.Result.Parsed->PngFile, "p.png");
  EXPECT_EQ(all.Result.Parsed->GraphicsLog, "log.txt");
}

TEST(ParseOptions, HelpAndVersionGoToStdoutWithStatus0) {
  const Outcome help = Parse({"--headless", "--help", "--bogus"});
  EXPECT_FALSE(help.Result.Parsed);
  EXPECT_EQ(help.Result.ExitStatus, 0);
  EXPECT_EQ(help.Out.rfind("Usage: treemap [OPTIONS]\n", 0), 0u);
  EXPECT_NE(help.Out.find("--graphics-log FILE"), std::string::npos);
  EXPECT_EQ(help.Err, "");

  const Outcome version = Parse({"--version"});
  EXPECT_FALSE(version.Result.Parsed);
  EXPECT_EQ(version.Result.ExitStatus, 0);
  EXPECT_EQ(version.Out, "treemap 1.0.0\n");
}

TEST(ParseOptions, RefusedWithUsageOnStderrAndStatus2) {
  const std::initializer_list<const char*> refused[] = {
      {"--bogus"},        {"graph"},          {"-h"},
      {"--dir"},          {"--dir", ""},      {"--png"},
      {"--graphics-log"}, {"--scale"},        {"--scale", "0"},
      {"--scale", "17"},  {"--scale", "x"},   {"--scale", "-1"},
      {"--scale", "2x"},  {"--scale", "007"}, {"--scale", ""},
      {"--headless=1"},
  };
  for (const auto& arguments : refused) {
    const Outcome outcome = Parse(arguments);
    SCOPED_TRACE(*arguments.begin());
    EXPECT_FALSE(outcome.Result.Parsed);
    EXPECT_EQ(outcome.Result.ExitStatus, 2);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err.rfind("treemap: ", 0), 0u) << outcome.Err;
    EXPECT_NE(outcome.Err.find("Usage: treemap [OPTIONS]"), std::string::npos);
  }
}

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class GraphDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "graphdir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string root_;
  Environment environment_;
};

TEST_F(GraphDirectoryTest, OptionThenTreemapDirThenXdgThenHome) {
  environment_.Set("TREEMAP_DIR", (root_ + "/env").c_str());
  environment_.Set("XDG_DATA_HOME", (root_ + "/xdg").c_str());
  environment_.Set("HOME", (root_ + "/home").c_str());
  Options options;
  options.Dir = root_ + "/given";
  EXPECT_EQ(GraphDirectory(options), root_ + "/given/");
  options.Dir = root_ + "/given/";
  EXPECT_EQ(GraphDirectory(options), root_ + "/given/");
  options.Dir = "";
  EXPECT_EQ(GraphDirectory(options), root_ + "/env/");
  // A directory that is given is not created: a save there is error 3.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/env"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/given"));

  environment_.Set("TREEMAP_DIR", "");
  EXPECT_EQ(GraphDirectory(options), root_ + "/xdg/treemap/");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/xdg/treemap"));

  environment_.Set("TREEMAP_DIR", nullptr);
  environment_.Set("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(GraphDirectory(options), root_ + "/home/.local/share/treemap/");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/home/.local/share/treemap"));
  EXPECT_FALSE(std::filesystem::exists("relative"));
  environment_.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(GraphDirectory(options), root_ + "/home/.local/share/treemap/");
}

// ./run asks the programs for this, so it and the programs never disagree.
TEST_F(GraphDirectoryTest, PrintGraphDirShowsTheDirectoryOfTheOtherOptions) {
  environment_.Set("TREEMAP_DIR", (root_ + "/env").c_str());
  const Outcome given = Parse({"--print-graph-dir", "--headless", "--dir", "/g"});
  EXPECT_FALSE(given.Result.Parsed);
  EXPECT_EQ(given.Result.ExitStatus, 0);
  EXPECT_EQ(given.Out, "/g/\n");
  EXPECT_EQ(given.Err, "");
  EXPECT_EQ(Parse({"--print-graph-dir"}).Out, root_ + "/env/\n");

  environment_.Set("TREEMAP_DIR", nullptr);
  environment_.Set("XDG_DATA_HOME", (root_ + "/xdg").c_str());
  EXPECT_EQ(Parse({"--print-graph-dir"}).Out, root_ + "/xdg/treemap/\n");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/xdg/treemap"));

  const Outcome refused = Parse({"--print-graph-dir", "--scale", "0"});
  EXPECT_EQ(refused.Result.ExitStatus, 2);
  EXPECT_EQ(refused.Out, "");
}

}  // namespace
