#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/PngWriter.h"
#include "platform/system/OutputFile.h"

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "outputfile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Waits for a child to end, for at most ten seconds; a child that outlives
// them is killed, so that the test fails rather than hang.
int EndOf(pid_t child) {
  int status = 0;
  for (int tries = 0; tries < 1000; ++tries) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  ADD_FAILURE() << "the child did not end";
  return status;
}

// Several files at once, as a save during a run with --png and --svg has
// them: a signal removes every temporary and each old file stays whole.
TEST_F(OutputFileTest, ASignalRemovesEveryTemporaryAndKeepsTheOldFiles) {
  const std::vector<std::string> names = {"a.gra", "b.png", "c.svg"};
  for (const std::string& name : names) std::ofstream(File(name)) << "old " << name;
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT}) {
    SCOPED_TRACE(signal);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      std::vector<OutputFile> files;
      for (const std::string& name : names) {
        Result<OutputFile> file = OutputFile::Open(File(name));
        if (!file || !file->Write("half of the new " + name)) _exit(1);
        files.push_back(std::move(*file));
      }
      const char byte = 'r';
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_EQ(Entries().size(), 2 * names.size());
    kill(child, signal);
    const int status = EndOf(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Entries(), names);
    for (const std::string& name : names) EXPECT_EQ(Read(File(name)), "old " + name);
  }
}

// Of two writers of one new name that may not replace a file, one makes it
// whole and the other is told that it exists, however close they come.
TEST_F(OutputFileTest, OfTwoWritersOfANewNameOneWinsAndTheOtherFindsItThere) {
  const OutputRules rules{.MayReplace = false};
  const std::string first(10000, '1');
  const std::string second(10000, '2');
  for (int pair = 0; pair < 200; ++pair) {
    // Appended, not concatenated: an optimised g++ sees a false overlap in
    // the concatenation.
    std::string name = "g";
    name += std::to_string(pair);
    const std::string file = File(name);
    std::promise<void> start;
    std::shared_future<void> go = start.get_future().share();
    auto write = [&](const std::string& text) {
      go.wait();
      const Result<void> written = WriteFileWhole(file, Bytes(text), rules);
      return written ? 0 : written.Error().Code;
    };
    std::future<int> one = std::async(std::launch::async, write, first);
    std::future<int> two = std::async(std::launch::async, write, second);
    start.set_value();
    const int a = one.get();
    const int b = two.get();
    ASSERT_TRUE((a == 0 && b == EEXIST) || (a == EEXIST && b == 0)) << a << " " << b;
    EXPECT_EQ(Read(file), a == 0 ? first : second);
  }
  EXPECT_EQ(Entries().size(), 200u) << "a temporary file is left";
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsRightsAndANewOneTakesTheUmasks) {
  std::ofstream(File("private")) << "old";
  fs::permissions(File("private"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileWhole(File("private"), Bytes("new")));
  EXPECT_EQ(Read(File("private")), "new");
  EXPECT_EQ(fs::status(File("private")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  const mode_t old = umask(027);
  const Result<void> written = WriteFileWhole(File("fresh"), Bytes("new"));
  umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(fs::status(File("fresh")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// What is at the name may change while the new file is written: the new
// file takes the place of whatever file is there at Finish, or of none, and
// a directory put there is refused and left as it was, with no temporary.
TEST_F(OutputFileTest, FinishReplacesWhatIsAtTheNameThenOrRefusesADirectory) {
  enum class Change { None, Removed, ReplacedByAFile, ReplacedByADirectory };
  for (const Change change :
       {Change::None, Change::Removed, Change::ReplacedByAFile, Change::ReplacedByADirectory}) {
    SCOPED_TRACE(static_cast<int>(change));
    const std::string name = File("picture.png");
    std::ofstream(name) << "old";
    Result<OutputFile> file = OutputFile::Open(name);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("new"));
    if (change != Change::None) fs::remove(name);
    if (change == Change::ReplacedByAFile) std::ofstream(name) << "another";
    if (change == Change::ReplacedByADirectory) fs::create_directory(name);
    const Result<void> finished = file->Finish();
    EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
    if (change == Change::ReplacedByADirectory) {
      ASSERT_FALSE(finished);
      EXPECT_EQ(finished.Error().Code, EISDIR);
      EXPECT_TRUE(fs::is_directory(name));
    } else {
      ASSERT_TRUE(finished);
      EXPECT_EQ(Read(name), "new");
    }
    fs::remove_all(name);
  }
}

// A file size limit that falls inside the last bytes of the PNG makes its
// write fail the way a full disk does at the very end: the picture is not
// left, cut or whole, nor its temporary.
TEST_F(OutputFileTest, APngWhoseLastBytesCannotBeWrittenIsNotLeft) {
  Framebuffer frame;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x)
      frame.Row(y)[x] = static_cast<std::uint8_t>((x / 7 + y / 5) % 16);
  }
  const Result<std::vector<std::uint8_t>> bytes = EncodePng(frame);
  ASSERT_TRUE(bytes);
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes->size() - 1, bytes->size() - 1};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const Result<void> written = WritePng(frame, File("picture.png"));
    _exit(!written && written.Error().Code == EFBIG ? 0 : 1);
  }
  const int status = EndOf(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(Entries().empty());
}

}  // namespace

namespace {

// A live file is written where it is named, so a reader follows it line by
// line, and what was written stays when the writer goes.
TEST_F(OutputFileTest, ALiveFileIsReadableWhileItIsWritten) {
  { std::ofstream(File("bar")) << "an old run's lines\n"; }
  Result<OutputFile> file = OutputFile::Open(File("bar"), {.Live = true});
  ASSERT_TRUE(file);
  EXPECT_EQ(Read(File("bar")), "");
  ASSERT_TRUE(file->Write("first\n"));
  EXPECT_EQ(Read(File("bar")), "first\n");
  ASSERT_TRUE(file->Write("second\n"));
  EXPECT_EQ(Read(File("bar")), "first\nsecond\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"bar"});
  file->Abandon();
  EXPECT_EQ(Read(File("bar")), "first\nsecond\n");
}

}  // namespace
