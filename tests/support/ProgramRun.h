#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// What one run of a built program gave.
struct ProgramResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A fresh graph directory per test, and runs of the programs with a script
// on standard input.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Named after the test, to be found when it fails, and made by mkdtemp,
    // so that two test runs at once never share a folder.
    std::string name = "treemap-apps-";
    name += info->test_suite_name();
    name += '-';
    name += info->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    name.resize(std::min<std::size_t>(name.size(), 200));
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Open to every user, as a folder made by hand, for the tests that run
    // a program as another user.
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    std::filesystem::create_directories(dir_ / "graphs");
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  std::string GraphDir() const { return (dir_ / "graphs").string() + "/"; }

  // A file of this test's own folder.
  std::string WorkFile(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the program headless on the graph directory, unless other options
  // are given; prefix goes before the command (e.g. "env -u DISPLAY").
  ProgramResult Run(const std::string& program, const std::string& script,
                    const std::string& options = "--headless", const std::string& prefix = "") {
    const std::filesystem::path input = dir_ / "input";
    std::ofstream(input, std::ios::binary) << script;
    const std::string dir = givesDir_ ? " --dir '" + GraphDir() + "'" : "";
    const std::string command = prefix + " '" + std::string(TREEMAP_BIN_DIR) + "/" + program + "'" +
                                dir + " " + options + " < '" + input.string() + "' > '" +
                                (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.Out = ReadWhole(dir_ / "out");
    result.Err = ReadWhole(dir_ / "err");
    return result;
  }

  std::filesystem::path dir_;
  // Run names the graph directory with --dir, unless a test clears this.
  bool givesDir_ = true;
};

// Compares two transcripts line by line, naming the first line that differs.
inline void ExpectSameLines(const std::string& actual, const std::string& expected) {
  const std::vector<std::string> got = LinesOf(actual);
  const std::vector<std::string> want = LinesOf(expected);
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
    if (got[i] != want[i]) {
      ADD_FAILURE() << "line " << i + 1 << "\n  actual:   \"" << got[i] << "\"\n  expected: \""
                    << want[i] << "\"";
      return;
    }
  }
  EXPECT_EQ(got.size(), want.size()) << "transcript:\n" << actual;
}
