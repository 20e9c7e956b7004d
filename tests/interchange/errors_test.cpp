/*
 * Runs treemap_graph as a separate process and checks what it says and leaves behind when it
 * cannot do what was asked. ImportError takes its cases from a table: each row may write an input
 * file, runs one command line, and expects one message, an exit status and no graph saved.
 * ExistingGraph holds tests that start from a graph file, either imported first or written byte by
 * byte, and look at replacing, exporting and showing it. Messages are compared in full, so a
 * change of wording in the program must be made here too.
 */
#include <gtest/gtest.h>

#include "GraphToolRun.h"

namespace {

// One bad input or command line: the file it reads, the arguments after
// those the row names, and what treemap_graph must say and give.
struct BadRun {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string Name;
  // Empty when the row reads no file of its own; Arguments is then the whole command line.
  std::string File;
  std::string Text;
  // With a File, these follow "import FILE out", so the row gives just the options.
  std::string Arguments;
  // The first line of standard error, without the "treemap_graph: " before it.
  std::string Message;
  // 1 for input that cannot be used, 2 for a wrong command line; it also decides whether the usage
  // must follow the message.
  int Status;
  // GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
  friend void PrintTo(const BadRun& run, std::ostream* out) { *out << run.Name; }
};

// Adds no line break, so the line must bring its own.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

class ImportError : public GraphToolTest, public testing::WithParamInterface<BadRun> {};

TEST_P(ImportError, SaysWhatIsWrongWritesNothingAndGivesItsStatus) {
  const BadRun& run = GetParam();
  std::string arguments = run.Arguments;
  if (!run.File.empty()) {
    // Tool runs in the folder where Source writes, so the bare file name works in the command and
    // appears the same way in the message.
    Source(run.File, run.Text);
    arguments = "import " + run.File + " out " + arguments;
  }
  const ProgramResult result = Tool(arguments);
  EXPECT_EQ(result.Status, run.Status);
  const std::vector<std::string> lines = LinesOf(result.Err);
  // Stops here if nothing was printed, since front() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "treemap_graph: " + run.Message);
  // A usage error shows the usage; a data error says its one line.
  if (run.Status == 2) {
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("Usage: treemap_graph")) << result.Err;
  } else {
    EXPECT_EQ(lines.size(), 1u) << result.Err;
  }
  // Counts the .gra files in the graph directory, so an import that saved something before it
  // failed would show.
  EXPECT_EQ(GraphCount(), 0u);
  EXPECT_EQ(result.Out, "");
}

const std::string WeightNear12 = Lines(13, "a,b,1\n") + "a,c,\"12,5\"\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, ImportError,
    testing::Values(
        BadRun{"WeightNotANumber", "roads.csv", WeightNear12, "",
               "roads.csv:14: weight \"12,5\" is not a number", 1},
        BadRun{"WeightBeyondTheRange", "w.csv", "a,b,2e38\n", "",
               "w.csv:1: weight 2e38 is beyond a graph file's range (up to about 1.7e38 either "
               "way)",
               1},
        BadRun{"NanIsNoNumber", "w.csv", "a,b,1\na,c,nan\n", "",
               "w.csv:2: weight \"nan\" is not a number", 1},
        BadRun{"RepeatedArcsBeyondTheRange", "w.json",
               "{\"nodes\": [{\"id\": 1}, {\"id\": 2}], \"links\": [\n"
               "{\"source\": 1, \"target\": 2, \"weight\": 1e38},\n"
               "{\"source\": 1, \"target\": 2, \"weight\": 1e38}]}",
               "",
               "w.json:3: the arcs from \"1\" to \"2\" add up to a weight beyond a graph file's "
               "range (up to about 1.7e38 either way)",
               1},
        BadRun{"JsonNumberBeyondAnyReal", "w.json",
               R"({"nodes": [{"id": "a"}, {"id": "b"}],)"
               "\n"
               R"( "links": [{"source": "a", "target": "b", "weight": 1e999}]})",
               "", "w.json:2: number overflow parsing '1e999'", 1},
        BadRun{"StrayQuote", "q.csv", "a,b\nSaint \"E\",c\n", "",
               "q.csv:2:7: a quote inside a field that does not start with one; quote the whole "
               "field and double the quotes in it",
               1},
        BadRun{"UnknownNodeInAMatrix", "m.csv", ",a,b\na,,1\nc,2,\n", "--format matrix",
               "m.csv:3: unknown node \"c\": every row's node must be named in the first row (an "
               "edge list is --format csv)",
               1},
        BadRun{"DotSyntax", "g.dot", "digraph {\n  a -> b\n  b -> -> c\n}\n", "",
               "g.dot:3: syntax error near '->'", 1},
        BadRun{"DotWeight", "g.dot", "digraph {\n  a -> b\n  b -> c [weight=heavy]\n}\n", "",
               "g.dot:3: weight \"heavy\" is not a number", 1},
        BadRun{"JsonLinkToAnUnknownId", "g.json",
               "{\"nodes\": [{\"id\": \"a\"}, {\"id\": \"b\"}],\n"
               " \"links\": [{\"source\": \"a\", \"target\": \"b\"},\n"
               "            {\"source\": \"b\", \"target\": \"z\"}]}\n",
               "", "g.json:3: link target \"z\" is not the id of a node", 1},
        BadRun{"JsonSyntax", "g.json", "{\"nodes\": [{\"id\": \"a\"},]}", "",
               "g.json:1:24: syntax error while parsing value - unexpected ']'; expected '[', "
               "'{', or a literal",
               1},
        BadRun{"EmptyGraph", "e.csv", "\n\n", "", "e.csv: the graph has no nodes", 1},
        BadRun{"EmptyDot", "e.dot", "digraph {}", "", "e.dot: the graph has no nodes", 1},
        BadRun{"OnlyAHeader", "h.csv", "source,target,weight\n", "",
               "h.csv:1: nothing but a header: the first line names the columns", 1},
        BadRun{"MoreNodesThanAGraphFileHolds", "big.csv", Chain(312), "",
               "big.csv has 312 nodes; a graph file holds at most 80. Use --keep K --around NODE "
               "to keep a part of it.",
               1},
        BadRun{"MoreNodesThanTheSmallFile", "mid.csv", Chain(21), "--nodes 20",
               "mid.csv has 21 nodes; a graph file of --nodes 20 holds at most 20. Use --nodes "
               "80, or --keep K --around NODE to keep a part of it.",
               1},
        BadRun{"AroundAnUnknownNode", "big.csv", Chain(100), "--keep 20 --around n0",
               "big.csv has no node \"n0\"", 1},
        BadRun{"MissingFile", "", "", "import nothere.csv out",
               "nothere.csv: No such file or directory", 1},
        BadRun{"UnknownOption", "g.csv", "a,b\n", "--frob", "unknown option --frob", 2},
        BadRun{"UnknownFormat", "g.csv", "a,b\n", "--format xml",
               "--format takes csv, matrix, dot, json, gml, graphml or adjlist, not xml", 2},
        BadRun{"UnknownExtension", "g.txt", "a,b\n", "",
               "cannot tell the format of g.txt by its name or content; give --format csv (or "
               "matrix or adjlist)",
               2},
        BadRun{"StandardInputWithoutFormat", "", "", "import - out",
               "standard input needs --format; give --format csv (or matrix or adjlist)", 2},
        BadRun{"KeepWithoutAround", "g.csv", "a,b\n", "--keep 5", "--keep and --around go together",
               2},
        BadRun{"KeepBeyondTheFile", "g.csv", "a,b\n", "--keep 30 --around a --nodes 20",
               "--keep takes a number of nodes from 1 to 20, not 30", 2},
        BadRun{"NodesNeither20Nor80", "g.csv", "a,b\n", "--nodes 40",
               "--nodes takes 20 or 80, not 40", 2},
        BadRun{"OptionOfAnotherCommand", "g.csv", "a,b\n", "-o x.csv", "import takes no --output",
               2},
        BadRun{"MissingOperand", "", "", "import g.csv", "import takes 2 operands", 2},
        BadRun{"NoCommand", "", "", "--force", "no command given", 2},
        BadRun{"AmbiguousPrefix", "g.csv", "a,b\n", "--fo csv",
               "ambiguous option --fo (--format, --force)", 2},
        BadRun{"KeepWithALeadingZero", "g.csv", "a,b\n", "--keep 05 --around a",
               "--keep takes a number of nodes from 1 to 80, not 05", 2},
        BadRun{"DirectoryThatDoesNotExist", "g.csv", "a,b\n", "--dir nowhere",
               "the graph directory nowhere/ (from --dir) does not exist", 2}),
    [](const auto& info) { return info.param.Name; });

class ExistingGraph : public GraphToolTest {};

TEST_F(ExistingGraph, IsReplacedOnlyWithForce) {
  const std::string first = Source("first.csv", "a,b,1\n");
  const std::string second = Source("second.csv", "c,d,2\ne,c\n");
  ASSERT_EQ(Tool("import '" + first + "' g").Status, 0);
  // Kept to show that the refused import leaves the file as it was, byte for byte.
  const std::string before = GraphBytes("g");

  const ProgramResult refused = Tool("import '" + second + "' g");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Err,
            "treemap_graph: " + GraphFile("g") + " exists; use --force to replace it\n");
  // Compared inside EXPECT_TRUE so that a failure does not print the binary contents of both
  // files.
  EXPECT_TRUE(GraphBytes("g") == before);

  const ProgramResult forced = Tool("import '" + second + "' g --force");
  EXPECT_EQ(forced.Status, 0) << forced.Err;
  // The second file has the arcs c to d and e to c: three nodes, two arcs, and neither arc runs
  // both ways, which brings the hint about --undirected. The import succeeds all the same.
  EXPECT_EQ(forced.Err, "treemap_graph: saved 3 nodes and 2 arcs in " + GraphFile("g") +
                            "\ntreemap_graph: " + second +
                            ": no arc has its reverse; if each line is an edge both ways, give "
                            "--undirected\n");
  EXPECT_FALSE(GraphBytes("g") == before);
}

TEST_F(ExistingGraph, ThatAFormatCannotCarryIsNotExported) {
  // Two nodes of one name are apart in JSON, not in an edge list.
  ASSERT_EQ(Tool("import - twins --format json",
                 R"({"nodes": [{"id": 1, "name": "Twin"}, {"id": 2, "name": "Twin"}],
                     "links": [{"source": 1, "target": 2}]})")
                .Status,
            0);
  const ProgramResult csv = Tool("export twins -o '" + WorkFile("twins.csv") + "'");
  EXPECT_EQ(csv.Status, 1);
  EXPECT_EQ(csv.Err, "treemap_graph: " + GraphFile("twins") +
                         ": node 1 and node 2 are both named \"Twin\", which the csv edge list "
                         "cannot tell apart; use --format json or dot\n");
  // The refusal must come without leaving an output file, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(WorkFile("twins.csv")));

  const ProgramResult dot = Tool("export twins --format dot");
  EXPECT_EQ(dot.Status, 0) << dot.Err;
  // DOT keeps the twins apart because each node gets an identifier by its number, with the name
  // only as its label. The link gave no weight, and it comes out as 1.
  EXPECT_EQ(dot.Out,
            "digraph \"twins\" {\n  n1 [label=\"Twin\"];\n  n2 [label=\"Twin\"];\n"
            "  n1 -> n2 [weight=1];\n}\n");
}

TEST_F(ExistingGraph, IsNamedByUniquePrefixesOfTheOptions) {
  // The two options share "--for", so one more letter settles each: m for --format, c for --force.
  // The shorter --fo is refused as ambiguous in the table above.
  const ProgramResult result = Tool("import - g --form=json --forc", R"({"nodes": [{"id": "a"}]})");
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "treemap_graph: saved 1 node and 0 arcs in " + GraphFile("g") + "\n");
}

// A count above what the record has room for is refused as the programs
// refuse it.
TEST_F(ExistingGraph, ThatIsDamagedIsRefusedInTheProgramsWords) {
  std::string record(7640, '\0');
  // The first byte of such a real is the exponent plus 129, and the top bits of the fraction are
  // in the last: 0x86 gives 2 to the 5th, 0x48 gives 1 + 72/128, and 32 times 1.5625 is 50. The
  // value is written twice, at bytes 0 and 6; all other bytes stay zero.
  record[0] = record[6] = static_cast<char>(0x86);  // 50 as a 6-byte real
  record[5] = record[11] = 0x48;
  Source("damaged.gra", record);
  // show is given a path here, so the file need not be in the graph directory.
  const ProgramResult result = Tool("show '" + WorkFile("damaged.gra") + "'");
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err, "treemap_graph: The graph file " + WorkFile("damaged.gra") +
                            " is damaged: it says it has 50 nodes, but a file of its size holds "
                            "at most 20.\n");
}

TEST_F(ExistingGraph, ThatCannotBeReadSaysWhy) {
  // These 11 bytes are too few for a record, so the size alone refuses the file, before any node
  // count matters.
  Source("short.gra", "not a graph");
  const ProgramResult result = Tool("show '" + WorkFile("short.gra") + "'");
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err,
            "treemap_graph: " + WorkFile("short.gra") + ": Shorter than a graph record\n");
}

}  // namespace
