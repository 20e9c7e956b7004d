/*
 * Tests the storage of a graph as a fixed-size record, from its raw bytes up to the dialogues that
 * ask for a file name. The fixture gives each test a fresh directory and turns the outcome of a
 * write, read, save or load into an error code, 0 meaning success. Layouts are compared with
 * records built by hand, and failures are provoked with real files, rights, limits, mounts and
 * signals. A failed save has to keep the old file and a failed load the graph in memory. A console
 * scripted as a terminal asks again after a failure, while the default one ends in a run-time
 * error.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "grapheditor/editor/SaveLoadDialogues.h"
#include "grapheditor/graph/ConverterAdvice.h"
#include "grapheditor/graph/GraphFile.h"
#include "grapheditor/graph/Real48.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/Version.h"
#include "support/MemoryConsole.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class GraphFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a string that
    // can be changed and is the directory's path afterwards.
    std::string pattern = (fs::temp_directory_path() / "graphfile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The functions under test append the file name directly to the directory, so dir_ carries the
    // closing slash that root_ lacks.
    dir_ = pattern + "/";
  }
  void TearDown() override {
    // A test may have taken the write right from the directory, and without it remove_all could
    // not delete the entries. Errors are ignored so that cleaning up does not throw.
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  // A file that cannot be opened gives an empty vector, so tests check the size or compare the
  // bytes with a known record.
  static Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // A directory is listed in no fixed order, hence the sort. Hidden files are listed too, so
  // comparing the whole list also shows a temporary file that was left behind.
  static std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The error code of a write, 0 when it succeeds.
  static int WriteCode(const std::string& path, const Graph& graph) {
    // The graph's own room decides the record size: a graph with room for 20 nodes is written as a
    // 20-node record whatever its count.
    const Result<void> written = WriteGraphFile(path, graph, graph.MaxNodes);
    return written ? 0 : written.Error().Code;
  }
  // maxNodes is the room of the program that reads, which may differ from the room of the record
  // in the file.
  static int ReadCode(const std::string& path, int maxNodes = 20) {
    const Result<Graph> read = ReadGraphFile(path, maxNodes);
    return read ? 0 : read.Error().Code;
  }
  // The ASSERT macros need a function that returns void, so a failed read is recorded with
  // ADD_FAILURE and an empty graph lets the test run on.
  static Graph Read(const std::string& path, int maxNodes = 20) {
    Result<Graph> read = ReadGraphFile(path, maxNodes);
    if (!read) {
      ADD_FAILURE() << path << ": " << read.Error().Code << " " << read.Error().Reason;
      return Graph(maxNodes);
    }
    return std::move(read).Value();
  }

  // The run-time error code a dialogue ends with, 0 when it ends normally,
  // and the error's detail.
  template <typename Dialogue>
  static int CodeOf(Dialogue dialogue, std::string* detail = nullptr) {
    // Only a RunTimeError becomes a code; another exception passes through and fails the test.
    try {
      dialogue();
    } catch (const RunTimeError& error) {
      if (detail) *detail = error.Detail;
      return error.Code;
    }
    return 0;
  }
  int Save(const Graph& graph, const std::string& name) {
    // The line answers the question for the name and the k the key wait that follows a finished
    // dialogue.
    MemoryConsole console(name + "\nk");
    return CodeOf([&] { SaveGraph(graph, console, dir_, Wording::Treemap); });
  }
  // The output is copied after a failure as well, so a test can check what the dialogue had
  // printed before its error.
  int Load(Graph& graph, const std::string& name, std::string* output = nullptr,
           std::string* detail = nullptr) {
    MemoryConsole console(name + "\nk");
    const int code = CodeOf([&] { LoadGraph(graph, console, dir_, Wording::Treemap); }, detail);
    if (output) *output = console.Output();
    return code;
  }

  // Nodes are numbered from 1. The weights include a negative one and 10000, so that sign and
  // exponent are both exercised in the record.
  static Graph ThreeNodes() {
    Graph graph(20);
    graph.NodeCount = 3;
    graph.Names[1].Assign("Paris");
    graph.Names[2].Assign("Lyon");
    graph.Names[3].Assign("Nice");
    graph.Weights(1, 2) = 20;
    graph.Weights(2, 3) = -1;
    graph.Weights(3, 1) = 10000;
    return graph;
  }

  std::string root_;
  std::string dir_;
};

// The record layout, written out here by hand to check the file layer's.
void PutCell(Bytes& record, int maxNodes, int row, int column, const Real48& cell) {
  // Cells take six bytes each, row after row, and row 0 is the count row. With room for 20 nodes,
  // cell (1, 2) starts at (1 * 20 + 2 - 1) * 6 = 126.
  std::copy(cell.begin(), cell.end(), record.begin() + (row * maxNodes + column - 1) * 6);
}

void PutName(Bytes& record, int maxNodes, int node, const std::string& name) {
  // The names follow the cells, 256 bytes for each: a length byte and up to 255 characters. With
  // room for 20, name 1 starts at 21 * 20 * 6 = 2520 and name 2 at 2776.
  const std::size_t at = static_cast<std::size_t>((maxNodes + 1) * maxNodes * 6 + (node - 1) * 256);
  record[at] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// A record as another program would have written it.
Bytes HandMadeRecord(int maxNodes, const Real48& count) {
  // Whatever a test does not set stays 0xEE rather than zero, so it can tell bytes taken from the
  // file from bytes that were merely cleared. The count is stored twice, in the first two cells of
  // row 0.
  Bytes record(static_cast<std::size_t>((maxNodes + 1) * maxNodes * 6 + maxNodes * 256), 0xEE);
  PutCell(record, maxNodes, 0, 1, count);
  PutCell(record, maxNodes, 0, 2, count);
  return record;
}

// In these six bytes the exponent comes first, biased by 0x81, so 0x82 stands for a factor of 2.
// The fraction has its highest bits in the last byte, below the sign bit.
const Real48 RealTwo = {0x82, 0, 0, 0, 0, 0};
// 0x8E - 0x81 = 13 gives 8192. The fraction bits 0x1C40 of 0x8000 are 0.220703125, and 8192 *
// 1.220703125 = 10000.
const Real48 RealTen000 = {0x8E, 0, 0, 0, 0x40, 0x1C};
// The exponent 0x81 gives a factor of 1, and the top bit of the last byte makes it negative.
const Real48 RealMinusOne = {0x81, 0, 0, 0, 0, 0x80};

TEST_F(GraphFileTest, ThreeNodeFileLayout) {
  ASSERT_EQ(WriteCode(dir_ + "city.gra", ThreeNodes()), 0);
  const Bytes file = ReadFile(dir_ + "city.gra");
  // 21 rows of 20 cells at 6 bytes are 2520, and 20 names at 256 bytes are 5120, together 7640.
  // The count of 3 below is 2 * 1.5, whose half is the 0x40 in the last byte.
  ASSERT_EQ(file.size(), 7640u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 12),
            (Bytes{0x82, 0, 0, 0, 0, 0x40, 0x82, 0, 0, 0, 0, 0x40}));
  // The rest of the count row carries nothing.
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 120), Bytes(108, 0));
  // The first name starts right after the cells with its length, 5 for "Paris"; the second one,
  // "Lyon", starts 256 bytes later whatever the length of the first.
  EXPECT_EQ(file[2520], 5);
  EXPECT_EQ(std::string(file.begin() + 2521, file.begin() + 2526), "Paris");
  EXPECT_EQ(file[2520 + 256], 4);
  // Cell (3, 1) at (3 * 20 + 0) * 6.
  EXPECT_EQ(Bytes(file.begin() + 360, file.begin() + 366),
            Bytes(RealTen000.begin(), RealTen000.end()));
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"city.gra"});
  // The encoder alone gives the very bytes of the file, which lets later tests compare files with
  // EncodeGraphRecord.
  EXPECT_EQ(EncodeGraphRecord(ThreeNodes(), 20), file);
}

TEST_F(GraphFileTest, DialoguesAskForTheNameAndWaitForAKey) {
  const Graph graph = ThreeNodes();
  // The expected text is compared whole, because scripts may depend on these dialogues down to
  // their spaces. The wording changes the questions and messages but not the file that is written.
  MemoryConsole save("city\nk");
  SaveGraph(graph, save, dir_, Wording::Treemap);
  EXPECT_EQ(save.Output(), "\nName of the graph : \n      graph saved as " + dir_ + "city.gra\n");
  EXPECT_EQ(ReadFile(dir_ + "city.gra"), EncodeGraphRecord(graph, 20));

  MemoryConsole probeSave("g\nk");
  SaveGraph(graph, probeSave, dir_, Wording::Probe);
  EXPECT_EQ(probeSave.Output(),
            "\nName of your graph : \n      Graph saved as " + dir_ + "g.gra\n");
  Graph loaded(20);
  MemoryConsole load("g\nk");
  LoadGraph(loaded, load, dir_, Wording::Probe);
  EXPECT_EQ(load.Output(), "\nName of the graph to load : \n      name : " + dir_ +
                               "g.gra\n Graph " + dir_ + "g.gra loaded.\n");
  EXPECT_EQ(loaded.NodeCount, 3);
  EXPECT_EQ(loaded.Names[3].Text(), "Nice");
}

TEST_F(GraphFileTest, FileNamesAreTakenAsTyped) {
  // The extension is added even when the name already ends in it, and neither spaces nor an empty
  // or overlong name are altered here. A name that is too long fails later, when the file is
  // written.
  EXPECT_EQ(GraphFileName("/d/", "a.gra"), "/d/a.gra.gra");
  EXPECT_EQ(GraphFileName("/d/", ""), "/d/.gra");
  EXPECT_EQ(GraphFileName("/d/", " x "), "/d/ x .gra");
  EXPECT_EQ(GraphFileName("/d/", std::string(300, 'n')), "/d/" + std::string(300, 'n') + ".gra");

  const Graph graph = ThreeNodes();
  ASSERT_EQ(Save(graph, "a.gra"), 0);
  ASSERT_EQ(Save(graph, ""), 0);
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{".gra", "a.gra.gra"}));
}

// A long name is never cut: a file name of up to 255 bytes is saved whole,
// in the directory and with ".gra", however long the path, and a longer one
// is refused without writing anything anywhere.
TEST_F(GraphFileTest, LongNamesAreSavedWholeOrRefused) {
  const Graph graph = ThreeNodes();
  // With ".gra" the first name makes 252 bytes and the second exactly 255, the longest a file name
  // may be. The assertion below makes sure that the whole path is longer than 255, so that a limit
  // wrongly put on the path would show.
  const std::string n248(248, 'n');
  const std::string n251(251, 'm');
  ASSERT_GT(GraphFileName(dir_, n248).size(), 255u);
  ASSERT_EQ(Save(graph, n248), 0);
  ASSERT_EQ(Save(graph, n251), 0);
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{n251 + ".gra", n248 + ".gra"}));
  EXPECT_EQ(ReadFile(dir_ + n248 + ".gra").size(), 7640u);

  std::string detail;
  // One more character makes 256 bytes, which the file system refuses. The detail has to repeat
  // the name in full, and the directory must hold the same two files as before.
  MemoryConsole console(n251 + "x\nk");
  const int code = CodeOf([&] { SaveGraph(graph, console, dir_, Wording::Treemap); }, &detail);
  EXPECT_EQ(code, PathNotFound);
  EXPECT_EQ(detail, "The graph file " + GraphFileName(dir_, n251 + "x") +
                        " could not be saved: File name too long.");
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{n251 + ".gra", n248 + ".gra"}));
}

// A file system with no room for one more file: the temporary cannot be
// made, and the save is a full disk. Needs a tmpfs of its own, so a mount
// namespace.
TEST_F(GraphFileTest, ASaveWhoseTemporaryCannotBeCreatedForLackOfSpaceIsError101) {
  // The mount is made in a child process, so it disappears together with the child's namespace.
  // The child reports by its exit status, since a failed expectation there would not reach the
  // test's own process.
  const pid_t child = fork();
  if (child == 0) {
    // Mounts may be shared between namespaces, so the whole tree is made private first; otherwise
    // the tmpfs could appear outside the child. Its single inode is taken by its own root
    // directory, which leaves none for a new file.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=64k,nr_inodes=1") != 0) {
      _exit(99);
    }
    // _exit ends the child without running the destructors and exit handlers copied from the test
    // process. The error code fits into the eight bits of an exit status, and 99 is kept for a
    // mount that was not allowed.
    _exit(WriteCode(dir_ + "g.gra", ThreeNodes()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "no mount namespace to be had";
  EXPECT_EQ(WEXITSTATUS(status), DiskFull);
}

TEST_F(GraphFileTest, WriteAndReadRestoreTheGraphBitForBit) {
  Graph saved(20);
  // The fixed seed gives the same graph on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  saved.NodeCount = 20;
  for (int i = 1; i <= 20; ++i) {
    std::string name;
    // The first name has the greatest length, 255, and the others 0 to 255. Their characters may
    // be any byte, zero included, so a name handled as a C string would come back cut.
    const std::size_t length = i == 1 ? 255 : random() % 256;
    for (std::size_t k = 0; k < length; ++k) name += static_cast<char>(random());
    saved.Names[i].Assign(name);
    for (int j = 1; j <= 20; ++j) {
      Real48 cell;
      for (auto& byte : cell) byte = static_cast<std::uint8_t>(random());
      // The weight is decoded from six random bytes, so it is a value that a cell can hold
      // exactly. A random double could have more bits than a cell and would not come back
      // unchanged.
      saved.Weights(i, j) = DecodeReal48(cell);
    }
  }
  ASSERT_EQ(WriteCode(dir_ + "round.gra", saved), 0);

  const Graph loaded = Read(dir_ + "round.gra");
  ASSERT_EQ(loaded.MaxNodes, 20);
  ASSERT_EQ(loaded.NodeCount, 20);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(loaded.Names[i].Text(), saved.Names[i].Text());
    for (int j = 1; j <= 20; ++j) {
      // Comparing bits is stricter than comparing values: zeros of different sign would be equal
      // as doubles, and a NaN would not equal itself.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.Weights(i, j)),
                std::bit_cast<std::uint64_t>(saved.Weights(i, j)));
    }
  }
  EXPECT_EQ(EncodeGraphRecord(loaded, 20), ReadFile(dir_ + "round.gra"));
}

TEST_F(GraphFileTest, LoadsAHandMadeFileOverALargerGraph) {
  // The file holds two nodes and the graph it is loaded over three, so leftovers of the old graph
  // would show in the third name or in the weights.
  Bytes record = HandMadeRecord(20, RealTwo);
  PutCell(record, 20, 1, 2, RealTen000);
  PutCell(record, 20, 2, 1, RealMinusOne);
  // Six zero bytes are the value 0.0, needed here because the record is filled with 0xEE.
  PutCell(record, 20, 2, 2, Real48{});
  PutName(record, 20, 1, "left");
  PutName(record, 20, 2, "right");
  WriteFile(dir_ + "hand.gra", record);

  Graph graph = ThreeNodes();
  std::string output;
  ASSERT_EQ(Load(graph, "hand", &output), 0);
  EXPECT_EQ(output, "\nName of the graph to load : \n      name : " + dir_ + "hand.gra\n Graph " +
                        dir_ + "hand.gra loaded.\n");
  EXPECT_EQ(graph.NodeCount, 2);
  EXPECT_EQ(graph.Names[1].Text(), "left");
  EXPECT_EQ(graph.Names[2].Text(), "right");
  EXPECT_EQ(graph.Weights(1, 2), 10000.0);
  EXPECT_EQ(graph.Weights(2, 1), -1.0);
  EXPECT_EQ(graph.Weights(2, 2), 0.0);
  // Above the count the graph holds what the file holds, and saving it
  // again gives the same bytes but for the count row.
  EXPECT_EQ(graph.Names[3].Length, 0xEE);
  Bytes again = EncodeGraphRecord(graph, 20);
  // The count row is 20 cells of 6 bytes, 120 in all. Saving fills it with zeros after the two
  // counts, that is from byte 12 on, so the expected record is changed in the same way before the
  // comparison.
  std::fill(record.begin() + 12, record.begin() + 120, 0);
  EXPECT_EQ(again, record);
}

TEST_F(GraphFileTest, CountsRoundHalfAwayFromZeroAndBelowOneGiveNoNodes) {
  const struct {
    double Count;
    int NodeCount;
  } cases[] = {{2.5, 3}, {2.4999, 2}, {0.0, 0}, {-3.0, 0}, {0.5, 1}};
  for (const auto& c : cases) {
    WriteFile(dir_ + "c.gra", HandMadeRecord(20, *EncodeReal48(c.Count)));
    EXPECT_EQ(Read(dir_ + "c.gra").NodeCount, c.NodeCount) << c.Count;
  }
}

TEST_F(GraphFileTest, FilesOfTheOtherRecordSizeMoveBetweenPrograms) {
  // Each program has its own room, 20 or 80 nodes, and has to take the other's files as long as
  // the count fits.
  Graph small = ThreeNodes();
  ASSERT_EQ(Save(small, "small"), 0);
  // Read as it is, the record keeps its own variant.
  EXPECT_EQ(Read(dir_ + "small.gra", 80).MaxNodes, 20);

  Graph large(80);
  // These values lie above the loaded count of 3 and outside the 20-node file, so they must be
  // cleared: otherwise they would be written out with the next save.
  large.Weights(50, 50) = 5;
  large.Names[50].Assign("stale");
  ASSERT_EQ(Load(large, "small"), 0);
  EXPECT_EQ(large.MaxNodes, 80);
  EXPECT_EQ(large.NodeCount, 3);
  EXPECT_EQ(large.Names[1].Text(), "Paris");
  EXPECT_EQ(large.Weights(3, 1), 10000.0);
  EXPECT_EQ(large.Weights(50, 50), 0.0);
  EXPECT_EQ(large.Names[50].Text(), "");

  large.Weights(3, 2) = 0.5;
  ASSERT_EQ(Save(large, "large"), 0);
  // 81 rows of 80 cells at 6 bytes are 38880, and 80 names at 256 bytes are 20480, together 59360.
  EXPECT_EQ(fs::file_size(dir_ + "large.gra"), 59360u);
  EXPECT_EQ(Read(dir_ + "large.gra", 20).MaxNodes, 80);
  Graph back(20);
  // The 80-node record goes into a program with room for 20 because its count is 3. The graph
  // keeps its own room and takes over the part that fits.
  ASSERT_EQ(Load(back, "large"), 0);
  EXPECT_EQ(back.MaxNodes, 20);
  EXPECT_EQ(back.NodeCount, 3);
  EXPECT_EQ(back.Names[3].Text(), "Nice");
  EXPECT_EQ(back.Weights(3, 2), 0.5);
  EXPECT_EQ(back.Weights(2, 3), -1.0);
}

// A count above the program's room, or above the room of the file's own
// record (the nodes beyond it were never stored), is refused before the
// graph changes, with the line that says why as the error's detail.
TEST_F(GraphFileTest, ACountAboveWhatTheProgramOrTheFileHoldsIsRefusedBeforeTheGraphChanges) {
  const struct {
    int RecordNodes;
    int Count;
    int ProgramNodes;
    std::string Detail;
  } cases[] = {
      {80, 45, 20,
       "The graph in DIRbig.gra has 45 nodes; this program holds at most 20.\n"
       "Open it with treemap80, or keep 20 of its nodes:\n"
       "  treemap_graph export DIRbig.gra |\n"
       "  treemap_graph import - big-20 --format csv --keep 20 --around NODE \\\n"
       "  --dir DIR"},
      {20, 50, 80,
       "The graph file DIRbig.gra is damaged: it says it has 50 nodes, but a file of its size "
       "holds at most 20."},
      {20, 50, 20,
       "The graph file DIRbig.gra is damaged: it says it has 50 nodes, but a file of its size "
       "holds at most 20."},
      {80, 81, 80,
       "The graph file DIRbig.gra is damaged: it says it has 81 nodes, but a file of its size "
       "holds at most 80."},
  };
  for (const auto& c : cases) {
    // In the first case the record is sound and only the program is too small, so the advice
    // offers a way out. In the others the count exceeds the record itself; that is reported as
    // damage even where, as with 50 nodes in a program for 20, the program's room is exceeded too.
    SCOPED_TRACE(c.Detail);
    Bytes record = HandMadeRecord(c.RecordNodes, *EncodeReal48(c.Count));
    PutName(record, c.RecordNodes, 1, "first");
    WriteFile(dir_ + "big.gra", record);
    // Reading the file accepts the count as it stands. The refusal belongs to LoadGraph, which is
    // why the same file is loaded next.
    EXPECT_EQ(Read(dir_ + "big.gra", c.ProgramNodes).NodeCount, c.Count);

    // The graph gets the room of the program in question while keeping its three nodes, so the
    // checks at the end can tell whether it was touched.
    Graph graph = WithRoom(ThreeNodes(), c.ProgramNodes);
    std::string output;
    std::string detail;
    EXPECT_EQ(Load(graph, "big", &output, &detail), EndOfInput);
    std::string expected = c.Detail;
    // DIR stands for the test's directory, whose name is known only at run time. The search is
    // case-sensitive, so the option --dir stays as it is.
    for (std::size_t at = expected.find("DIR"); at != std::string::npos;
         at = expected.find("DIR", at + 1)) {
      expected.replace(at, 3, dir_);
    }
    EXPECT_EQ(detail, expected);
    // The line goes with the run-time error to stderr, not to the dialogue.
    EXPECT_EQ(output.find("big.gra has"), std::string::npos) << output;
    EXPECT_EQ(graph.NodeCount, 3);
    EXPECT_EQ(graph.Names[1].Text(), "Paris");
    EXPECT_EQ(graph.Weights(3, 1), 10000.0);
  }
}

TEST_F(GraphFileTest, ALongerFileGivesItsFirstRecord) {
  ASSERT_EQ(WriteCode(dir_ + "long.gra", ThreeNodes()), 0);
  Bytes file = ReadFile(dir_ + "long.gra");
  // 9000 bytes lie between the two record sizes, 7640 and 59360, so the file is read as a 20-node
  // record and the rest is ignored.
  file.resize(9000, 0x55);
  WriteFile(dir_ + "long.gra", file);
  const Graph loaded = Read(dir_ + "long.gra");
  EXPECT_EQ(loaded.NodeCount, 3);
  EXPECT_EQ(loaded.Names[2].Text(), "Lyon");
}

// The head of a file is the count and room that the whole record gives.
TEST_F(GraphFileTest, TheHeadIsTheCountAndRoomOfTheWholeRead) {
  ASSERT_EQ(WriteCode(dir_ + "three.gra", ThreeNodes()), 0);
  Bytes longer = ReadFile(dir_ + "three.gra");
  longer.resize(9000, 0x55);
  WriteFile(dir_ + "longer.gra", longer);
  WriteFile(dir_ + "big.gra", HandMadeRecord(80, RealTen000));
  WriteFile(dir_ + "negative.gra", HandMadeRecord(20, RealMinusOne));
  for (const char* name : {"three", "longer", "big", "negative"}) {
    // Both rooms are tried on each file, so the head and the whole read have to agree on success
    // as well as on the count and the record's room. The files include a count far above the room
    // and a negative one.
    for (const int maxNodes : {20, 80}) {
      const Result<Graph> whole = ReadGraphFile(dir_ + name + ".gra", maxNodes);
      const Result<GraphHead> head = ReadGraphHead(dir_ + name + ".gra", maxNodes);
      ASSERT_EQ(whole.Ok(), head.Ok()) << name << " " << maxNodes;
      if (whole) {
        EXPECT_EQ(head->NodeCount, whole->NodeCount) << name;
        EXPECT_EQ(head->MaxNodes, whole->MaxNodes) << name;
      }
    }
  }
}

TEST_F(GraphFileTest, ReadFailuresGiveTheirCodeAndAReason) {
  // 7639 bytes are one short of the smaller record.
  WriteFile(dir_ + "short.gra", Bytes(7639, 0));
  // 2147483648 is one above the largest 32-bit int and -2147483649 one below the smallest, so
  // converting either count must fail instead of overflowing.
  WriteFile(dir_ + "huge.gra", HandMadeRecord(20, *EncodeReal48(2147483648.0)));
  WriteFile(dir_ + "minhuge.gra", HandMadeRecord(20, *EncodeReal48(-2147483649.0)));
  WriteFile(dir_ + "plain", Bytes(10, 0));
  fs::create_directory(dir_ + "folder.gra");
  // Opening a pipe for reading normally waits until a writer comes, and none does here. The read
  // therefore has to refuse it without blocking, or the test would hang.
  ASSERT_EQ(mkfifo((dir_ + "pipe.gra").c_str(), 0600), 0);
  const struct {
    std::string Name;
    int Code;
  } cases[] = {
      {"missing", FileNotFound},
      {"nowhere/missing", PathNotFound},
      {"plain/inside", PathNotFound},
      {"short", EndOfInput},
      {"huge", InvalidRealOperation},
      {"minhuge", InvalidRealOperation},
      {"folder", AccessDenied},
      {"pipe", AccessDenied},
      {std::string("short\0x", 7), PathNotFound},
  };
  // A missing file and a missing directory give different codes, although the system reports
  // ENOENT for both. The last name holds a zero byte: passed on as a C string its path would end
  // at "short", so the code is PathNotFound, not that of a file that is merely missing.
  for (const auto& c : cases) {
    const Result<Graph> read = ReadGraphFile(GraphFileName(dir_, c.Name), 20);
    ASSERT_FALSE(read) << c.Name;
    EXPECT_EQ(read.Error().Code, c.Code) << c.Name;
    EXPECT_FALSE(read.Error().Reason.empty()) << c.Name;
    // Reading the count alone fails alike.
    const Result<GraphHead> head = ReadGraphHead(GraphFileName(dir_, c.Name), 20);
    ASSERT_FALSE(head) << c.Name;
    EXPECT_EQ(head.Error().Code, c.Code) << c.Name;
    EXPECT_EQ(head.Error().Reason, read.Error().Reason) << c.Name;
  }
  EXPECT_EQ(ReadCode(dir_ + "absent/x.gra"), PathNotFound);
  EXPECT_EQ(ReadGraphFile(dir_ + "missing.gra", 20).Error().Reason, std::strerror(ENOENT));
}

TEST_F(GraphFileTest, AFailedLoadIsARunTimeErrorOfTheDialogueAndLeavesTheGraph) {
  WriteFile(dir_ + "short.gra", Bytes(7639, 0));
  // One file is absent and the other one byte too short. Both errors carry the dialogue's name and
  // their code padded to three digits.
  for (const std::string name : {"missing", "short"}) {
    Graph graph = ThreeNodes();
    MemoryConsole console(name + "\nk");
    try {
      LoadGraph(graph, console, dir_, Wording::Treemap);
      ADD_FAILURE() << name;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(RunTimeErrorLine(error), name == "missing" ? "Runtime error 002 at LoadGraph."
                                                           : "Runtime error 100 at LoadGraph.");
    }
    EXPECT_EQ(graph.NodeCount, 3);
    EXPECT_EQ(graph.Names[1].Text(), "Paris");
    EXPECT_EQ(graph.Weights(1, 2), 20.0);
  }
}

TEST_F(GraphFileTest, AtATerminalAFailedLoadIsSaidAndTheNameAskedAgainKeepingTheGraph) {
  WriteFile(dir_ + "short.gra", Bytes(7639, 0));
  // A sound 80-node record with 45 nodes, too many for the graph with room for 20 that is loaded
  // over.
  WriteFile(dir_ + "big.gra", HandMadeRecord(80, *EncodeReal48(45)));
  fs::create_directory(dir_ + "folder.gra");
  const struct {
    std::string Name;
    std::string Line;
  } cases[] = {
      {"missing", "There is no graph missing in " + dir_ + "."},
      {"nowhere/missing", "There is no graph nowhere/missing in " + dir_ + "."},
      // Two edits from a saved graph, and three.
      {"shrot", "There is no graph shrot in " + dir_ + ".\nDid you mean short?"},
      {"sxxxt", "There is no graph sxxxt in " + dir_ + "."},
      {"short", "The graph file " + dir_ +
                    "short.gra could not be loaded: Shorter than a graph "
                    "record."},
      {"folder", "The graph file " + dir_ + "folder.gra could not be loaded: Not a regular file."},
      {"big", "The graph in " + dir_ + "big.gra has 45 nodes; this program holds at most 20.\n" +
                  KeepPartAdvice(dir_ + "big.gra", 20)},
  };
  // Swapping the r and o of "short" costs two edits and is near enough for a suggestion, while
  // "sxxxt" differs in three letters. The suggestion goes by the name alone, for short.gra itself
  // cannot be loaded.
  for (const auto& c : cases) {
    Graph graph = ThreeNodes();
    // The name again, then an empty line: back to the menu.
    MemoryConsole console(c.Name + "\n\nk", ScriptedAs::Terminal);
    // The result is false when the person gives up with an empty line; after a load it holds the
    // name of the graph.
    EXPECT_FALSE(LoadGraph(graph, console, dir_, Wording::Treemap)) << c.Name;
    EXPECT_TRUE(console.Output().ends_with("name : " + dir_ + c.Name + ".gra\n" + c.Line +
                                           "\n\nName of the graph to load : \n      "))
        << console.Output();
    // The name that failed is offered again for editing, once, so that it need not be typed anew.
    EXPECT_EQ(console.Presets(), std::vector<std::string>{c.Name});
    // No key wait: the key is still there.
    EXPECT_EQ(console.ReadKey(), 'k') << c.Name;
    EXPECT_EQ(graph.NodeCount, 3);
    EXPECT_EQ(graph.Names[1].Text(), "Paris");
    EXPECT_EQ(graph.Weights(1, 2), 20.0);
  }
}

// A person whose graph directory holds no graph is told where the example
// graphs are; a script's dialogue stays as it was.
TEST_F(GraphFileTest, AtATerminalAnEmptyDirectorySaysWhereTheExampleGraphsAre) {
  const std::string said = "There are no graphs in " + dir_ + " yet.\nThe example graphs are in " +
                           TreemapExamplesDir + ": start with --dir " + TreemapExamplesDir + "\n";
  // The same input is given twice. The empty line gives up at a terminal, but from a pipe it is a
  // name like others, and its error is caught because only the output matters here.
  for (const ScriptedAs scripted : {ScriptedAs::Terminal, ScriptedAs::Pipe}) {
    Graph graph(20);
    MemoryConsole console("\n", scripted);
    try {
      LoadGraph(graph, console, dir_, Wording::Treemap);
    } catch (const RunTimeError&) {
      // From a pipe the empty name is the missing file ".gra".
    }
    EXPECT_EQ(console.Output().find(said) != std::string::npos, scripted == ScriptedAs::Terminal)
        << console.Output();
  }
  // One saved graph is enough to make the hint disappear.
  ASSERT_EQ(WriteCode(dir_ + "cities.gra", ThreeNodes()), 0);
  Graph graph(20);
  MemoryConsole console("\n", ScriptedAs::Terminal);
  EXPECT_FALSE(LoadGraph(graph, console, dir_, Wording::Treemap));
  EXPECT_EQ(console.Output().find("There are no graphs"), std::string::npos);
}

TEST_F(GraphFileTest, AtATerminalTheNameAskedAgainLoadsOnceMended) {
  ASSERT_EQ(WriteCode(dir_ + "cities.gra", ThreeNodes()), 0);
  Graph graph(20);
  // "citi" is two letters short of "cities", within reach of a suggestion. The second line loads
  // the graph, and the k answers the key wait that follows a successful load.
  MemoryConsole console("citi\ncities\nk", ScriptedAs::Terminal);
  EXPECT_EQ(LoadGraph(graph, console, dir_, Wording::Treemap), "cities");
  EXPECT_NE(
      console.Output().find("There is no graph citi in " + dir_ + ".\nDid you mean cities?\n"),
      std::string::npos)
      << console.Output();
  EXPECT_EQ(graph.NodeCount, 3);
}

TEST_F(GraphFileTest, AtATerminalAFailedSaveIsSaidAndTheNameAskedAgain) {
  // The first name leads into a directory that does not exist. At a terminal that is answered with
  // the reason and the question again, and the second name is saved.
  MemoryConsole console("nowhere/g\ng\nk", ScriptedAs::Terminal);
  SaveGraph(ThreeNodes(), console, dir_, Wording::Treemap);
  const std::string question = "\nName of the graph : \n      ";
  EXPECT_EQ(console.Output(), question +
                                  "nowhere/g.gra could not be saved: No such file or directory.\n" +
                                  question + "graph saved as " + dir_ + "g.gra\n");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"g.gra"});
  EXPECT_EQ(Read(dir_ + "g.gra").Names[3].Text(), "Nice");
}

TEST_F(GraphFileTest, AtATerminalAnEmptyNameGivesTheSaveUp) {
  // Giving up works at the first question and also after a failed save; in neither case may a file
  // be left.
  for (const std::string typed : {"\n", "nowhere/g\n\n"}) {
    MemoryConsole console(typed, ScriptedAs::Terminal);
    SaveGraph(ThreeNodes(), console, dir_, Wording::Treemap);
    EXPECT_EQ(console.Output().find("saved as"), std::string::npos) << typed;
    EXPECT_TRUE(Entries(dir_).empty()) << typed;
  }
  // From a script the empty name is the file ".gra".
  EXPECT_EQ(Save(ThreeNodes(), ""), 0);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{".gra"});
}

TEST_F(GraphFileTest, SavedGraphNamesAreTheGraFilesWithoutTheirExtension) {
  // Only the last extension is taken off: "x.gra" is stored as x.gra.gra and listed as "x.gra". A
  // leading dot does not hide a graph from the list.
  for (const std::string name : {"roads", "a b", "x.gra", ".hidden"}) {
    ASSERT_EQ(WriteCode(GraphFileName(dir_, name), ThreeNodes()), 0) << name;
  }
  // None of these three is listed: one has another extension, one has no name before the
  // extension, and one is a directory.
  WriteFile(dir_ + "notes.txt", Bytes(3, 0));
  WriteFile(dir_ + ".gra", Bytes(3, 0));
  fs::create_directory(dir_ + "folder.gra");
  EXPECT_EQ(SavedGraphNames(dir_), (std::vector<std::string>{".hidden", "a b", "roads", "x.gra"}));
  // A directory that does not exist gives an empty list, not an error.
  EXPECT_TRUE(SavedGraphNames(dir_ + "absent/").empty());
}

TEST_F(GraphFileTest, WriteFailuresGiveTheirCodeAndKeepTheOldFile) {
  const Graph graph = ThreeNodes();
  WriteFile(dir_ + "plain", Bytes(10, 1));
  fs::create_directory(dir_ + "folder.gra");
  EXPECT_EQ(WriteCode(dir_ + "absent/x.gra", graph), PathNotFound);
  EXPECT_EQ(WriteCode(dir_ + "plain/x.gra", graph), PathNotFound);
  EXPECT_EQ(WriteCode(dir_ + "folder.gra", graph), AccessDenied);
  // The name holds a zero byte, so as a C string its path would end at "plain", a file that
  // exists. The checks below make sure that this file keeps its bytes and that no failed write
  // leaves a temporary behind.
  EXPECT_EQ(WriteCode(dir_ + std::string("plain\0", 6) + ".gra", graph), PathNotFound);
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"folder.gra", "plain"}));
  EXPECT_EQ(ReadFile(dir_ + "plain"), Bytes(10, 1));

  // The same missing directory, now through the dialogue: the default console has nobody to ask
  // again, so the save ends in error 3.
  MemoryConsole console("x\nk");
  try {
    SaveGraph(graph, console, dir_ + "absent/", Wording::Treemap);
    ADD_FAILURE();
  } catch (const RunTimeError& error) {
    EXPECT_EQ(RunTimeErrorLine(error), "Runtime error 003 at SaveGraph.");
  }
}

TEST_F(GraphFileTest, ADiskFullWriteKeepsTheOldFileAndLeavesNoTemporary) {
  Graph graph = ThreeNodes();
  ASSERT_EQ(WriteCode(dir_ + "kept.gra", graph), 0);
  const Bytes before = ReadFile(dir_ + "kept.gra");

  // A file size limit makes the write come up short, as a full disk does.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process that exceeds the limit. With the signal ignored, the write
  // itself fails and the code under test can report it.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // 4096 bytes are less than the 7640 of the record, so the file cannot be completed. Only the
  // soft limit is lowered, which lets the process raise it again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  graph.Names[1].Assign("Marseille");
  const int code = WriteCode(dir_ + "kept.gra", graph);
  // Limit and handler belong to the whole process, so both are put back before the first check;
  // the result waits in code.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(code, DiskFull);
  EXPECT_EQ(ReadFile(dir_ + "kept.gra"), before);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"kept.gra"});
}

TEST_F(GraphFileTest, AFailedFlushKeepsTheOldFileAndLeavesNoTemporary) {
  Graph graph = ThreeNodes();
  ASSERT_EQ(WriteCode(dir_ + "kept.gra", graph), 0);
  const Bytes before = ReadFile(dir_ + "kept.gra");
  graph.Names[1].Assign("Marseille");
  // The flush function can be passed in, which lets the test fail a write whose bytes were all
  // accepted. errno supplies the reason, and the code is DiskFull for EIO as well.
  const auto failingSync = [](int) {
    errno = EIO;
    return -1;
  };
  const Result<void> written = WriteGraphFile(dir_ + "kept.gra", graph, 20, failingSync);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Error().Code, DiskFull);
  EXPECT_EQ(written.Error().Reason, std::strerror(EIO));
  EXPECT_EQ(ReadFile(dir_ + "kept.gra"), before);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"kept.gra"});
}

// The pipe ends of a save stopped between its write and its rename, in the
// child process: it says that it is there, then waits for the test.
int stoppedSaveReady = -1;
// These are globals because the flush function receives only the file's descriptor. The child sets
// them after the fork, so the test's own copies stay -1.
int stoppedSaveGo = -1;

// The child's status once it has ended; one still running after 10 s is
// killed, and the test fails instead of waiting on.
int WaitOrKill(pid_t child) {
  int status = 0;
  for (int round = 0; round < 1000; ++round) {
    // WNOHANG returns at once while the child still runs. 1000 rounds with a pause of 10000
    // microseconds make up the 10 s.
    if (waitpid(child, &status, WNOHANG) == child) return status;
    usleep(10000);
  }
  ADD_FAILURE() << "the child did not end";
  kill(child, SIGKILL);
  // The killed child is still waited for, so that it does not remain as a zombie.
  waitpid(child, &status, 0);
  return status;
}

int StopBeforeTheRename(int fd) {
  char byte = 'r';
  // The write tells the test that the record is complete, and the read then blocks until the
  // signal comes. The test sends no byte on the second pipe: when it closes its end, the read
  // returns 0 and the flush fails, so the save ends without a rename.
  if (write(stoppedSaveReady, &byte, 1) != 1 || read(stoppedSaveGo, &byte, 1) != 1) return -1;
  return fsync(fd);
}

TEST_F(GraphFileTest, ASignalBeforeTheRenameRemovesTheTemporaryAndKeepsTheOldFile) {
  Graph graph = ThreeNodes();
  ASSERT_EQ(WriteCode(dir_ + "kept.gra", graph), 0);
  const Bytes before = ReadFile(dir_ + "kept.gra");
  graph.Names[1].Assign("Marseille");
  // Each round starts from the same kept.gra, since an interrupted save must not change it, and
  // uses its own pipes and child.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
      // Only the test holds the other ends, so that their closing is seen.
      close(ready[0]);
      close(go[1]);
      stoppedSaveReady = ready[1];
      stoppedSaveGo = go[0];
      _exit(WriteGraphFile(dir_ + "kept.gra", graph, 20, StopBeforeTheRename) ? 0 : 1);
    }
    // The test closes its copies of the child's ends. If the child dies early, the last writing
    // end is then gone, the poll returns because of the hang-up and the read gives 0 instead of
    // waiting.
    close(ready[1]);
    close(go[0]);
    pollfd readiness{ready[0], POLLIN, 0};
    // The limit of 10000 ms keeps a save that never reaches its flush from blocking the test for
    // good.
    EXPECT_EQ(poll(&readiness, 1, 10000), 1) << "the save never came to the rename";
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    // The new record is written in full beside the old file.
    EXPECT_EQ(Entries(dir_).size(), 2u);
    kill(child, signal);
    // A child that outlived the signal finds the pipe closed and ends.
    close(go[1]);
    const int status = WaitOrKill(child);
    close(ready[0]);
    // The child has to end by the signal itself, not by a normal exit, so that whoever started the
    // program can see why it ended. Cleaning up the temporary must not swallow the signal.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"kept.gra"});
    EXPECT_EQ(ReadFile(dir_ + "kept.gra"), before);
  }
}

TEST_F(GraphFileTest, ANewFileTakesTheModeTheUmaskLeaves) {
  // A new file's usual 0666 without the bits of 027 leaves 0640. The group's read right is the
  // telling part: a temporary kept at mkstemp's private 0600 would lack it after the rename.
  const mode_t old = umask(027);
  const int code = WriteCode(dir_ + "g.gra", ThreeNodes());
  // The umask belongs to the whole process, so it is restored before an assertion can leave the
  // test.
  umask(old);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(fs::status(dir_ + "g.gra").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(GraphFileTest, SavingReplacesAnExistingFile) {
  Graph graph = ThreeNodes();
  ASSERT_EQ(Save(graph, "g"), 0);
  // Only the count changes between the two saves, so the first cell shows whether the second
  // record has replaced the first. The listing shows that no backup or temporary stays beside it.
  graph.NodeCount = 2;
  ASSERT_EQ(Save(graph, "g"), 0);
  const Bytes file = ReadFile(dir_ + "g.gra");
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), Bytes(RealTwo.begin(), RealTwo.end()));
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"g.gra"});
}

TEST_F(GraphFileTest, MissingRightsGiveError5) {
  // Root passes the permission checks, so the failures expected below would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "rights cannot be withheld from root";
  const Graph graph = ThreeNodes();
  ASSERT_EQ(WriteCode(dir_ + "locked.gra", graph), 0);
  ASSERT_EQ(WriteCode(dir_ + "readonly.gra", graph), 0);
  fs::permissions(dir_ + "locked.gra", fs::perms::none);
  fs::permissions(dir_ + "readonly.gra", fs::perms::owner_read);
  EXPECT_EQ(ReadCode(dir_ + "locked.gra"), AccessDenied);
  // A rename asks for rights on the directory, not on the file it replaces. The write therefore
  // has to respect the old file's own missing write right, or a read-only graph would be replaced.
  EXPECT_EQ(WriteCode(dir_ + "readonly.gra", graph), AccessDenied);
  // Without the write right on the directory no new file can be made in it, while the directory
  // can still be searched. The rights are given back at once so that the check and the cleanup
  // work.
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(WriteCode(dir_ + "new.gra", graph), AccessDenied);
  fs::permissions(root_, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(dir_ + "new.gra"));
}

TEST_F(GraphFileTest, TruncatedAndRandomFilesNeverCrash) {
  ASSERT_EQ(WriteCode(dir_ + "whole.gra", ThreeNodes()), 0);
  const Bytes whole = ReadFile(dir_ + "whole.gra");
  std::mt19937_64 random(11);
  // The sizes lie at the edges of the layout: nothing, part of a cell, one and both counts, all
  // cells without names, and one byte around the two record sizes, 7640 and 59360.
  for (std::size_t size :
       {0ul, 1ul, 6ul, 12ul, 2520ul, 7639ul, 7640ul, 59359ul, 59360ul, 59361ul}) {
    for (int variant = 0; variant < 3; ++variant) {
      Bytes file(size);
      for (std::size_t i = 0; i < size; ++i) {
        // Variant 0 starts with the bytes of a sound file, cut or continued with random ones.
        // Variant 1 is random throughout, and variant 2 gets a plausible count in front of random
        // data.
        file[i] = variant == 0 && i < whole.size() ? whole[i] : static_cast<std::uint8_t>(random());
      }
      // Counts of 0 to 40 in half the random files reach the copy.
      if (variant == 2 && size >= 6) {
        const Real48 count = *EncodeReal48(static_cast<double>(random() % 41));
        std::copy(count.begin(), count.end(), file.begin());
      }
      WriteFile(dir_ + "r.gra", file);
      for (int maxNodes : {20, 80}) {
        Graph graph(maxNodes);
        const int code = Load(graph, "r");
        // A file may load, be too short or hold too many nodes, or have a count that does not fit
        // an integer; no other outcome is accepted. Either way the graph must keep its room and a
        // count within it, since later code indexes by both.
        EXPECT_TRUE(code == 0 || code == EndOfInput || code == InvalidRealOperation) << code;
        EXPECT_GE(graph.NodeCount, 0);
        EXPECT_LE(graph.NodeCount, maxNodes);
        EXPECT_EQ(graph.MaxNodes, maxNodes);
      }
    }
  }
}

}  // namespace
