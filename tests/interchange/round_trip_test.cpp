/*
 * Imports a graph with the graph tool, exports it in some format, imports that export as a second
 * graph and requires both graph files to be the same byte for byte. This is done for awkward names
 * and weights, for names in several scripts and for the shipped examples. Each step works on the
 * output of the one before, so a failed command ends the test. The last test calls WriteEdgeCsv
 * directly and checks its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "GraphToolRun.h"
#include "grapheditor/graph/GraphFile.h"
#include "interchange/GraphWriters.h"
#include "platform/system/Utf8.h"

namespace {

// Names that each format must quote or escape, and weights that need all
// the digits of the 6-byte real or an exponent.
const char* const TrickyGraph = R"({
  "nodes": [
    {"id": "Saint-Étienne"}, {"id": "a,b"}, {"id": "say \"hi\""}, {"id": " padded "},
    {"id": "back\\slash"}, {"id": "two\nlines"}, {"id": "node"}, {"id": "x -> y; #1"},
    {"id": "<b>bold</b>"}, {"id": "[brackets]"}, {"id": "1e3"}, {"id": "__________________________________________________________________________________________________________________________________________________________________________________________________________________________________________________________________"}
  ],
  "links": [
    {"source": "Saint-Étienne", "target": "a,b", "weight": 95},
    {"source": "Saint-Étienne", "target": "say \"hi\"", "weight": 0.1},
    {"source": "a,b", "target": " padded ", "weight": 2.5},
    {"source": " padded ", "target": " padded ", "weight": 0.3333333333333333},
    {"source": "back\\slash", "target": "two\nlines", "weight": 1e30},
    {"source": "two\nlines", "target": "node", "weight": 3e-30},
    {"source": "node", "target": "Saint-Étienne", "weight": 1.7e38},
    {"source": "x -> y; #1", "target": "<b>bold</b>", "weight": 123456789.123},
    {"source": "[brackets]", "target": "1e3", "weight": 7}
  ]
})";

struct Trip {
  // Used as the value of --format, as the extension of the exported file and in the name of the
  // test.
  std::string Format;
  // The value for --nodes, which is the room in the graph file and not the number of nodes used:
  // the graphs here have 12 and 8.
  int Nodes;
  friend void PrintTo(const Trip& trip, std::ostream* out) {
    *out << trip.Format << " " << trip.Nodes;
  }
};

class RoundTrip : public GraphToolTest, public testing::WithParamInterface<Trip> {};

TEST_P(RoundTrip, ImportOfAnExportGivesTheSameGraphFile) {
  const auto [format, nodes] = GetParam();
  const std::string size = " --nodes " + std::to_string(nodes);
  // This first import already rounds the weights, 0.3333333333333333 among them, to what a graph
  // file holds. The trip that follows therefore starts from stored values and may lose nothing
  // more.
  ASSERT_EQ(Tool("import '" + Source("g.json", TrickyGraph) + "' first" + size).Status, 0);
  // The size depends on --nodes alone, not on the graph. Checking it makes sure that the option
  // took effect before two files of the same layout are compared.
  ASSERT_EQ(GraphBytes("first").size(), nodes == 20 ? 7640u : 59360u);

  const std::string exported = WorkFile("exported." + format);
  const ProgramResult out = Tool("export first --format " + format + " -o '" + exported + "'");
  ASSERT_EQ(out.Status, 0) << out.Err;
  // The same --nodes as for the first import, or the files would differ in layout even with equal
  // graphs.
  const ProgramResult in = Tool("import '" + exported + "' second --format " + format + size);
  ASSERT_EQ(in.Status, 0) << in.Err;
  // Compared inside EXPECT_TRUE so that a failure shows the exported text rather than two binary
  // files.
  EXPECT_TRUE(GraphBytes("first") == GraphBytes("second")) << ReadWhole(exported);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(Trip{"csv", 20}, Trip{"csv", 80}, Trip{"matrix", 20},
                                         Trip{"matrix", 80}, Trip{"dot", 20}, Trip{"dot", 80},
                                         Trip{"json", 20}, Trip{"json", 80}, Trip{"gml", 20},
                                         Trip{"gml", 80}, Trip{"graphml", 20}, Trip{"graphml", 80}),
                         [](const auto& info) {
                           // Gives names such as csv20. GoogleTest accepts only letters, digits
                           // and underscores here, and each name must be unique.
                           return info.param.Format + std::to_string(info.param.Nodes);
                         });

// Names in six scripts, and one of 300 bytes of two-byte letters, which a
// graph file cuts to 254 bytes so that no letter is split.
std::string ScriptsGraph() {
  std::string longName;
  for (int i = 0; i < 150; ++i) longName += "\xC3\xA9";  // é
  // The literal is broken before the d because a hex escape takes in every hex digit that follows:
  // "\xB3d" would be one escape, not a byte and a letter.
  return "Gen\xC3\xA8ve,\xC5\x81\xC3\xB3"
         "d\xC5\xBA,3\n"  // Genève, Łódź
         "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1,\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2,2\n"  // Αθήνα,
                                                                                          // Київ
         "\xD7\x99\xD7\xA8\xD7\x95\xD7\xA9\xD7\x9C\xD7\x99\xD7\x9D,"  // ירושלים
         "\xE6\x9D\xB1\xE4\xBA\xAC,1.5\n"                             // 東京
         "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80," +  // दिल्ली
         longName +
         ",4\n";
}

TEST_P(RoundTrip, NamesInEveryScriptComeBackByteForByte) {
  const auto [format, nodes] = GetParam();
  const std::string size = " --nodes " + std::to_string(nodes);
  ASSERT_EQ(Tool("import '" + Source("g.csv", ScriptsGraph()) + "' first" + size).Status, 0);
  const auto read = ReadGraphFile(GraphFile("first"), nodes);
  ASSERT_TRUE(read);
  const Graph& graph = *read;
  ASSERT_EQ(graph.NodeCount, 8);
  // Names is indexed from 1 here, like the loop below.
  EXPECT_EQ(graph.Names[1].Text(), "Gen\xC3\xA8ve");
  // The long name is the last of the eight nodes. 254 bytes are 127 whole letters of two bytes.
  EXPECT_EQ(graph.Names[8].Length, 254);
  for (int i = 1; i <= graph.NodeCount; ++i) {
    EXPECT_TRUE(IsValidUtf8(graph.Names[static_cast<std::size_t>(i)].Text())) << i;
  }

  const std::string exported = WorkFile("exported." + format);
  const ProgramResult out = Tool("export first --format " + format + " -o '" + exported + "'");
  ASSERT_EQ(out.Status, 0) << out.Err;
  // Checks the export by itself, as an encoding fault that the import undoes would not show in the
  // graph files.
  EXPECT_TRUE(IsValidUtf8(ReadWhole(exported)));
  const ProgramResult in = Tool("import '" + exported + "' second --format " + format + size);
  ASSERT_EQ(in.Status, 0) << in.Err;
  EXPECT_TRUE(GraphBytes("first") == GraphBytes("second")) << ReadWhole(exported);
}

class ShippedRoundTrip : public GraphToolTest {};

TEST_F(ShippedRoundTrip, EveryExampleComesBackByteForByteThroughEveryFormat) {
  for (const char* example :
       {"city_roads", "food_web", "company_email", "module_deps", "airports"}) {
    const std::string name = example;
    std::filesystem::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/" + name + ".gra",
                               GraphFile(name), std::filesystem::copy_options::overwrite_existing);
    for (const char* format : {"csv", "matrix", "dot", "json", "gml", "graphml"}) {
      // Without -o the export arrives in out.Out, which the next command reads as its input
      // through "-".
      const ProgramResult out = Tool("export " + name + " --format " + format);
      ASSERT_EQ(out.Status, 0) << out.Err;
      // "back" is written anew for each format, hence --force. airports alone needs the layout for
      // 80 nodes, or its bytes could not match.
      const ProgramResult in = Tool("import - back --force --format " + std::string(format) +
                                        (name == "airports" ? " --nodes 80" : ""),
                                    out.Out);
      ASSERT_EQ(in.Status, 0) << in.Err;
      EXPECT_TRUE(GraphBytes(name) == GraphBytes("back")) << name << " as " << format;
    }
  }
}

}  // namespace

namespace {

// An edge list whose arcs, read in order, number the nodes one after the
// other is written as its arcs alone; any other names its nodes first, so
// that their numbers come back.
TEST(EdgeCsvWriter, NamesTheNodesFirstOnlyWhereTheArcsWouldNumberThemOtherwise) {
  struct Case {
    std::vector<std::string> Names;
    // Node indexes from 0, as in an EdgeList.
    std::vector<std::pair<int, int>> Arcs;
    bool NodesFirst;
  };
  // In the third case the arcs would meet c before b and number it 2. In the fourth c has no arc
  // and would be lost. Both need the names first, as does a graph without arcs.
  const Case cases[] = {
      {{"a", "b", "c"}, {{0, 1}, {1, 2}, {2, 0}, {1, 1}}, false},
      {{"a", "b", "c"}, {{0, 1}, {2, 1}}, false},
      {{"a", "b", "c"}, {{0, 2}, {1, 2}}, true},
      {{"a", "b", "c"}, {{0, 1}}, true},
      {{"a", "b"}, {}, true},
  };
  for (const Case& c : cases) {
    EdgeList graph;
    graph.Names = c.Names;
    std::string expected = "source,target,weight\n";
    // A name alone on its line is a node without an arc to the CSV reader, so these lines fix the
    // numbers before any arc is read.
    if (c.NodesFirst) {
      for (const std::string& name : c.Names) {
        expected += name;
        expected += '\n';
      }
    }
    for (const auto& [from, to] : c.Arcs) {
      graph.Arcs.push_back({from, to, 2, {}});
      expected += c.Names[static_cast<std::size_t>(from)];
      expected += ',';
      expected += c.Names[static_cast<std::size_t>(to)];
      expected += ",2\n";
    }
    const Result<std::string> text = WriteEdgeCsv(graph);
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(*text, expected);
  }
}

}  // namespace
