#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "grapheditor/graph/ConverterAdvice.h"

namespace {

TEST(ConverterAdvice, AWordThatTheShellWouldSplitOrExpandIsQuoted) {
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
  EXPECT_EQ(SourceFormatOf(".csv"), "");
  EXPECT_EQ(ImportAdvice("my roads.json", "/g/"),
            "import it first: treemap_graph import 'my roads.json' 'my roads' --dir /g/, then "
            "give --graph 'my roads'");
}

}  // namespace
