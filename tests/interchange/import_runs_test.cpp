/*
 * Tests importing from both ends: most ImportRun tests run treemap_graph and check its status, its
 * exact or partial messages and what it saved, while the SourceText and DotWriter tests call the
 * readers and the writer in this process. Status 1 stands for a refused source or graph, 2 for a
 * wrong command line. Tests that read standard input in this process put another file or a pipe on
 * descriptor 0 and must put the old one back before they end, since later tests share it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "GraphToolRun.h"
#include "interchange/GraphFormat.h"
#include "interchange/GraphWriters.h"
#include "interchange/TextFiles.h"

namespace {

class ImportRun : public GraphToolTest {};

TEST_F(ImportRun, ANegativeWeightIsRefusedAtItsLine) {
  const ProgramResult result = Tool("import - g --format csv", "a,b,1\nb,c,-0.5\n");
  EXPECT_EQ(result.Status, 1);
  // The message counts lines from 1 and repeats the weight as it was typed, not as a parsed
  // number.
  EXPECT_EQ(
      result.Err,
      "treemap_graph: standard input:2: weight \"-0.5\" is negative; a weight is 0 or more\n");
  EXPECT_EQ(GraphCount(), 0u);
}

TEST_F(ImportRun, ABlankSeparatedListIsReadWithAWarning) {
  const ProgramResult result =
      Tool("import '" + Source("g.txt", "a b 2.0\nb c 1\n") + "' g --format csv --undirected");
  EXPECT_EQ(result.Status, 0) << result.Err;
  // A warning leaves the status at 0. With --undirected each line gives an arc both ways, so two
  // lines make 4 arcs among a, b and c.
  EXPECT_EQ(result.Err,
            "treemap_graph: " + WorkFile("g.txt") +
                ": the first line has no comma; its fields are read as separated by blanks "
                "(--delimiter chooses otherwise)\n"
                "treemap_graph: saved 3 nodes and 4 arcs in " +
                GraphFile("g") + "\n");
}

TEST_F(ImportRun, OptionsOfOtherFormatsAreRefused) {
  const ProgramResult result = Tool("import - g --format json --undirected", "{}");
  EXPECT_EQ(result.Status, 2);
  EXPECT_TRUE(result.Err.starts_with(
      "treemap_graph: --undirected is for csv edge lists and adjlist, not json\nUsage:"))
      << result.Err;
}

TEST_F(ImportRun, OfMoreThanTwentyNodesSaysThatOnlyTreemap80LoadsIt) {
  const ProgramResult big = Tool("import - big --format csv", Chain(21));
  EXPECT_EQ(big.Status, 0) << big.Err;
  EXPECT_NE(big.Err.find("treemap_graph: only treemap80 loads a graph of more than 20 nodes"),
            std::string::npos)
      << big.Err;
  const ProgramResult small = Tool("import - small --format csv", Chain(20));
  // The whole text is compared, which also proves that the note about treemap80 is absent at
  // exactly 20 nodes.
  EXPECT_EQ(small.Err, "treemap_graph: saved 20 nodes and 19 arcs in " + GraphFile("small") +
                           "\ntreemap_graph: standard input: no arc has its reverse; if each "
                           "line is an edge both ways, give --undirected\n");
}

// --keep K fills the file to its size exactly, and says that no more nodes
// can be reached only when fewer than K are.
TEST_F(ImportRun, KeepsUpToTheFilesSizeAndSaysWhenTheGraphEndsFirst) {
  struct Case {
    int Chain;
    bool Ends;
  };
  // A chain of 25 is cut at 20, one of 20 fills the file with nothing left over, and one of 19
  // runs out first; only the last may say so.
  for (const Case& c : {Case{25, false}, Case{20, false}, Case{19, true}}) {
    const ProgramResult result =
        Tool("import - k --format csv --keep 20 --nodes 20 --around n1 --force", Chain(c.Chain));
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::size_t kept = std::min(c.Chain, 20);
    EXPECT_NE(result.Err.find("saved " + std::to_string(kept) + " nodes"), std::string::npos)
        << result.Err;
    // Comparing two bools checks both ways: the sentence must be there for 19 and must be missing
    // for 25 and 20.
    EXPECT_EQ(result.Err.find("no more nodes can be reached") != std::string::npos, c.Ends)
        << c.Chain << ": " << result.Err;
  }
}

// --around names a node as --origin does: an exact name, a number, the
// beginning of one name, in any case.
TEST_F(ImportRun, AroundTakesTheProgramsRuleForNamingANode) {
  const std::string graph =
      "Mme Thenardier,Mme Magloire,1\nMme Magloire,Valjean,2\nValjean,Javert,3\n";
  struct Case {
    const char* Around;
    const char* Said;
    int Status;
  };
  // Numbers count from 1 in the order the names first appear, so "3" is Valjean. "Mme T" begins
  // one name and is enough; "Mme" begins two and is refused with both listed.
  for (const Case& c :
       {Case{"3", "kept 2 of 4 nodes around \"Valjean\"", 0},
        Case{"valjean", "kept 2 of 4 nodes around \"Valjean\"", 0},
        Case{"Mme T", "kept 2 of 4 nodes around \"Mme Thenardier\"", 0},
        Case{"Mme", "--around Mme fits Mme Thenardier, Mme Magloire : type more", 1},
        Case{"Cosette", "standard input has no node \"Cosette\"", 1}}) {
    const ProgramResult result = Tool(
        "import - m --format csv --force --keep 2 --around '" + std::string(c.Around) + "'", graph);
    EXPECT_EQ(result.Status, c.Status) << c.Around;
    EXPECT_TRUE(result.Err.starts_with("treemap_graph: " + std::string(c.Said))) << result.Err;
  }
}

TEST_F(ImportRun, TheFormatOfADotFileIsToldByItsExtension) {
  EXPECT_EQ(FormatOfFileName("g.gv"), GraphFormat::Dot);
  EXPECT_EQ(FormatOfFileName("g.tsv"), GraphFormat::Csv);
  const ProgramResult result = Tool("import '" + Source("g.gv", "digraph { a -> b }") + "' g");
  EXPECT_EQ(result.Status, 0) << result.Err;
}

TEST_F(ImportRun, AGraphWithoutNodesIsNotExported) {
  std::string record(7640, '\0');
  Source("empty.gra", record);
  const ProgramResult result = Tool("export '" + WorkFile("empty.gra") + "'");
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err, "treemap_graph: " + WorkFile("empty.gra") +
                            ": the graph has no nodes, and no import would take it back; "
                            "nothing is exported\n");
  // A refusal goes to standard error alone, so a pipe or file that takes the export gets no bytes.
  EXPECT_EQ(result.Out, "");
}

// Names whose line breaks the DOT library would lose go to JSON instead.
TEST(DotWriter, RefusesNamesItCannotGiveBack) {
  for (const char* name : {"a\\", "\n", "q\"\n", "a\\\\\nb", "a\n\"b"}) {
    EdgeList graph;
    graph.Names = {name};
    const Result<std::string> written = WriteGraphText(GraphFormat::Dot, graph, "g");
    ASSERT_FALSE(written.Ok()) << name;
    EXPECT_TRUE(written.Error().Reason.ends_with("cannot be written in DOT; use --format json"))
        << written.Error().Reason;
  }
  // A line break alone is no reason to refuse: here it stands between plain letters, away from any
  // quote or backslash.
  EdgeList lines;
  lines.Names = {"two\nlines"};
  EXPECT_TRUE(WriteGraphText(GraphFormat::Dot, lines, "g").Ok());
}

// Standard input read in place of a file: the file stands in for it.
Result<std::string> ReadAsStandardInput(const std::string& path) {
  // Keeps a second descriptor for the real standard input, because the dup2 below closes
  // descriptor 0 when it puts the file there. Nothing may return between that and the second dup2,
  // or the rest of the test program would go on reading this file.
  const int saved = dup(STDIN_FILENO);
  const int file = open(path.c_str(), O_RDONLY);
  dup2(file, STDIN_FILENO);
  close(file);
  Result<std::string> read = ReadSourceText("-");
  dup2(saved, STDIN_FILENO);
  close(saved);
  return read;
}

TEST(SourceText, StandardInputIsReadUpToItsLimitAndRefusedBeyond) {
  // The path must be a writable string: mkstemp puts the name it chose over the X's in place.
  std::string path = (std::filesystem::temp_directory_path() / "source-limit-XXXXXX").string();
  const int made = mkstemp(path.data());
  ASSERT_GE(made, 0);
  close(made);
  for (const std::size_t size : {MaxSourceBytes, MaxSourceBytes + 1}) {
    // The unnamed stream empties the file on opening and is closed at the end of this statement,
    // so all bytes are written before the read.
    std::ofstream(path, std::ios::binary) << std::string(size, 'a');
    const Result<std::string> read = ReadAsStandardInput(path);
    ASSERT_EQ(read.Ok(), size == MaxSourceBytes) << size;
    if (read) {
      EXPECT_EQ(read->size(), size);
    } else {
      EXPECT_EQ(read.Error().Reason,
                "standard input: larger than 64 MiB, more than a graph is read from");
    }
  }
  std::remove(path.c_str());
}

// A file's size is known before it is read: one beyond the limit is refused
// at once, before the reader sees its first bytes.
TEST(SourceText, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
  std::string path = (std::filesystem::temp_directory_path() / "source-size-XXXXXX").string();
  const int made = mkstemp(path.data());
  ASSERT_GE(made, 0);
  ASSERT_EQ(write(made, "a,b,1\n", 6), 6);
  // Extending the file sets its size one byte over the limit without writing 64 MiB. The six real
  // bytes at its start are what a reader that began too early would pass on.
  ASSERT_EQ(ftruncate(made, static_cast<off_t>(MaxSourceBytes) + 1), 0);
  close(made);
  int chunks = 0;
  const Result<void> read = ReadSourceChunks(path, [&](std::string_view) -> Result<void> {
    ++chunks;
    return {};
  });
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error().Reason, path + ": larger than 64 MiB, more than a graph is read from");
  EXPECT_EQ(chunks, 0);
  std::remove(path.c_str());
}

}  // namespace

namespace {

// One graph in each format that can hold it, as a file of that extension.
struct FormatFile {
  const char* Format;
  // Kept apart from Format because two formats share an extension: an edge list and a matrix are
  // both .csv files.
  const char* Extension;
  const char* Text;
  // What a refusal says to name it.
  const char* Named;
};

// Each entry serves both as the file and as the wrong format given for the others, so six entries
// make 6 * 5 = 30 runs.
const FormatFile FormatFiles[] = {
    {"csv", "csv", "source,target,weight\na,b,2\nb,c,1\n", "csv"},
    {"matrix", "csv", ",a,b,c,d\na,,2,,\nb,,,1,\nc,,,,3\nd,1,,,\n", "matrix"},
    {"dot", "dot", "digraph { a -> b [weight=2] }\n", "DOT"},
    {"json", "json", "{\"nodes\": [{\"id\": \"a\"}, {\"id\": \"b\"}], \"links\": []}\n", "JSON"},
    {"gml", "gml", "graph [\n  directed 1\n  node [ id 0 label \"a\" ]\n]\n", "GML"},
    {"graphml", "graphml",
     "<?xml version=\"1.0\"?>\n<graphml><graph><node id=\"a\"/></graph></graphml>\n", "GraphML"},
};

}  // namespace

// A file given the wrong --format is refused with a line that names its
// own format, and nothing is saved.
TEST_F(ImportRun, AFileOfAnotherFormatThanTheOneGivenIsRefusedWithItsFormatNamed) {
  for (const FormatFile& file : FormatFiles) {
    const std::string path = Source(std::string("g.") + file.Extension, file.Text);
    for (const FormatFile& given : FormatFiles) {
      // The view makes this compare characters; two const char pointers would compare addresses.
      if (std::string_view(given.Format) == file.Format) continue;
      const ProgramResult result =
          Tool("import '" + path + "' g --format " + std::string(given.Format));
      const std::string shown = std::string(file.Format) + " as " + given.Format;
      EXPECT_EQ(result.Status, 1) << shown << ": " << result.Err;
      EXPECT_NE(result.Err.find(file.Named), std::string::npos) << shown << ": " << result.Err;
      EXPECT_EQ(GraphCount(), 0u) << shown;
    }
  }
}

// Without --format, content that plainly is of a format is read in it,
// whatever the name says; a format the converter does not read is refused.
TEST_F(ImportRun, ContentThatShowsItsFormatIsReadInIt) {
  struct Case {
    const char* File;
    const char* Text;
    int Status;
    const char* Said;
  };
  // The second case has a name and content that disagree, and the note says which won. In the
  // third, the complaint about missing nodes shows that the content was read as GraphML in spite
  // of its .csv name.
  for (const Case& c : {
           Case{"karate.txt", "graph [\n  node [ id 0 label \"Mr. Hi\" ]\n]\n", 0, "saved 1 node"},
           Case{"g.csv", "Creator \"igraph\"\ngraph [ node [ id 0 ] ]\n", 0,
                "read as GML, as its content is, not as its name says (a CSV edge list)"},
           Case{"g.csv", "<?xml version=\"1.0\"?>\n<graphml><graph/></graphml>", 1,
                "the graph has no nodes"},
           Case{"-", "strict digraph { a -> b }", 0, "saved 2 nodes"},
           Case{"g.net", "*Vertices 2\n1 \"a\"\n2 \"b\"\n*Arcs\n1 2 1\n", 1,
                "it is Pajek (it begins \"*Vertices 2\"), which treemap_graph does not read"},
       }) {
    // For "-" the text is fed to standard input; otherwise it is written to a file of the given
    // name, whose extension is part of the case.
    const std::string source = std::string(c.File) == "-" ? "-" : Source(c.File, c.Text);
    const ProgramResult result =
        Tool("import '" + source + "' g --force", source == "-" ? c.Text : "");
    EXPECT_EQ(result.Status, c.Status) << c.File << ": " << result.Err;
    EXPECT_NE(result.Err.find(c.Said), std::string::npos) << c.File << ": " << result.Err;
  }
}

namespace {

// An edge list whose one line crosses the first 64 KiB read, between lines
// of one arc each: the weights it adds up to, and the crossing arc.
struct CrossingList {
  std::string Text = "source,target,weight\n";
  int Fillers = 0;
  CrossingList() {
    const std::string filler = "a,b,1\n";
    const std::string crossing = "Boundary-From,Boundary-To,7\n";
    // Stops at 65523 bytes: the header's 21 and 10917 fillers of 6. The crossing line starts
    // there, 13 bytes before 65536, so the first 64 KiB end right after "Boundary-From" and the
    // rest of the line comes later.
    while (Text.size() + filler.size() <= (std::size_t{1} << 16) - 10) {
      Text += filler;
      ++Fillers;
    }
    Text += crossing;
    // More whole lines follow the crossing one, so a reader that loses its place after the
    // boundary shows it in the total.
    while (Text.size() < 70000) {
      Text += filler;
      ++Fillers;
    }
  }
};

// A torn or dropped line shows in one of three ways: the crossing arc is missing, the total is
// off, or a piece of a name counts as a fifth node. Summing the weights works whether or not the
// repeated a,b arcs have been merged.
void ExpectWhole(const Result<EdgeList>& read, const CrossingList& list) {
  ASSERT_TRUE(read.Ok()) << read.Error().Reason;
  double total = 0;
  bool crossing = false;
  for (const Arc& arc : read->Arcs) {
    total += arc.Weight;
    crossing = crossing ||
               (read->Names[static_cast<std::size_t>(arc.From)] == "Boundary-From" &&
                read->Names[static_cast<std::size_t>(arc.To)] == "Boundary-To" && arc.Weight == 7);
  }
  EXPECT_TRUE(crossing);
  // With 10917 fillers before the crossing line and 742 after it, this is 11659 + 7 = 11666; whole
  // numbers this small are exact in a double.
  EXPECT_EQ(total, list.Fillers + 7);
  EXPECT_EQ(read->Names.size(), 4u);
}

}  // namespace

// The line across the end of the first read keeps its end, read from a
// file and from a pipe that is fed 1000 bytes a write.
TEST(SourceText, ALineAcrossTheFirst64KiBKeepsItsEndFromAFileAndAPipe) {
  const CrossingList list;
  std::string path = (std::filesystem::temp_directory_path() / "crossing-XXXXXX").string();
  const int made = mkstemp(path.data());
  ASSERT_GE(made, 0);
  close(made);
  std::ofstream(path, std::ios::binary) << list.Text;
  ExpectWhole(ReadGraphSource({GraphFormat::Csv, std::nullopt}, path, "crossing.csv"), list);
  std::remove(path.c_str());

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int saved = dup(STDIN_FILENO);
  dup2(pipeFds[0], STDIN_FILENO);
  close(pipeFds[0]);
  // A pipe holds a limited amount, so writing all the text before reading could block for good; a
  // thread feeds it while this one reads.
  std::thread writer([&] {
    for (std::size_t at = 0; at < list.Text.size(); at += 1000) {
      const std::string_view piece = std::string_view(list.Text).substr(at, 1000);
      if (write(pipeFds[1], piece.data(), piece.size()) < 0) break;
    }
    // The reader meets the end of its input only when the last write end is closed; left open, the
    // read below would wait forever.
    close(pipeFds[1]);
  });
  const Result<EdgeList> read = ReadGraphSource({GraphFormat::Csv, std::nullopt}, "-", "-");
  // The thread uses list and pipeFds by reference, and a std::thread destroyed while still
  // joinable ends the program, so it is joined before anything else.
  writer.join();
  dup2(saved, STDIN_FILENO);
  close(saved);
  ExpectWhole(read, list);
}
