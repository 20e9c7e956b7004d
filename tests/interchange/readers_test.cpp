#include <gtest/gtest.h>

#include "grapheditor/Real48.h"
#include "interchange/GraphFormat.h"

namespace {

using Names = std::vector<std::string>;

// An arc as (from, to, weight) with node numbers from 1, for comparing.
struct Link {
  int From, To;
  double Weight;
  bool operator==(const Link&) const = default;
  friend void PrintTo(const Link& l, std::ostream* out) {
    *out << l.From << "->" << l.To << " " << l.Weight;
  }
};

std::vector<Link> Links(const EdgeList& graph) {
  std::vector<Link> links;
  for (const Arc& arc : graph.Arcs) links.push_back({arc.From + 1, arc.To + 1, arc.Weight});
  return links;
}

EdgeList Read(GraphFormat format, std::string_view text) {
  auto read = ReadGraphText(format, text, "g");
  if (!read) {
    ADD_FAILURE() << read.Error().Reason;
    return {};
  }
  return *read;
}

TEST(EdgeCsv, NumbersNodesByFirstAppearanceAndSumsRepeatedArcs) {
  const EdgeList graph = Read(GraphFormat::Csv,
                              "from,to,traffic\n"
                              "Lyon,Vienne,95\n"
                              "Macon,Lyon\n"
                              "Lyon,Vienne,5\n"
                              "Gap\n"
                              "Vienne,Macon,\n"
                              "Macon,Lyon,-1\n");
  EXPECT_EQ(graph.Names, (Names{"Lyon", "Vienne", "Macon", "Gap"}));
  // The weight 1 by default, also for an empty field; Macon to Lyon comes to 0.
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 2, 100}, {2, 3, 1}}));
  EXPECT_EQ(graph.Notes,
            (Names{"g: 2 repeated arcs were added to the first arc between the same nodes"}));
}

TEST(EdgeCsv, AFirstLineWithANumberForWeightIsData) {
  EXPECT_EQ(Read(GraphFormat::Csv, "a,b,2\n").Names, (Names{"a", "b"}));
  EXPECT_EQ(Read(GraphFormat::Csv, "source,target\n").Names, (Names{"source", "target"}));
}

TEST(EdgeCsv, WeightsAreRoundedToTheSixByteReal) {
  const EdgeList graph = Read(GraphFormat::Csv, "a,b,0.1\na,c,1e-60\n");
  ASSERT_EQ(graph.Arcs.size(), 1u) << "a weight below the smallest 6-byte real is no arc";
  EXPECT_EQ(graph.Arcs[0].Weight, *RoundToReal48(0.1));
  EXPECT_NE(graph.Arcs[0].Weight, 0.1);
}

TEST(MatrixCsv, TakesTheFirstRowsOrderAndRowsInAnyOrder) {
  const EdgeList graph = Read(GraphFormat::Matrix,
                              "to:,A,B,C\n"
                              "C,1.5,,\n"
                              "A,,2\n");
  EXPECT_EQ(graph.Names, (Names{"A", "B", "C"}));
  EXPECT_EQ(Links(graph), (std::vector<Link>{{3, 1, 1.5}, {1, 2, 2}}));
}

TEST(Dot, TakesLabelsWeightsAndNumericLabels) {
  const EdgeList graph = Read(GraphFormat::Dot,
                              "digraph roads {\n"
                              "  b [label=\"Bourg\"];\n"
                              "  a -> b [weight=3];\n"
                              "  b -> c [label=\"2.5\"];\n"
                              "  c -> a [label=\"ferry\"];\n"
                              "  edge [weight=4]; c -> b;\n"
                              "}\n");
  EXPECT_EQ(graph.Names, (Names{"Bourg", "a", "c"}));
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 3, 2.5}, {2, 1, 3}, {3, 1, 4}, {3, 2, 1}}));
  EXPECT_TRUE(graph.Notes.empty());
}

TEST(Dot, AnUndirectedGraphGivesAnArcEachWay) {
  const EdgeList graph = Read(GraphFormat::Dot, "graph { a -- b [weight=2]; b -- b }");
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 2, 2}, {2, 1, 2}, {2, 2, 1}}));
  EXPECT_EQ(graph.Notes, (Names{"g: the graph is undirected: each edge becomes an arc each way"}));
}

TEST(Json, TakesNodeListOrderNamesAndEitherListOfArcs) {
  const EdgeList graph = Read(GraphFormat::Json, R"({
    "nodes": [{"id": 7, "name": "Seven"}, {"id": "x"}, {"id": 2.5}],
    "edges": [{"source": "x", "target": 7, "weight": 4},
              {"source": 7, "target": 2.5, "key": 0},
              {"source": 7, "target": 2.5, "key": 1, "weight": 0.5}]
  })");
  EXPECT_EQ(graph.Names, (Names{"Seven", "x", "2.5"}));
  EXPECT_EQ(Links(graph), (std::vector<Link>{{2, 1, 4}, {1, 3, 1.5}}));
}

TEST(Json, UndirectedLinksGiveAnArcEachWay) {
  const EdgeList graph = Read(GraphFormat::Json, R"({"directed": false,
    "nodes": [{"id": "a"}, {"id": "b"}], "links": [{"source": "a", "target": "b"}]})");
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 2, 1}, {2, 1, 1}}));
  EXPECT_EQ(graph.Notes, (Names{"g: the graph is undirected: each link becomes an arc each way"}));
}

TEST(Readers, PlaceTheirFailures) {
  struct Case {
    GraphFormat Format;
    std::string Text;
    std::string Message;
  };
  const std::vector<Case> cases{
      {GraphFormat::Csv, "a,b\nb,c,d,e\n", "g:2: 4 fields; a line holds source,target[,weight]"},
      {GraphFormat::Csv, "a,b\n,c\n", "g:2: a node name is empty"},
      {GraphFormat::Csv, "a,b,1e38\na,b,1e38\n",
       "g:2: the arcs from \"a\" to \"b\" add up to a weight beyond a graph file's range "
       "(up to about 1.7e38 either way)"},
      {GraphFormat::Matrix, ",a,a\n", "g:1: node \"a\" appears twice in the first row"},
      {GraphFormat::Matrix, ",a,b\na,1\nb\na,2\n",
       "g:4: a second row for node \"a\" (the first is on line 2)"},
      {GraphFormat::Matrix, ",a\na,1,2\n", "g:2: 3 cells, more than the 2 of the first row"},
      {GraphFormat::Matrix, ",a,b\n\nb,,x\n",
       "g:3: weight \"x\" is not a number (column of \"b\")"},
      {GraphFormat::Dot, "digraph {\n a -> b;\n c -> a [weight=\"1e40\"]\n}",
       "g:3: weight 1e40 is beyond a graph file's range (up to about 1.7e38 either way)"},
      {GraphFormat::Dot, "digraph {\n a -- b\n}", "g:2: syntax error near '--'"},
      {GraphFormat::Dot, std::string("digraph { a\0 }", 15),
       "g:1:12: a NUL byte, which DOT text cannot hold"},
      {GraphFormat::Dot, "digraph { a }\n\"",
       "g:2: the quoted string that starts here is not closed"},
      {GraphFormat::Dot, "digraph {\n a # \"in a comment\n b /* open",
       "g:3: the comment that starts here is not closed"},
      {GraphFormat::Dot, "digraph { a -> <b<i>c</i>\n }",
       "g:1: the HTML string that starts here is not closed"},
      {GraphFormat::Dot, "digraph { a -> \"%3\" }",
       "g: a node id starts with %, which DOT keeps for nodes without a name; give the node "
       "a label or another id"},
      {GraphFormat::Dot, "digraph { a }\ndigraph { b }",
       "g: more than one graph; a file holds one"},
      {GraphFormat::Json, "[1, 2]",
       "g: no \"nodes\" list: node-link JSON is an object with "
       "\"nodes\" and \"links\""},
      {GraphFormat::Json, "{\"nodes\": [{\"id\": 1},\n {\"name\": \"x\"}]}",
       "g:2: a node without an \"id\""},
      {GraphFormat::Json, "{\"nodes\": [{\"id\": 1}, {\"id\": 1}]}",
       "g:1: node id \"1\" appears twice"},
      {GraphFormat::Json,
       "{\"nodes\": [{\"id\": 1}],\n \"links\": [{\"source\": 1, \"target\": 1,\n "
       "\"weight\": \"12\"}]}",
       "g:3: weight \"12\" is not a number"},
      {GraphFormat::Json, "{\"nodes\": [\n{\"id\": tru}]}",
       "g:2:11: syntax error while parsing value - invalid literal; last read: '\"id\": tru}'"},
      {GraphFormat::Json, std::string(100, '['), "g:1:65: nested more than 64 levels deep"},
  };
  for (const Case& c : cases) {
    auto read = ReadGraphText(c.Format, c.Text, "g");
    ASSERT_FALSE(read.Ok()) << c.Message;
    EXPECT_EQ(read.Error().Reason, c.Message);
  }
}

}  // namespace
