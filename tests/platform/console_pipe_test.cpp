#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "platform/console/TerminalConsole.h"
#include "platform/system/RunTimeError.h"
#include "support/MemoryConsole.h"

namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    CloseWriteEnd();
    close(fds_[0]);
  }
  int ReadEnd() const { return fds_[0]; }
  int WriteEnd() const { return fds_[1]; }
  void Put(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriteEnd() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }
  // What has arrived so far, without waiting.
  std::string Drain() {
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fds_[0], chunk, sizeof chunk)) > 0)
      bytes.append(chunk, static_cast<std::size_t>(n));
    return bytes;
  }

 private:
  int fds_[2] = {-1, -1};
};

int CodeOf(const auto& operation) {
  try {
    operation();
  } catch (const RunTimeError& error) {
    return error.Code;
  }
  return 0;
}

// The pipe console and the in-memory console read the same bytes alike.
TEST(PipeConsole, LinesAndKeysAsFromAPipe) {
  const std::string input = std::string("ab\0c\r\nxy\n", 9) + std::string(300, 'L') + "\r\n" +
                            std::string(255, 'M') + "\r\n\r\nlast";
  Pipe in, out;
  in.Put(input);
  in.CloseWriteEnd();
  auto pipeConsole = OpenConsole(in.ReadEnd(), out.WriteEnd());
  MemoryConsole memoryConsole(input);
  for (Console* console : {pipeConsole.get(), static_cast<Console*>(&memoryConsole)}) {
    // A script's typing errors end the program; Tab is a byte like others.
    EXPECT_FALSE(console->Interactive());
    console->SetCompletions({"ab completed"});
    EXPECT_EQ(console->ReadLine(), std::string("ab\0c", 4));
    EXPECT_EQ(console->ReadKey(), 'x');
    EXPECT_EQ(console->ReadKey(), 'y');
    EXPECT_EQ(console->ReadKey(), ReturnKey);
    EXPECT_EQ(console->ReadLine(), std::string(255, 'L'));
    EXPECT_EQ(console->ReadLine(), std::string(255, 'M'));
    EXPECT_EQ(console->ReadKey(), '\r');
    EXPECT_EQ(console->ReadKey(), ReturnKey);
    EXPECT_EQ(console->ReadLine(), "last");
    // At end of input a wait for a key ends; reading raises 100.
    EXPECT_TRUE(console->KeyPressed());
    EXPECT_EQ(CodeOf([&] { console->ReadLine(); }), EndOfInput);
    EXPECT_EQ(CodeOf([&] { console->ReadKey(); }), EndOfInput);
    EXPECT_TRUE(console->KeyPressed());
  }
}

TEST(PipeConsole, OutputIsFlushedBeforeEveryReadAndClearScreenWritesNothing) {
  Pipe in, out;
  auto console = OpenConsole(in.ReadEnd(), out.WriteEnd());
  console->ClearScreen();
  console->Write("Number of nodes : ");
  in.Put("3\n");
  EXPECT_EQ(console->ReadLine(), "3");
  EXPECT_EQ(out.Drain(), "Number of nodes : ");
  console->Write("key? ");
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(out.Drain(), "key? ");
}

TEST(PipeConsole, KeyPressedLeavesTheKeyUnread) {
  Pipe in, out;
  auto console = OpenConsole(in.ReadEnd(), out.WriteEnd());
  EXPECT_FALSE(console->KeyPressed());
  in.Put("k");
  EXPECT_TRUE(console->KeyPressed());
  EXPECT_TRUE(console->KeyPressed());
  EXPECT_EQ(console->ReadKey(), 'k');
  EXPECT_FALSE(console->KeyPressed());
  in.CloseWriteEnd();
  EXPECT_TRUE(console->KeyPressed());
}

// Window keys queued by the test; the first few polls find nothing, as when
// the key is typed a moment after the wait began.
class WindowKeys : public KeySource {
 public:
  WindowKeys(std::string keys, int emptyPolls)
      : keys_(keys.begin(), keys.end()), emptyPolls_(emptyPolls) {}
  bool KeyWaiting() override {
    ++polls;
    if (emptyPolls_ > 0) {
      --emptyPolls_;
      return false;
    }
    return !keys_.empty();
  }
  char TakeKey() override {
    const char key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void WaitForInput(int) override { ++waits; }
  int polls = 0;
  int waits = 0;

 private:
  std::deque<char> keys_;
  int emptyPolls_;
};

TEST(PipeConsole, WindowKeysCountLikeConsoleKeys) {
  Pipe in, out;
  auto console = OpenConsole(in.ReadEnd(), out.WriteEnd());
  WindowKeys window("w", 3);
  console->AttachKeySource(&window);
  // Nothing on either side yet.
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(window.waits, 0);
  // The key wait looks at the window and the pipe, and sleeps in the
  // window's wait between looks, until the window's key arrives.
  EXPECT_EQ(console->ReadKey(), 'w');
  EXPECT_EQ(window.polls, 4);
  EXPECT_EQ(window.waits, 2);
  // A key on the pipe ends a wait as well, and the window is asked first.
  in.Put("p");
  EXPECT_EQ(console->ReadKey(), 'p');
  console->AttachKeySource(nullptr);
  in.Put("q");
  EXPECT_EQ(console->ReadKey(), 'q');
}

TEST(PipeConsole, ASecondKeyTestThatFindsNothingSleepsUntilInput) {
  Pipe in, out;
  auto console = OpenConsole(in.ReadEnd(), out.WriteEnd());
  WindowKeys window("", 0);
  console->AttachKeySource(&window);
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(window.waits, 0);
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(window.waits, 1);
  in.Put("k");
  EXPECT_TRUE(console->KeyPressed());
  EXPECT_EQ(console->ReadKey(), 'k');
  // A key read ends the idle run: the next empty test answers at once.
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(window.waits, 1);

  // Without a window the second test sleeps on the pipe alone, and a key
  // that comes meanwhile ends it.
  console->AttachKeySource(nullptr);
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    in.Put("t");
  });
  EXPECT_TRUE(console->KeyPressed());
  typist.join();
  EXPECT_EQ(console->ReadKey(), 't');
}

TEST(PipeConsole, TheWindowIsAskedBeforeThePipe) {
  Pipe in, out;
  in.Put("p");
  auto console = OpenConsole(in.ReadEnd(), out.WriteEnd());
  WindowKeys window("w", 0);
  console->AttachKeySource(&window);
  EXPECT_TRUE(console->KeyPressed());
  EXPECT_EQ(console->ReadKey(), 'w');
  EXPECT_EQ(console->ReadKey(), 'p');
}

}  // namespace
