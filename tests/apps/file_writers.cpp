// Every writer of a file against every kind of thing its path may name: what
// the run ends with, what it says, and what the path holds afterwards.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

enum class Writer { Save, Import, Export, Png, Svg, Log };

enum class Kind {
  New,
  Regular,
  ReadOnly,
  Symlink,
  DanglingSymlink,
  Directory,
  FifoWithReader,
  FifoWithoutReader,
  Null,
  Full,
  TooLong
};

const char* WriterName(Writer writer) {
  switch (writer) {
    case Writer::Save:
      return "Save";
    case Writer::Import:
      return "Import";
    case Writer::Export:
      return "Export";
    case Writer::Png:
      return "Png";
    case Writer::Svg:
      return "Svg";
    case Writer::Log:
      return "Log";
  }
  return "";
}

// What a kind of path gives: the reason in the failure's line (empty for a
// success) and the run-time error a save from a script ends with.
struct Expected {
  Kind Path;
  const char* Name;
  const char* Reason;
  int SaveStatus;
};

constexpr Expected Kinds[] = {
    {Kind::New, "New", "", 0},
    {Kind::Regular, "Regular", "", 0},
    {Kind::ReadOnly, "ReadOnly", "Permission denied", 5},
    {Kind::Symlink, "Symlink", "", 0},
    {Kind::DanglingSymlink, "DanglingSymlink", "", 0},
    {Kind::Directory, "Directory", "Is a directory", 5},
    {Kind::FifoWithReader, "FifoWithReader", "", 0},
    {Kind::FifoWithoutReader, "FifoWithoutReader", "it is a FIFO that nothing reads", 5},
    {Kind::Null, "Null", "", 0},
    {Kind::Full, "Full", "No space left on device", 101},
    {Kind::TooLong, "TooLong", "File name too long", 3},
};

constexpr Writer Writers[] = {Writer::Save, Writer::Import, Writer::Export,
                              Writer::Png,  Writer::Svg,    Writer::Log};

// Whether the bytes are the writer's whole file for city_roads (or the
// one-node graph a save writes).
bool IsWhole(Writer writer, const std::string& bytes) {
  switch (writer) {
    case Writer::Save:
    case Writer::Import:
      return bytes.size() == 7640;
    case Writer::Export:
      return bytes.starts_with("source,target,weight\n") && bytes.find("Lyon") != bytes.npos &&
             bytes.ends_with("\n");
    case Writer::Png:
      return bytes.starts_with("\x89PNG") && bytes.size() > 12 &&
             bytes.compare(bytes.size() - 8, 4, "IEND") == 0;
    case Writer::Svg:
      return bytes.starts_with("<?xml") && bytes.ends_with("</svg>\n");
    case Writer::Log:
      return bytes.starts_with("InitGraph 0\n") && bytes.ends_with("CloseGraph\n");
  }
  return false;
}

// Reads a FIFO from before the writer opens it until the test closes its
// own write end, so that the reader sees end of input only after the run.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path) {
    readFd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    keepFd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    fcntl(readFd_, F_SETFL, fcntl(readFd_, F_GETFL) & ~O_NONBLOCK);
    got_ = std::async(std::launch::async, [fd = readFd_] {
      std::string bytes;
      char buffer[65536];
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
      return bytes;
    });
  }
  ~FifoReader() {
    if (keepFd_ >= 0) Take();
  }
  std::string Take() {
    close(keepFd_);
    keepFd_ = -1;
    std::string bytes = got_.get();
    close(readFd_);
    return bytes;
  }

 private:
  int readFd_ = -1;
  int keepFd_ = -1;
  std::future<std::string> got_;
};

class FileWriters : public ProgramTest,
                    public testing::WithParamInterface<std::tuple<Writer, Expected>> {
 protected:
  // A device node of the test's own where the test runs as root, which
  // could replace the machine's; the machine's own node otherwise, which an
  // ordinary user can write but never replace.
  void MakeDevice(const std::string& path, unsigned minor, const char* machineNode) {
    if (geteuid() == 0) {
      ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << path;
    } else {
      fs::create_symlink(machineNode, path);
    }
  }
};

TEST_P(FileWriters, EndAndSayAndLeaveWhatTheKindOfPathCallsFor) {
  const auto [writer, kind] = GetParam();
  fs::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                GraphDir() + "city_roads.gra");
  // The path that the writer is given, and the file that a link points at.
  const bool saved = writer == Writer::Save;
  // One byte more than a file system's name holds, ".gra" included.
  const std::string name =
      kind.Path != Kind::TooLong ? "written" : std::string(saved ? 252 : 256, 'l');
  const std::string path = saved ? GraphDir() + name + ".gra" : WorkFile(name);
  const std::string target = WorkFile("target");
  const std::string old = "the old file\n";
  std::optional<FifoReader> reader;
  switch (kind.Path) {
    case Kind::New:
    case Kind::TooLong:
      break;
    case Kind::Regular:
      std::ofstream(path) << old;
      break;
    case Kind::ReadOnly:
      std::ofstream(path) << old;
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
      break;
    case Kind::Symlink:
      std::ofstream(target) << old;
      fs::create_symlink(target, path);
      break;
    case Kind::DanglingSymlink:
      fs::create_symlink(target, path);
      break;
    case Kind::Directory:
      fs::create_directory(path);
      break;
    case Kind::FifoWithReader:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      reader.emplace(path);
      break;
    case Kind::FifoWithoutReader:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::Null:
      MakeDevice(path, 3, "/dev/null");
      break;
    case Kind::Full:
      MakeDevice(path, 7, "/dev/full");
      break;
  }
  if (HasFatalFailure()) return;

  // A writer that waited for a FIFO's reader would wait for ever.
  const std::string limit = "timeout 60";
  const std::string batch = "--headless --graph city_roads --origin 1 ";
  ProgramResult result;
  switch (writer) {
    case Writer::Save:
      result = Run("treemap", "n1\nA\nn\ny" + name + "\nkc1", "--headless", limit);
      break;
    case Writer::Import:
      std::ofstream(WorkFile("roads.csv")) << "source,target,weight\nLyon,Vienne,95\n";
      result =
          Run("treemap_graph", "", "import --force " + WorkFile("roads.csv") + " " + path, limit);
      break;
    case Writer::Export:
      result = Run("treemap_graph", "", "export city_roads -o " + path, limit);
      break;
    case Writer::Png:
      result = Run("treemap", "", batch + "--png " + path, limit);
      break;
    case Writer::Svg:
      result = Run("treemap", "", batch + "--svg " + path, limit);
      break;
    case Writer::Log:
      result = Run("treemap", "", batch + "--graphics-log " + path, limit);
      break;
  }
  const std::string received = reader ? reader->Take() : "";

  const bool fails = *kind.Reason != '\0';
  const int status = !fails ? 0 : saved ? kind.SaveStatus : 1;
  EXPECT_EQ(result.Status, status) << result.Err;
  if (fails) {
    // One line that names the file and why, before a save's run-time error.
    const std::vector<std::string> lines = LinesOf(result.Err);
    ASSERT_EQ(lines.size(), saved ? 2u : 1u) << result.Err;
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(kind.Reason), std::string::npos) << lines[0];
  } else if (writer != Writer::Import) {
    EXPECT_EQ(result.Err, "");
  }

  std::error_code noFile;
  const fs::file_status left = fs::symlink_status(path, noFile);
  switch (kind.Path) {
    case Kind::New:
    case Kind::Regular:
      EXPECT_TRUE(fs::is_regular_file(left));
      EXPECT_TRUE(IsWhole(writer, ReadWhole(path))) << ReadWhole(path).substr(0, 200);
      break;
    case Kind::ReadOnly:
      EXPECT_EQ(ReadWhole(path), old);
      EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
      break;
    case Kind::Symlink:
    case Kind::DanglingSymlink:
      EXPECT_TRUE(fs::is_symlink(left));
      EXPECT_EQ(fs::read_symlink(path), target);
      EXPECT_TRUE(IsWhole(writer, ReadWhole(target)));
      break;
    case Kind::Directory:
      EXPECT_TRUE(fs::is_directory(left));
      EXPECT_TRUE(fs::is_empty(path));
      break;
    case Kind::FifoWithReader:
      EXPECT_TRUE(fs::is_fifo(left));
      EXPECT_TRUE(IsWhole(writer, received)) << received.substr(0, 200);
      break;
    case Kind::FifoWithoutReader:
      EXPECT_TRUE(fs::is_fifo(left));
      break;
    case Kind::Null:
    case Kind::Full:
      EXPECT_TRUE(geteuid() == 0 ? fs::is_character_file(left) : fs::is_symlink(left));
      break;
    case Kind::TooLong:
      EXPECT_FALSE(fs::exists(left));
      break;
  }
  // Nothing is left beside the file, neither a temporary nor a cut name.
  for (const std::string& dir : {GraphDir(), WorkFile("")}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string file = entry.path().filename().string();
      EXPECT_FALSE(file.starts_with(".")) << entry.path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FileWriters,
                         testing::Combine(testing::ValuesIn(Writers), testing::ValuesIn(Kinds)),
                         [](const auto& info) {
                           return std::string(WriterName(std::get<0>(info.param))) +
                                  std::get<1>(info.param).Name;
                         });

}  // namespace

namespace {

// Starts a program with its output to files; the process id.
pid_t Start(const std::vector<std::string>& arguments, const std::string& out,
            const std::string& err) {
  const pid_t child = fork();
  if (child == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nullFd = open("/dev/null", O_RDONLY);
    dup2(nullFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.data()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

int StatusOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using Files = ProgramTest;

// Two imports to one new name at once, without --force: one saves the
// whole graph, the other says that the graph exists, every time.
TEST_F(Files, OfTwoImportsToOneNewNameOneSavesAndTheOtherSaysItExists) {
  const std::string tool = std::string(TREEMAP_BIN_DIR) + "/treemap_graph";
  std::ofstream(WorkFile("a.csv")) << "source,target,weight\nA,B,1\n";
  std::ofstream(WorkFile("b.csv")) << "source,target,weight\nC,D,2\nD,E,3\n";
  const std::vector<std::string> nodes = {"2 nodes", "3 nodes"};
  for (int pair = 0; pair < 40; ++pair) {
    SCOPED_TRACE(pair);
    // Appended, not concatenated: an optimised g++ sees a false overlap in
    // the concatenation.
    std::string name = "g";
    name += std::to_string(pair);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i);
      children[i] =
          Start({tool, "--dir", GraphDir(), "import", WorkFile(i == 0 ? "a.csv" : "b.csv"), name},
                WorkFile("out" + n), WorkFile("err" + n));
    }
    const int statuses[2] = {StatusOf(children[0]), StatusOf(children[1])};
    ASSERT_EQ(statuses[0] + statuses[1], 1) << statuses[0] << " " << statuses[1];
    const int winner = statuses[0] == 0 ? 0 : 1;
    const std::string saved = ReadWhole(WorkFile("err" + std::to_string(winner)));
    const std::string refused = ReadWhole(WorkFile("err" + std::to_string(1 - winner)));
    EXPECT_NE(saved.find("saved " + nodes[winner]), std::string::npos) << saved;
    EXPECT_EQ(refused,
              "treemap_graph: " + GraphDir() + name + ".gra exists; use --force to replace it\n");
    ProgramResult shown = Run("treemap_graph", "", "show " + name);
    EXPECT_NE(shown.Out.find(nodes[winner]), std::string::npos) << shown.Out;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(GraphDir()), fs::directory_iterator()), 40);
}

// A signal while the picture files and the log wait for the end of the run
// (they are made at its start), at the menu and while the picture shows with
// a part of the log written: the old files stay, and no temporary is left.
TEST_F(Files, ASignalDuringARunLeavesTheOldPicturesAndLogAndNoTemporary) {
  fs::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                GraphDir() + "city_roads.gra");
  const std::string program = std::string(TREEMAP_BIN_DIR) + "/treemap";
  struct Stage {
    const char* Name;
    std::vector<std::string> Options;
    std::string Typed;
    // The temporary that is there once the run has come to the stage.
    const char* Temporary;
  };
  const Stage stages[] = {
      {"menu", {}, "", ".svg-"},
      // Loaded through the menu, not --graph: a headless run given a graph
      // ends once it has drawn, and would race the signal to its close.
      {"picture", {}, "mcity_roads\nk\nc1", ".log-"},
  };
  for (const Stage& stage : stages) {
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(stage.Name + std::string(" ") + std::to_string(signal));
      std::ofstream(WorkFile("p.png")) << "old picture";
      std::ofstream(WorkFile("p.svg")) << "old drawing";
      std::ofstream(WorkFile("p.log")) << "old log";
      std::vector<std::string> arguments = {
          program,           "--headless", "--dir",           GraphDir(),       "--png",
          WorkFile("p.png"), "--svg",      WorkFile("p.svg"), "--graphics-log", WorkFile("p.log")};
      arguments.insert(arguments.end(), stage.Options.begin(), stage.Options.end());
      // Input that stays open keeps the program at its menu, or at the
      // picture once the origin is typed.
      int input[2];
      ASSERT_EQ(pipe(input), 0);
      const pid_t child = fork();
      if (child == 0) {
        dup2(input[0], 0);
        close(input[1]);
        const int nullFd = open("/dev/null", O_WRONLY);
        dup2(nullFd, 1);
        dup2(nullFd, 2);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
      }
      close(input[0]);
      ASSERT_EQ(write(input[1], stage.Typed.data(), stage.Typed.size()),
                static_cast<ssize_t>(stage.Typed.size()));
      // The stage's temporary, with something in it.
      bool waiting = false;
      for (int tries = 0; tries < 2000 && !waiting; ++tries) {
        for (const auto& entry : fs::directory_iterator(WorkFile(""))) {
          std::error_code gone;
          waiting = waiting || (entry.path().filename().string().starts_with(stage.Temporary) &&
                                (stage.Typed.empty() || fs::file_size(entry.path(), gone) > 0));
        }
        if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      EXPECT_TRUE(waiting);
      kill(child, signal);
      // A child that outlived the signal ends at the end of its input.
      close(input[1]);
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(ReadWhole(WorkFile("p.png")), "old picture");
      EXPECT_EQ(ReadWhole(WorkFile("p.svg")), "old drawing");
      EXPECT_EQ(ReadWhole(WorkFile("p.log")), "old log");
      for (const auto& entry : fs::directory_iterator(WorkFile(""))) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
      }
    }
  }
}

}  // namespace

namespace {

// A directory that may not be read lists nothing, which is no list of no
// graphs: it is said, with status 1. Root reads every directory, so the
// test drops to an ordinary user where it can.
TEST_F(Files, ListingADirectoryThatMayNotBeReadSaysSo) {
  const std::string locked = WorkFile("locked");
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::none);
  const std::string asUser =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  givesDir_ = false;
  const ProgramResult result = Run("treemap_graph", "", "--dir " + locked + " list", asUser);
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(result.Status, 1) << result.Err;
  EXPECT_EQ(result.Err, "treemap_graph: " + locked + "/: Permission denied\n");
  EXPECT_EQ(result.Out, "");
}

}  // namespace

namespace {

// A picture, an SVG, a log and an export can be made again: they are
// renamed into place without a flush to the disk, which costs an ext4
// disk's journal commit on every run. A graph file may hold the only copy
// of what was typed and is flushed before its rename. Each run is traced
// for the calls that flush a file.
TEST_F(Files, OnlyTheGraphFilesAreFlushedToTheirDisk) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace is missing (Debian: strace)";
  }
  fs::copy_file(std::string(TREEMAP_EXAMPLES_DIR) + "/city_roads.gra",
                GraphDir() + "city_roads.gra");
  std::ofstream(WorkFile("roads.csv")) << "source,target,weight\nLyon,Vienne,95\n";
  const std::string pictures = " --png " + WorkFile("p.png") + " --svg " + WorkFile("p.svg") +
                               " --graphics-log " + WorkFile("p.log");
  struct Case {
    const char* Name;
    const char* Program;
    std::string Script;
    std::string Options;
    int Flushes;
  };
  const Case cases[] = {
      {"a save from the dialogue", "treemap", "n1\nA\nn\nytyped\nkc1", "--headless" + pictures, 1},
      {"a batch run's pictures", "treemap", "",
       "--headless --graph city_roads --origin 1" + pictures, 0},
      {"an export", "treemap_graph", "", "export city_roads -o " + WorkFile("roads.json"), 0},
      {"an import", "treemap_graph", "", "import " + WorkFile("roads.csv") + " roads", 1},
  };
  for (const Case& c : cases) {
    const std::string trace = WorkFile("trace");
    const ProgramResult result =
        Run(c.Program, c.Script, c.Options,
            // The leak check cannot run under a tracer.
            "env \"ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq "
            "-e trace=fsync,fdatasync,sync_file_range,syncfs -o " +
                trace);
    ASSERT_EQ(result.Status, 0) << c.Name << ": " << result.Err;
    int flushes = 0;
    for (const std::string& line : LinesOf(ReadWhole(trace))) {
      if (line.find("sync") != std::string::npos) ++flushes;
    }
    EXPECT_EQ(flushes, c.Flushes) << c.Name << ":\n" << ReadWhole(trace);
  }
  EXPECT_TRUE(fs::exists(GraphDir() + "typed.gra"));
  EXPECT_TRUE(fs::exists(GraphDir() + "roads.gra"));
}

}  // namespace
