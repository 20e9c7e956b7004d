#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "interchange/GraphFormat.h"
#include "interchange/KeepAround.h"
#include "interchange/LargeEdgeList.h"
#include "interchange/NameTable.h"
#include "interchange/TextFiles.h"

namespace {

// A file of the test's own, removed at the end.
class SourceFile {
 public:
  explicit SourceFile(const std::string& text) {
    path_ = (std::filesystem::temp_directory_path() / "large-list-XXXXXX").string();
    const int made = mkstemp(path_.data());
    EXPECT_GE(made, 0);
    close(made);
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~SourceFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// An edge list that holds what adding up and keeping must get right:
// repeated arcs, arcs that round to 0, weights that a graph file rounds,
// equal weights, loops, lone names and nodes that nothing reaches.
std::string RandomList(unsigned seed, int nodes, int lines) {
  std::mt19937 random(seed);
  const auto pick = [&](int most) {
    return static_cast<int>(random() % static_cast<unsigned>(most));
  };
  const char* weights[] = {"1", "2", "2", "3", "0", "1e-40", "0.1", "7.25", "", "1e6"};
  std::string text = "source,target,weight\n";
  for (int i = 0; i < lines; ++i) {
    const int from = pick(nodes);
    // Most arcs lead to a near node, so that the kept part grows far.
    const int to = pick(4) == 0 ? pick(nodes) : (from + 1 + pick(5)) % nodes;
    text += 'n';
    text += std::to_string(from);
    if (pick(40) == 0) {
      text += "\n";
      continue;
    }
    text += ",n";
    text += std::to_string(pick(30) == 0 ? from : to);
    text += ',';
    text += weights[pick(10)];
    text += '\n';
  }
  return text;
}

void ExpectSameKept(const std::string& text, const CsvChoices& choices, int keep, int around) {
  const SourceFile file(text);
  const SourceFormat format{GraphFormat::Csv, std::nullopt};
  const Result<EdgeList> whole = ReadGraphSource(format, file.Path(), "t.csv", choices);
  Result<LargeEdgeList> large = ReadLargeEdgeList(format, file.Path(), "t.csv", choices);
  ASSERT_TRUE(whole.Ok() && large.Ok());
  ASSERT_EQ(large->Names.Count(), whole->Names.size());
  const KeptPart expected = KeepAround(*whole, keep, around);
  const Result<KeptPart> kept = KeepAroundInList(*large, "t.csv", keep, around);
  ASSERT_TRUE(kept.Ok()) << kept.Error().Reason;
  EXPECT_EQ(kept->Graph.Names, expected.Graph.Names);
  ASSERT_EQ(kept->Graph.Arcs.size(), expected.Graph.Arcs.size());
  for (std::size_t i = 0; i < expected.Graph.Arcs.size(); ++i) {
    const Arc& got = kept->Graph.Arcs[i];
    const Arc& want = expected.Graph.Arcs[i];
    EXPECT_EQ(got.From, want.From) << i;
    EXPECT_EQ(got.To, want.To) << i;
    EXPECT_EQ(got.Weight, want.Weight) << i;
    EXPECT_EQ(got.Place.Line, want.Place.Line) << i;
  }
  EXPECT_EQ(kept->ArcsLeftOut, expected.ArcsLeftOut);
  // Added in another order: the same to the digits that are shown.
  EXPECT_NEAR(kept->WeightLeftOut, expected.WeightLeftOut, 1e-12 * expected.WeightLeftOut);
  // The reader's notes, then those of adding up, as one reading gives them.
  std::vector<std::string> notes = large->Notes;
  notes.insert(notes.end(), kept->Graph.Notes.begin(), kept->Graph.Notes.end());
  EXPECT_EQ(notes, whole->Notes);
}

TEST(LargeEdgeList, KeepsWhatKeepAroundKeepsOfTheWholeGraph) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    for (const bool undirected : {false, true}) {
      CsvChoices choices;
      choices.Undirected = undirected;
      const std::string text = RandomList(seed, 300, 2000);
      for (const auto& [keep, around] : {std::pair{1, 0}, {5, 3}, {80, 7}, {300, 1}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (undirected ? " undirected" : "") +
                     ", keep " + std::to_string(keep) + " around " + std::to_string(around));
        ExpectSameKept(text, choices, keep, around);
      }
    }
  }
}

// A node with more arcs than are added up at once: its bucket is added up
// in parts, by the arcs' targets, and still gives each arc once.
TEST(LargeEdgeList, AddsUpTheArcsOfANodeWithVeryManyInParts) {
  std::string text = "hub,n0,5\n";
  for (int i = 0; i < 75000; ++i) {
    text += "hub,n";
    text += std::to_string(i % 70000);
    text += ',';
    text += std::to_string(1 + i % 7);
    text += '\n';
  }
  text += "n3,hub,9\nn3,x,9\n";
  ExpectSameKept(text, {}, 4, 0);
}

TEST(LargeEdgeList, FailsAsMergeArcsForASumBeyondTheRange) {
  const SourceFile file("a,b,1e38\nb,c,1\na,b,1e38\n");
  Result<LargeEdgeList> large =
      ReadLargeEdgeList({GraphFormat::Csv, std::nullopt}, file.Path(), "t.csv", {});
  ASSERT_TRUE(large.Ok());
  const Result<KeptPart> kept = KeepAroundInList(*large, "t.csv", 2, 0);
  ASSERT_FALSE(kept.Ok());
  const Result<EdgeList> whole =
      ReadGraphSource({GraphFormat::Csv, std::nullopt}, file.Path(), "t.csv", {});
  ASSERT_FALSE(whole.Ok());
  EXPECT_EQ(kept.Error().Reason, whole.Error().Reason);
}

// Only an edge list is read without being held: a source of another
// format is as large as ever, and a file beyond the larger limit is refused
// from its size before it is read.
TEST(LargeEdgeList, RefusesOtherFormatsAndFilesBeyondItsLimit) {
  const SourceFile json("{\"nodes\": [], \"links\": []}\n");
  const Result<LargeEdgeList> other =
      ReadLargeEdgeList({std::nullopt, GraphFormat::Csv}, json.Path(), "g.csv", {});
  ASSERT_FALSE(other.Ok());
  EXPECT_EQ(other.Error().Reason, "g.csv: larger than 64 MiB, more than a graph is read from");
  const SourceFile huge("a,b,1\n");
  ASSERT_EQ(truncate(huge.Path().c_str(), static_cast<off_t>(MaxKeptSourceBytes) + 1), 0);
  const Result<LargeEdgeList> beyond =
      ReadLargeEdgeList({GraphFormat::Csv, std::nullopt}, huge.Path(), "g.csv", {});
  ASSERT_FALSE(beyond.Ok());
  EXPECT_EQ(
      beyond.Error().Reason,
      huge.Path() + ": larger than 1024 MiB, more than a graph is read from to keep a part of it");
}

// Names of every length, across many blocks, one longer than a block.
TEST(NameTable, FindsEveryNameAndGivesThemInTheirOrder) {
  NameTable table;
  std::vector<std::string> names;
  for (int i = 0; i < 300000; ++i) {
    names.emplace_back(static_cast<std::size_t>(i % 200), 'x');
    names.back() += std::to_string(i);
  }
  names.insert(names.begin() + 1000, std::string(std::size_t{5} << 20, 'L'));
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(table.Named(names[i]), static_cast<int>(i));
  }
  EXPECT_EQ(table.Named(names[1000]), 1000);
  EXPECT_EQ(table.Find("y"), -1);
  std::vector<std::string_view> batch{names[5], "new", names[7], "new"};
  std::vector<int> nodes(batch.size());
  ASSERT_TRUE(table.NamedAll(batch, nodes));
  const int added = static_cast<int>(names.size());
  EXPECT_EQ(nodes, (std::vector<int>{5, added, 7, added}));
  names.push_back("new");
  std::size_t seen = 0;
  bool inOrder = true;
  table.ForEach([&](int node, std::string_view name) {
    inOrder = inOrder && node == static_cast<int>(seen) && name == names[seen];
    ++seen;
  });
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(seen, names.size());
  EXPECT_EQ(table.Count(), names.size());
}

}  // namespace
