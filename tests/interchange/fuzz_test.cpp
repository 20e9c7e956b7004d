#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "grapheditor/Real48.h"
#include "interchange/GraphFormat.h"

namespace {

// A seeded mutation loop over each reader: random bytes, and valid texts
// with bytes changed, tokens put in, pieces cut out or repeated. Whatever
// a reader makes of it, it must fail with a placed message or give a graph
// whose arcs join its nodes with weights a graph file holds; the writer of
// the format must give that graph back; and the next text must read as if
// it were the first.
constexpr int Rounds = 8000;

struct Seed {
  GraphFormat Format;
  std::string Text;
  friend void PrintTo(const Seed& seed, std::ostream* out) { *out << FormatName(seed.Format); }
};

const std::vector<Seed>& Seeds() {
  static const std::vector<Seed> seeds{
      {GraphFormat::Csv,
       "source,target,weight\nLyon,Vienne,95\n\"Saint \"\"E\"\"\",\"a,b\",-2.5\nGap\n"
       "Lyon,Vienne,1e3\n\"two\nlines\",Lyon,\n"},
      {GraphFormat::Matrix, ",A,\"B,C\",D\nA,,1.5,\nD,2,,0.1\n\"B,C\",,,7\n"},
      {GraphFormat::Dot,
       "digraph g {\n  b [label=\"Bourg\"];\n  a -> b [weight=3];\n  b -> c [label=\"2.5\"];\n"
       "  subgraph s { c -> a; edge [weight=4]; c -> b }\n  /* note */ \"x\\\"y\" -> a\n}\n"},
      {GraphFormat::Json,
       "{\"directed\": true, \"nodes\": [{\"id\": 7, \"name\": \"Seven\"}, {\"id\": \"x\"},"
       " {\"id\": 2.5}],\n \"links\": [{\"source\": \"x\", \"target\": 7, \"weight\": 4},"
       " {\"source\": 7, \"target\": 2.5}]}\n"},
  };
  return seeds;
}

const std::vector<std::string> Tokens{
    "\"", ",", "\n",     "\r",   "\0",    "{",    "}",      "[",      "]",        "->",    "--",
    ";",  "=", "weight", "1e39", "nan",   "-0",   "1e-400", "\\",     "\xC3\xA9", "\xFF",  "/*",
    "//", "#", "<",      ">",    "label", "null", ":",      "\"id\"", "graph",    "strict"};

std::string Mutated(std::string text, std::mt19937& random) {
  const auto at = [&](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size)(random);
  };
  const int changes = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < changes; ++i) {
    switch (random() % 5) {
      case 0:
        if (!text.empty()) text[at(text.size() - 1)] = static_cast<char>(random());
        break;
      case 1:
        text.insert(at(text.size()), Tokens[random() % Tokens.size()]);
        break;
      case 2: {
        const std::size_t start = at(text.size());
        text.erase(start, at(text.size() - start));
        break;
      }
      case 3: {
        const std::size_t start = at(text.size());
        const std::string piece =
            text.substr(start, at(std::min<std::size_t>(text.size() - start, 40)));
        text.insert(at(text.size()), piece);
        break;
      }
      default:
        text.resize(at(text.size()));
    }
  }
  return text;
}

std::vector<std::tuple<int, int, double>> SortedArcs(const EdgeList& graph) {
  std::vector<std::tuple<int, int, double>> arcs;
  for (const Arc& arc : graph.Arcs) arcs.emplace_back(arc.From, arc.To, arc.Weight);
  std::sort(arcs.begin(), arcs.end());
  return arcs;
}

// Checks one text; gives whether the reader took it.
bool Check(GraphFormat format, const std::string& text) {
  auto read = ReadGraphText(format, text, "f");
  if (!read) {
    EXPECT_TRUE(read.Error().Reason.starts_with("f")) << read.Error().Reason;
    return false;
  }
  const EdgeList& graph = *read;
  const int count = static_cast<int>(graph.Names.size());
  for (const Arc& arc : graph.Arcs) {
    EXPECT_TRUE(arc.From >= 0 && arc.From < count && arc.To >= 0 && arc.To < count);
    EXPECT_TRUE(arc.Weight != 0 && RoundToReal48(arc.Weight) == arc.Weight) << arc.Weight;
  }
  auto written = WriteGraphText(format, graph, "f");
  if (written) {
    const std::string* again = &*written;
    auto reread = ReadGraphText(format, *again, "f");
    if (!reread) {
      ADD_FAILURE() << reread.Error().Reason << "\nwritten:\n" << *again << "\nfrom:\n" << text;
      return true;
    }
    const EdgeList& back = *reread;
    EXPECT_EQ(back.Names, graph.Names) << *again;
    EXPECT_EQ(SortedArcs(back), SortedArcs(graph)) << *again;
  }
  return true;
}

class ReaderFuzz : public testing::TestWithParam<Seed> {};

TEST_P(ReaderFuzz, NeitherBreaksOnBadInputNorLosesWhatItTook) {
  const Seed& seed = GetParam();
  std::mt19937 random(20251222u + static_cast<unsigned>(seed.Format));
  ASSERT_TRUE(Check(seed.Format, seed.Text));
  const EdgeList first = *ReadGraphText(seed.Format, seed.Text, "f");
  std::vector<std::string> taken{seed.Text};
  for (int round = 0; round < Rounds && !HasFailure(); ++round) {
    std::string text;
    if (round % 10 == 0) {
      text.resize(random() % 200);
      for (char& c : text) c = static_cast<char>(random());
    } else {
      text = Mutated(taken[random() % taken.size()], random);
    }
    if (Check(seed.Format, text) && taken.size() < 200) taken.push_back(text);
    // The library behind the DOT reader keeps state between texts; a text
    // must leave none that changes how the next one reads.
    auto again = ReadGraphText(seed.Format, seed.Text, "f");
    ASSERT_TRUE(again.Ok()) << "after:\n" << text;
    EXPECT_EQ(again->Names, first.Names) << "after:\n" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ReaderFuzz, testing::ValuesIn(Seeds()), [](const auto& info) {
  return std::string(FormatName(info.param.Format));
});

}  // namespace
