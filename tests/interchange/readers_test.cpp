/*
 * Small graph texts go straight to ReadGraphText under the file name "g", and the tests compare
 * what comes back: the node names in number order, the arcs, the notes, or the reason of an error.
 * Links puts the arcs into a form that can be compared and printed, with nodes counted from 1.
 * Read serves the tests whose text must be readable, while the two tables near the end call
 * ReadGraphText themselves, one to pass CsvChoices and one to expect a failure. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "grapheditor/graph/Real48.h"
#include "interchange/GraphFormat.h"
#include "interchange/GraphWriters.h"

namespace {

using Names = std::vector<std::string>;

// An arc as (from, to, weight) with node numbers from 1, for comparing.
struct Link {
  // The position of each end in the expected list of names, so {1, 2, 100} runs from the first
  // name to the second.
  int From, To;
  double Weight;
  // Weights are compared exactly, without a tolerance. The expected ones are small whole numbers
  // or sums of halves, which a double and the 6-byte real both hold exactly; a weight like 0.1 has
  // to pass through RoundToReal48 first, as in the rounding test.
  bool operator==(const Link&) const = default;
  // GoogleTest finds this by argument-dependent lookup and prints a failed comparison as "1->2
  // 100" instead of as the raw bytes of the struct.
  friend void PrintTo(const Link& l, std::ostream* out) {
    *out << l.From << "->" << l.To << " " << l.Weight;
  }
};

// The order of the arcs is kept and not sorted, so a comparison also checks the order in which the
// reader leaves them.
std::vector<Link> Links(const EdgeList& graph) {
  std::vector<Link> links;
  // The arcs of an EdgeList count nodes from 0, hence the + 1 on both ends.
  for (const Arc& arc : graph.Arcs) links.push_back({arc.From + 1, arc.To + 1, arc.Weight});
  return links;
}

// For texts that must be readable. An ASSERT cannot be used in a function that returns a value, so
// a failed read is recorded with ADD_FAILURE and an empty graph goes back; the caller's
// comparisons then run on without touching a result that holds no graph.
EdgeList Read(GraphFormat format, std::string_view text) {
  auto read = ReadGraphText(format, text, "g");
  if (!read) {
    ADD_FAILURE() << read.Error().Reason;
    return {};
  }
  return *read;
}

// The third field of the first line is no number, so that line is a header. Lyon becomes node 1,
// Vienne 2 and Macon 3, and the line with the single field Gap adds node 4 without an arc.
TEST(EdgeCsv, NumbersNodesByFirstAppearanceAndSumsRepeatedArcs) {
  const EdgeList graph = Read(GraphFormat::Csv,
                              "from,to,traffic\n"
                              "Lyon,Vienne,95\n"
                              "Macon,Lyon\n"
                              "Lyon,Vienne,5\n"
                              "Gap\n"
                              "Vienne,Macon,\n");
  // Names are in order of first appearance over all lines, whether as source, as target or alone
  // on a line.
  EXPECT_EQ(graph.Names, (Names{"Lyon", "Vienne", "Macon", "Gap"}));
  // The weight 1 by default, also for an empty field.
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 2, 100}, {3, 1, 1}, {2, 3, 1}}));
  // The second Lyon to Vienne line adds its 5 to the 95 of the first, and the sum of 100 stays in
  // the place of the first arc.
  EXPECT_EQ(graph.Notes,
            (Names{"g: 1 repeated arc was added to the first arc between the same nodes"}));
}

// A header is told from data by its third field: 2 is a number, so a and b are nodes. An empty
// weight does not make a header either, or Lyon and Vienne would be lost as column names.
TEST(EdgeCsv, AFirstLineWithANumberForWeightIsData) {
  EXPECT_EQ(Read(GraphFormat::Csv, "a,b,2\n").Names, (Names{"a", "b"}));
  EXPECT_EQ(Read(GraphFormat::Csv, "Lyon,Vienne,\n").Names, (Names{"Lyon", "Vienne"}));
}

TEST(EdgeCsv, WeightsAreRoundedToTheSixByteReal) {
  const EdgeList graph = Read(GraphFormat::Csv, "a,b,0.1\na,c,1e-60\n");
  // Must be an ASSERT, as the next lines index Arcs[0]. The arc to c is dropped because 1e-60
  // rounds to 0.
  ASSERT_EQ(graph.Arcs.size(), 1u) << "a weight below the smallest 6-byte real is no arc";
  EXPECT_EQ(graph.Arcs[0].Weight, *RoundToReal48(0.1));
  // Shows that rounding changes 0.1 at all; without this the line above would also pass if
  // RoundToReal48 gave its argument back.
  EXPECT_NE(graph.Arcs[0].Weight, 0.1);
}

// A row names the source and a column the target. Row C holds 1.5 under A, which gives 3->1, and
// row A holds 2 under B, which gives 1->2. Empty cells, cells left off the end of a row and the
// absent row B give no arcs, and the arcs follow the order of the rows in the text.
TEST(MatrixCsv, TakesTheFirstRowsOrderAndRowsInAnyOrder) {
  const EdgeList graph = Read(GraphFormat::Matrix,
                              "to:,A,B,C\n"
                              "C,1.5,,\n"
                              "A,,2\n");
  EXPECT_EQ(graph.Names, (Names{"A", "B", "C"}));
  EXPECT_EQ(Links(graph), (std::vector<Link>{{3, 1, 1.5}, {1, 2, 2}}));
}

// The node b is met first and is number 1 under its label Bourg. An edge's label serves as its
// weight when it is a number, so b -> c weighs 2.5, while "ferry" leaves c -> a at 1. The edge
// default of 4 holds only for edges written after it, here c -> b.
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
  // The arcs are not in the order of the text: they are grouped by source number and then by
  // target, so 3->1 comes before 3->2 although c -> a is written first.
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 3, 2.5}, {2, 1, 3}, {3, 1, 4}, {3, 2, 1}}));
  // A label that is no number is passed over without a note.
  EXPECT_TRUE(graph.Notes.empty());
}

// The loop b -- b gives a single arc of weight 1; taken once each way it would add up to 2.
TEST(Dot, AnUndirectedGraphGivesAnArcEachWay) {
  const EdgeList graph = Read(GraphFormat::Dot, "graph { a -- b [weight=2]; b -- b }");
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 2, 2}, {2, 1, 2}, {2, 2, 1}}));
  EXPECT_EQ(graph.Notes, (Names{"g: the graph is undirected: each edge becomes an arc each way"}));
}

// Character references in either case of hex digit, in decimal, and what
// stands for no character, which stays as it was written.
TEST(Gml, LabelsDecodeTheirCharacterReferences) {
  // What the file holds, then the name it must give. D800 is half of a surrogate pair and 110000
  // lies one past the last code point, 10FFFF, so neither is a character. Of the named references,
  // &amp; is decoded and &nbsp; is kept as written.
  const std::pair<const char*, const char*> cases[] = {
      {"&#xAB;&#xab;&#XFF;", "\u00ab\u00ab\u00ff"},
      {"&#x2014;&#8212;", "\u2014\u2014"},
      {"&#x1F600;", "\U0001F600"},
      {"&#xAG;", "&#xAG;"},
      {"&#x;&#;&#0;", "&#x;&#;&#0;"},
      {"&#xD800;&#x110000;", "&#xD800;&#x110000;"},
      {"&nbsp;&amp;", "&nbsp;&"},
  };
  for (const auto& [written, read] : cases) {
    std::string text = "graph [ node [ id 0 label \"";
    text += written;
    text += "\" ] ]";
    EXPECT_EQ(Read(GraphFormat::Gml, text).Names, (Names{read})) << written;
  }
}

// A node is called by its name, or by its id if it has none, and a number used as id becomes its
// text, "2.5". Links refer to ids and not to names, so target 7 finds Seven. The two edges from 7
// to 2.5 differ only in their key and are added up: 1 by default plus 0.5 is 1.5.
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

// The reader takes the lists as they come: arcs before their nodes, the
// direction after both, and keys it does not read passed over whatever
// they hold.
TEST(Json, TakesTheListsInAnyOrderAndPassesOverOtherKeys) {
  // Both keys under which the arcs may stand have to behave alike, so the same text is built once
  // with each.
  for (const std::string arcs : {"links", "edges"}) {
    SCOPED_TRACE(arcs);
    // The lists inside "attrs", "graph" and "extra" use the same key names as the real ones at a
    // deeper level. A reader that matched keys at any depth would take in the nodes z or q.
    std::string text = "{\"";
    text += arcs;
    text += R"(": [{"source": "b", "target": "a", "weight": 2, "attrs": {"nodes": [1, [2]]}}],
    "graph": {"nodes": [{"id": "z"}], "links": []},
    "nodes": [{"id": "a", "extra": [{"id": "q"}]}, {"id": "b", "name": "Bee"}],
    "directed": false})";
    const EdgeList graph = Read(GraphFormat::Json, text);
    EXPECT_EQ(graph.Names, (Names{"a", "Bee"}));
    // The link comes before any node in the text, yet b is node 2, as the numbers follow the list
    // of nodes. The arc back is added although "directed" is the last key.
    EXPECT_EQ(Links(graph), (std::vector<Link>{{2, 1, 2}, {1, 2, 2}}));
  }
}

// Both arcs get the default weight 1. The note speaks of links, where the one for DOT speaks of
// edges.
TEST(Json, UndirectedLinksGiveAnArcEachWay) {
  const EdgeList graph = Read(GraphFormat::Json, R"({"directed": false,
    "nodes": [{"id": "a"}, {"id": "b"}], "links": [{"source": "a", "target": "b"}]})");
  EXPECT_EQ(Links(graph), (std::vector<Link>{{1, 2, 1}, {2, 1, 1}}));
  EXPECT_EQ(graph.Notes, (Names{"g: the graph is undirected: each link becomes an arc each way"}));
}

// The shapes of edge lists and matrices that the common tools write, with
// the options that pick them apart.
TEST(CsvShapes, GiveTheGraphTheirWritersMeant) {
  struct Case {
    // Added to each message, as it is the only thing that tells which row of the table failed.
    const char* Shape;
    GraphFormat Format;
    std::string Text;
    // An empty {} keeps the defaults of CsvChoices, so such a case shows what the reader does when
    // no option is given.
    CsvChoices Choices;
    // In node order. A matrix without names calls its nodes 1, 2 and so on; with NamesInFirstRow
    // the numbers of the first row are names, as in "0,10,20", whose corner cell is ignored.
    Names Nodes;
    // For undirected input the arc back follows its arc directly, and a loop stands once.
    std::vector<Link> Arcs;
    // Compared as a whole, so {} demands that there is no note. A reader that guesses a delimiter,
    // a matrix or a weight attribute says so and names the option that decides otherwise; with the
    // delimiter chosen, the same kind of text gives no note. A 0 in a matrix means no arc and is
    // not mentioned, while an arc of weight 0 in an edge list or in DOT is counted.
    Names Notes;
  };
  // Takes a lambda that changes fields of a default CsvChoices and returns the result, so that a
  // row of the table can set just the options it is about within one expression.
  const auto choose = [](auto set) {
    CsvChoices choices;
    set(choices);
    return choices;
  };
  // Shared by the networkx edge list and the numpy matrix, which are both split at blanks without
  // being told to.
  const std::string blanks =
      "g: the first line has no comma; its fields are read as separated by blanks (--delimiter "
      "chooses otherwise)";
  // Some rows need a second look. "Weight,DST,Src" is a header in any letter case, and its line
  // "3,b,a" numbers a before b, as the source is taken first wherever its column stands. A run of
  // blanks or a tab is one separator, as in "a  b 2.0". The byte order mark must go, or the first
  // Lyon would differ from the second and make a third node. Arcs too light to keep are dropped,
  // but their nodes b and c stay.
  const std::vector<Case> cases{
      {"header without weight",
       GraphFormat::Csv,
       "source,target\nLyon,Vienne\n",
       {},
       Names{"Lyon", "Vienne"},
       {{1, 2, 1}},
       {}},
      {"header in another case and order",
       GraphFormat::Csv,
       "Weight,DST,Src\n3,b,a\n",
       {},
       Names{"a", "b"},
       {{1, 2, 3}},
       {}},
      {"one more attribute column",
       GraphFormat::Csv,
       "source,target,weight,color\na,b,2,red\n",
       {},
       Names{"a", "b"},
       {{1, 2, 2}},
       {}},
      {"from,to and a third column",
       GraphFormat::Csv,
       "from,to,traffic\na,b,5\n",
       {},
       Names{"a", "b"},
       {{1, 2, 5}},
       {}},
      {"byte order mark",
       GraphFormat::Csv,
       "\xEF\xBB\xBFLyon,Vienne\nVienne,Lyon\n",
       {},
       Names{"Lyon", "Vienne"},
       {{1, 2, 1}, {2, 1, 1}},
       {}},
      {"tab-separated",
       GraphFormat::Csv,
       "Le Puy\tLyon\t2\n",
       {},
       Names{"Le Puy", "Lyon"},
       {{1, 2, 2}},
       Names{"g: the first line has no comma; its fields are read as separated by tabs "
             "(--delimiter chooses otherwise)"}},
      {".tsv given as tab",
       GraphFormat::Csv,
       "a\tb\t2\n",
       choose([](CsvChoices& c) { c.Delimiter = CsvDelimiter::Tab; }),
       Names{"a", "b"},
       {{1, 2, 2}},
       {}},
      {"blank-separated, as networkx writes",
       GraphFormat::Csv,
       "a  b 2.0\nb\tc 1\n",
       {},
       Names{"a", "b", "c"},
       {{1, 2, 2}, {2, 3, 1}},
       Names{blanks}},
      {"undirected",
       GraphFormat::Csv,
       "a,b,2\nb,b,1\n",
       choose([](CsvChoices& c) { c.Undirected = true; }),
       Names{"a", "b"},
       {{1, 2, 2}, {2, 1, 2}, {2, 2, 1}},
       {}},
      {"columns by number",
       GraphFormat::Csv,
       "x,a,b,5\n",
       choose([](CsvChoices& c) {
         // Columns count from 1 and are given as text, since the same fields also take a column's
         // name. In "x,a,b,5" this makes a the source, b the target and 5 the weight, and x is
         // ignored.
         c.Source = "2";
         c.Target = "3";
         c.Weight = "4";
       }),
       Names{"a", "b"},
       {{1, 2, 5}},
       {}},
      {"weight column by name",
       GraphFormat::Csv,
       "source,target,kind,w\na,b,x,4\n",
       choose([](CsvChoices& c) { c.Weight = "w"; }),
       Names{"a", "b"},
       {{1, 2, 4}},
       {}},
      {"columns by name in any case, the exact name first",
       GraphFormat::Csv,
       "Km,km,From,To\n1,2,a,b\n",
       choose([](CsvChoices& c) {
         // No column is spelled "from" or "TO", so these find From and To by ignoring case. "km"
         // would fit Km and km alike; the exact spelling wins, and the weight is 2, not 1.
         c.Source = "from";
         c.Target = "TO";
         c.Weight = "km";
       }),
       Names{"a", "b"},
       {{1, 2, 2}},
       {}},
      {"weights of 0 counted",
       GraphFormat::Csv,
       "a,b,1e-60\na,c,0\na,d,1\n",
       {},
       Names{"a", "b", "c", "d"},
       {{1, 4, 1}},
       Names{"g: 2 arcs weigh 0 or less than a graph file holds (about 2.9e-39), and are "
             "left out"}},
      {"matrix without names",
       GraphFormat::Matrix,
       "0,1.5\n2,0\n",
       {},
       Names{"1", "2"},
       {{1, 2, 1.5}, {2, 1, 2}},
       {}},
      {"numpy matrix",
       GraphFormat::Matrix,
       "0.0e+00 1.5e+00\n2.0e+00 0.0e+00\n",
       {},
       Names{"1", "2"},
       {{1, 2, 1.5}, {2, 1, 2}},
       Names{blanks}},
      {"matrix named by a row of numbers",
       GraphFormat::Matrix,
       "0,10,20\n10,0,3\n20,4,0\n",
       choose([](CsvChoices& c) { c.NamesInFirstRow = true; }),
       Names{"10", "20"},
       {{1, 2, 3}, {2, 1, 4}},
       {}},
      {"networkx's edge lists with dictionaries",
       GraphFormat::Csv,
       "a b {'weight': 4}\nb c {}\na c {'color': 'dark red', 'weight': 2.5}\n",
       choose([](CsvChoices& c) { c.Delimiter = CsvDelimiter::Blanks; }),
       Names{"a", "b", "c"},
       {{1, 2, 4}, {2, 3, 1}, {1, 3, 2.5}},
       {}},
      {"--weight names a dictionary's key",
       GraphFormat::Csv,
       "# by hand\na b {'cost': 3, 'weight': 9}\n",
       choose([](CsvChoices& c) {
         // With blanks as delimiter a dictionary still counts as one field, though it has blanks
         // inside. The line that starts with # is skipped.
         c.Delimiter = CsvDelimiter::Blanks;
         // Picks a key inside the dictionary: the arc weighs 3, not the 9 under 'weight'. Without
         // this option 'weight' is read, and an empty {} gives 1, as in the case before.
         c.Weight = "cost";
       }),
       Names{"a", "b"},
       {{1, 2, 3}},
       {}},
      {"pandas' index column",
       GraphFormat::Csv,
       ",source,target,weight\n0,a,b,4\n1,b,c,2\n",
       {},
       Names{"a", "b", "c"},
       {{1, 2, 4}, {2, 3, 2}},
       {}},
      {"columns by number over pandas' index",
       GraphFormat::Csv,
       ",source,target,weight\n0,a,b,4\n1,b,c,2\n",
       choose([](CsvChoices& c) {
         // Choosing columns by number does not turn the header into data: no node is called
         // "source", and the weight is still found in the column named so, giving 4 and 2.
         c.Source = "2";
         c.Target = "3";
       }),
       Names{"a", "b", "c"},
       {{1, 2, 4}, {2, 3, 2}},
       {}},
      {"the weight is never a numbered source or target column",
       GraphFormat::Csv,
       "x,a,b,5\ny,b,c,6\n",
       choose([](CsvChoices& c) {
         // By position the weight would be the third field, but here that is the target. It is
         // taken from the fourth field instead, giving 5 and 6.
         c.Source = "2";
         c.Target = "3";
       }),
       Names{"a", "b", "c"},
       {{1, 2, 5}, {2, 3, 6}},
       {}},
      {"a quoted name with a blank on the first line",
       GraphFormat::Csv,
       "\"Le Puy\"\nLe Puy,Lyon,2\n",
       {},
       Names{"Le Puy", "Lyon"},
       {{1, 2, 2}},
       {}},
      {"numbers in a square, guessed a matrix",
       GraphFormat::Csv,
       "0,1,0,0\n0,0,2,0\n0,0,0,3\n4,0,0,0\n",
       choose([](CsvChoices& c) { c.GuessShape = true; }),
       Names{"1", "2", "3", "4"},
       {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 1, 4}},
       Names{"g: read as a weight matrix of 4 nodes, as its 4 rows hold 4 numbers each (--format "
             "csv reads it as an edge list)"}},
      {"pandas' adjacency, guessed a matrix",
       GraphFormat::Csv,
       ",a,b\na,0.0,4.0\nb,1.5,0.0\n",
       choose([](CsvChoices& c) { c.GuessShape = true; }),
       Names{"a", "b"},
       {{1, 2, 4}, {2, 1, 1.5}},
       Names{"g: read as a weight matrix of 2 nodes, as its 2 rows hold 2 numbers each after a "
             "name (--format csv reads it as an edge list)"}},
      {"an edge list is no matrix for its first lines",
       GraphFormat::Csv,
       "1,2,3,4\n5,6,7,8\n",
       choose([](CsvChoices& c) {
         // Two rows of four numbers make no square, unlike the 4 by 4 case above, and this text
         // stays an edge list. Its numbers are names, so the second line is an arc from "5" to
         // "6", which are nodes 3 and 4, with the weight 8 of the fourth column.
         c.GuessShape = true;
         c.Source = "1";
         c.Target = "2";
         c.Weight = "4";
       }),
       Names{"1", "2", "5", "6"},
       {{1, 2, 4}, {3, 4, 8}},
       {}},
      {"adjacency list",
       GraphFormat::Adjlist,
       "#/usr/bin/python3\n# comment\na b c\nb c # note\nd\n",
       {},
       Names{"a", "b", "c", "d"},
       {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}},
       {}},
      {"adjacency list after a byte order mark",
       GraphFormat::Adjlist,
       "\xEF\xBB\xBF"
       "a b\n",
       {},
       Names{"a", "b"},
       {{1, 2, 1}},
       {}},
      {"GML with entities",
       GraphFormat::Gml,
       "graph [\n  directed 1\n  node [\n    id 0\n    label \"Saint-&#201;tienne &amp; co\"\n  ]\n"
       "  node [ id 1 label \"Lyon\" ]\n  edge [ source 0 target 1 weight 2.5 ]\n]\n",
       {},
       Names{"Saint-\xC3\x89tienne & co", "Lyon"},
       {{1, 2, 2.5}},
       {}},
      {"GML undirected, weighed by its first numeric attribute",
       GraphFormat::Gml,
       "Creator \"hand\"\ngraph [ node [ id 1 name \"a\" ] node [ id 2 ]\n"
       "  edge [ source 1 target 2 kind \"road\" traffic 7 ] ]",
       {},
       Names{"a", "2"},
       {{1, 2, 7}, {2, 1, 7}},
       Names{"g: the arcs weigh their edge attribute \"traffic\", the first that is a number "
             "(--weight chooses another)",
             "g: the graph is undirected: each edge becomes an arc each way"}},
      {"GraphML with labels and a default weight",
       GraphFormat::GraphMl,
       "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
       "<key id=\"d0\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n"
       "<key id=\"d1\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\">"
       "<default>2</default></key>\n<graph edgedefault=\"directed\">\n"
       "<node id=\"n0\"><data key=\"d0\">Lyon</data></node><node id=\"n1\"/>\n"
       "<edge source=\"n0\" target=\"n1\"/>\n"
       "<edge source=\"n1\" target=\"n0\"><data key=\"d1\">0.5</data></edge>\n"
       "</graph></graphml>\n",
       {},
       Names{"Lyon", "n1"},
       {{1, 2, 2}, {2, 1, 0.5}},
       {}},
      {"DOT in Latin-1",
       GraphFormat::Dot,
       "digraph { charset=latin1; \"St\xE9phane\" -> b }",
       {},
       Names{"St\xC3\xA9phane", "b"},
       {{1, 2, 1}},
       {}},
      {"DOT weight 0 counted",
       GraphFormat::Dot,
       "digraph { a -> b [weight=\"0\"]; a -> c }",
       {},
       Names{"a", "b", "c"},
       {{1, 3, 1}},
       Names{"g: 1 arc weighs 0 or less than a graph file holds (about 2.9e-39), and is left "
             "out"}},
  };
  for (const Case& c : cases) {
    auto read = ReadGraphText(c.Format, c.Text, "g", c.Choices);
    // Ends the whole test at the first text that cannot be read, because the lines below use the
    // graph. The message, and with it Error(), is evaluated only when the read has failed.
    ASSERT_TRUE(read.Ok()) << c.Shape << ": " << read.Error().Reason;
    EXPECT_EQ(read->Names, c.Nodes) << c.Shape;
    // The arcs of the GraphML case weigh 2 from the default of its key and 0.5 from their own
    // data. In the undirected GML case "kind" is text, so the weight comes from "traffic", 7 each
    // way.
    EXPECT_EQ(Links(*read), c.Arcs) << c.Shape;
    EXPECT_EQ(read->Notes, c.Notes) << c.Shape;
  }
}

// Each text has one fault, and the message has to say where it is.
TEST(Readers, PlaceTheirFailures) {
  struct Case {
    GraphFormat Format;
    // A std::string, so that a text can hold a NUL byte or be built with a given length.
    std::string Text;
    // Begins with the file and, where known, the line and column, both counted from 1. A fault of
    // the graph as a whole, such as a second DOT graph, has only the "g:".
    std::string Message;
  };
  const std::vector<Case> cases{
      {GraphFormat::Csv, "a,b\nb,c,d,e\n",
       "g:2: 4 fields; a line holds source,target[,weight] (a weight matrix is --format "
       "matrix)"},
      {GraphFormat::Csv, "a,b\n,c\n", "g:2: a node name is empty"},
      {GraphFormat::Csv, "a,b\nLyon,,5\n", "g:2: a node name is empty"},
      {GraphFormat::Csv, "a,b,1\na,c,-3\n",
       "g:2: weight \"-3\" is negative; a weight is 0 or more"},
      {GraphFormat::Csv, "a;b;1\nb;c;2,5\n", "g:2: weight \"2,5\" is not a number"},
      {GraphFormat::Csv, "a,b\nc;d\n",
       "g:2: \"c;d\" would be one node's name, but it holds a ';': give --delimiter ';' for "
       "such a list, or quote the name"},
      {GraphFormat::Csv, "a,b,1\na,c,\"1\x1b[2J\n\"\n",
       "g:2: weight \"1\\x1B[2J\\x0A\" is not a number"},
      {GraphFormat::Csv, "a,b," + std::string(100000, '7') + "\n",
       "g:1: weight 7777777777777777777777777777777777777777... is beyond a graph file's range "
       "(up to about 1.7e38 either way)"},
      {GraphFormat::Csv, "source,target,weight\n",
       "g:1: nothing but a header: the first line names the columns"},
      {GraphFormat::Matrix, "0,1\n1,0\n1,1\n", "g:3: row 3 of a matrix of 2 columns without names"},
      {GraphFormat::Dot, "digraph {\n a -> b;\n c -> a [weight=\"-1\"]\n}",
       "g:3: weight \"-1\" is negative; a weight is 0 or more"},
      {GraphFormat::Dot, "digraph { a -> b }\n" + std::string(60, 'x'),
       "g:2: syntax error near 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
      {GraphFormat::Json,
       "{\"nodes\": [{\"id\": 1}],\n \"links\": [{\"source\": 1, \"target\": 1,\n "
       "\"weight\": -2}]}",
       "g:3: weight \"-2\" is negative; a weight is 0 or more"},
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
      {GraphFormat::Json, "{\"nodes\": [{\"id\": 1},\n {\"id\": \"\"}]}",
       "g:2: a node name is empty"},
      {GraphFormat::Json, "{\"nodes\": [{\"id\": 1,\n \"name\": \"\"}]}",
       "g:2: a node name is empty"},
      {GraphFormat::Json,
       "{\"links\": [{\"source\": 1,\n \"target\": 2}],\n\"nodes\": [{\"id\": 1}]}",
       "g:2: link target \"2\" is not the id of a node"},
      {GraphFormat::Json, "{\"nodes\": [{\"id\": [1]}],\n \"directed\": 1}",
       "g: \"directed\" is not true or false"},
      {GraphFormat::Json, "{\"nodes\": [{\"id\": 1}], \"edges\": {}}",
       "g: \"edges\" is not a list"},
      {GraphFormat::Json, "{\"nodes\": [{\"id\": 1}], \"links\": [], \"edges\": []}",
       "g: both \"links\" and \"edges\": give the arcs in one list"},
      {GraphFormat::Json,
       "{\"nodes\": [{\"id\": 1}],\n \"links\": [{\"source\": 1, \"target\": 1,\n "
       "\"weight\": \"12\"}]}",
       "g:3: weight \"12\" is not a number"},
      {GraphFormat::Json, "{\"nodes\": [\n{\"id\": tru}]}",
       "g:2:11: syntax error while parsing value - invalid literal; last read: '\"id\": tru}'"},
      {GraphFormat::Json, std::string(100, '['), "g:1:65: nested more than 64 levels deep"},
      {GraphFormat::Dot, "digraph {\n a -> \"\"\n}", "g:2: a node name is empty"},
      {GraphFormat::Gml, "graph [\n node [ id 0 label \"\" ]\n]", "g:2: a node name is empty"},
      {GraphFormat::GraphMl, "<graphml>\n<graph>\n<node id=\"\"/>\n</graph></graphml>",
       "g:3: a node name is empty"},
      {GraphFormat::Gml, "graph [\n node [ id 0 ]\n edge [ source 0\n target 1 ]\n]",
       "g:4: the target \"1\" is no node's id"},
      {GraphFormat::Gml, "graph [\n node [ label \"a ]\n]",
       "g:2: the string that starts here is not closed"},
      {GraphFormat::Gml, "graph [\n node [ id 0 ]\n",
       "g:1: the list of \"graph\" that starts here is not closed"},
      {GraphFormat::GraphMl, "<?xml version=\"1.0\"?>\n<gexf/>",
       "g:2: XML without a graphml element; it is no GraphML"},
      {GraphFormat::GraphMl, "<graphml><graph><hyperedge/></graph></graphml>",
       "g:1: a hyperedge, which no arc can stand for"},
      {GraphFormat::Csv, "a b {'weight' 4}\n",
       "g:1: \"{'weight' 4}\" is not a dictionary of the edge's attributes, {'weight': 4}"},
  };
  for (const Case& c : cases) {
    // No choices are passed, so delimiters are guessed here: the first line "a;b;1" makes "2,5" a
    // single field.
    auto read = ReadGraphText(c.Format, c.Text, "g");
    // A text that is read after all ends the test, since there would be no error to compare.
    ASSERT_FALSE(read.Ok()) << c.Message;
    // The full text is compared, so a change of wording in a reader has to be made in the table
    // too.
    EXPECT_EQ(read.Error().Reason, c.Message);
  }
}

}  // namespace
