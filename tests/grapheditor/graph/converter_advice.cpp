/*
 * Tests the text that tells a person which treemap_graph command to run on a file. ShellWord
 * quotes single words, SourceFormatOf picks a format by extension, and the two advice functions
 * join such words into whole commands. The last test runs the advised command in bash, with
 * treemap_graph replaced by a function that prints its arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "grapheditor/graph/ConverterAdvice.h"

namespace {

TEST(ConverterAdvice, AWordThatTheShellWouldSplitOrExpandIsQuoted) {
  // A single quote cannot stand inside single quotes, so it closes them, is written as \' and
  // opens them again. The empty word needs '' or it would vanish from the command.
  const std::pair<std::string, std::string> cases[] = {
      {"/home/ann/.local/share/treemap/roads.gra", "/home/ann/.local/share/treemap/roads.gra"},
      {"Le Puy", "'Le Puy'"},
      {"it's", "'it'\\''s'"},
      {"$HOME;rm", "'$HOME;rm'"},
      {"", "''"},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(ShellWord(text), word) << text;
}

TEST(ConverterAdvice, TheConvertersSourcesAreKnownByTheirExtension) {
  EXPECT_EQ(SourceFormatOf("roads.csv"), "CSV");
  EXPECT_EQ(SourceFormatOf("dir/roads.tsv"), "CSV");
  EXPECT_EQ(SourceFormatOf("roads.gv"), "DOT");
  EXPECT_EQ(SourceFormatOf("roads.json"), "JSON");
  EXPECT_EQ(SourceFormatOf("roads.gra"), "");
  // With nothing before the dot there is no extension, only a name.
  EXPECT_EQ(SourceFormatOf(".csv"), "");
  EXPECT_EQ(ImportAdvice("my roads.json", "/g/"),
            "import it first: treemap_graph import 'my roads.json' 'my roads' --dir /g/, then "
            "give --graph 'my roads'");
}

// The advice is cut into lines short enough to read, and a shell still
// takes them, pasted, as the one command of a whole line.
TEST(ConverterAdvice, TheKeepCommandIsCutIntoLinesThatAShellTakesAsOne) {
  const std::string advice = KeepPartAdvice("/g/big roads.gra", 20);
  const std::size_t start = advice.find(":\n");
  ASSERT_NE(start, std::string::npos) << advice;
  EXPECT_EQ(advice.substr(0, start), "Open it with treemap80, or keep 20 of its nodes");
  std::size_t lines = 1;
  for (std::size_t from = 0, end; from <= advice.size(); from = end + 1, ++lines) {
    end = std::min(advice.find('\n', from), advice.size());
    EXPECT_LT(end - from, 100u) << advice.substr(from, end - from);
  }
  // The count starts at 1 and rises once for each line, so four lines of advice give 5.
  EXPECT_EQ(lines, 5u);
  // Each treemap_graph prints its words, | between them.
  const std::string script =
      "treemap_graph() { printf '%s|' \"$@\"; echo; }\n" + advice.substr(start + 2) + "\n";
  const std::string command = "bash -c " + ShellWord(script);
  FILE* shell = popen(command.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  std::string said;
  for (int c; (c = std::fgetc(shell)) != EOF;) said += static_cast<char>(c);
  EXPECT_EQ(pclose(shell), 0);
  // The export's words go into the pipe, so the import's alone come out. A line break that ended
  // the command early would cut off --dir and its value.
  EXPECT_EQ(said, "import|-|big roads-20|--format|csv|--keep|20|--around|NODE|--dir|/g/|\n");
}

}  // namespace
